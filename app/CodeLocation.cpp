// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

#include "CodeLocation.h"

#include <dlfcn.h>
#include <link.h>

#include <filesystem>
#include <system_error>

namespace {
std::string FileNameOf(const std::string &path) {
  return std::filesystem::path(path).filename().string();
}
} // namespace

CodeLocation LocateCode(const void *address) {
  const auto raw = reinterpret_cast<std::uintptr_t>(address);
  Dl_info info{};
  link_map *map = nullptr;
  // dladdr1 returns 0 when no loaded file covers the address, so there is no base to subtract and
  // the raw address is returned. The module name is then empty if the executable's link cannot be
  // read either.
  if (dladdr1(address, &info, reinterpret_cast<void **>(&map), RTLD_DL_LINKMAP) == 0 ||
      info.dli_fbase == nullptr)
    return {FileNameOf(RunningExecutablePath("")), raw};

  // Independent of where the loader placed the file: 0x7f10002a40 in a file based at 0x7f10000000
  // gives 0x2a40.
  const auto offset = raw - reinterpret_cast<std::uintptr_t>(info.dli_fbase);
  // The main program's entry in the link map has an empty name.
  const bool inExecutable = map == nullptr || map->l_name == nullptr || map->l_name[0] == '\0';
  const std::string path = inExecutable
                               ? RunningExecutablePath(info.dli_fname ? info.dli_fname : "")
                               : std::string(map->l_name);
  return {FileNameOf(path), offset};
}

std::string RunningExecutablePath(std::string_view fallback) {
  std::error_code error;
  // The overload with an error code does not throw on a failed read, so ReportFatalError still
  // gets a name while handling another error.
  const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || path.empty())
    return std::string(fallback);
  return path.string();
}
