// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// Where running code lives: the executable's path, and which loaded file holds
// a code address (for the "Anwendungsfehler" box).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct CodeLocation {
  std::string ModuleName; // file name without directory
  std::uintptr_t Offset;  // the address minus the module's load address
};

// The shared object or executable that holds `address`, and the address as an
// offset into it. An address in no loaded file gives the executable's name
// and the address itself.
CodeLocation LocateCode(const void *address);

// The real path of the running executable (symbolic links resolved), or
// `fallback` when the system cannot tell.
std::string RunningExecutablePath(std::string_view fallback);
