// Which loaded file holds a code address: for the "Anwendungsfehler" box.
#pragma once

#include <cstdint>
#include <string>

struct CodeLocation {
  std::string ModuleName; // file name without directory
  std::uintptr_t Offset;  // the address minus the module's load address
};

// The shared object or executable that holds `address`, and the address as an
// offset into it. An address in no loaded file gives the executable's name
// and the address itself.
CodeLocation LocateCode(const void *address);
