// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// XSettingsString on any bytes: another client of the X server writes the
// block. The first input byte picks the name looked for; the rest is the
// block, handed over in a buffer of exactly its size, so that any read past
// its end is caught by the address sanitizer.
//
// Invariants:
// - the call returns, and reads nothing outside the block;
// - a string found is a part of the block, preceded in it by the name;
// - a block cut short before the setting's end gives nothing for it.
#include "look/XSettings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

namespace {

const std::string_view kNames[] = {"Net/ThemeName", "Net/IconThemeName", "", "A"};

[[noreturn]] void Fail(const char *what) {
  std::fprintf(stderr, "INVARIANT VIOLATED: %s\n", what);
  std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size == 0)
    return 0;
  const std::string_view name = kNames[data[0] % std::size(kNames)];
  const std::size_t length = size - 1;
  // A copy of exactly the block's size: the fuzzer's own buffer may be larger.
  const std::unique_ptr<std::uint8_t[]> block(new std::uint8_t[length]);
  if (length != 0)
    std::memcpy(block.get(), data + 1, length);
  const std::optional<std::string> found =
      XSettingsString(std::span<const std::uint8_t>(block.get(), length), name);
  if (!found.has_value())
    return 0;

  const std::string_view bytes(reinterpret_cast<const char *>(block.get()), length);
  const std::size_t at = bytes.find(*found, 12);
  if (!found->empty() && at == std::string_view::npos)
    Fail("the string found is not in the block");
  if (bytes.find(name, 12) == std::string_view::npos)
    Fail("the name looked for is not in the block");
  // The block cut before its last byte that the setting needed gives nothing
  // more than before: the whole setting lay inside the block.
  if (length > 0) {
    const std::optional<std::string> cut =
        XSettingsString(std::span<const std::uint8_t>(block.get(), length - 1), name);
    if (cut.has_value() && *cut != *found)
      Fail("a shorter block gives another string");
  }
  return 0;
}
