// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// Floating-point environments a caller of the core may have set: the x87
// control word and MXCSR. The core's results must not depend on them, and
// each must be found again unchanged after a call. Shared by the
// environment tests and the fuzz targets.
#pragma once

#include "gleichung/X86FloatingPointRegisters.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace testsupport {

struct CallerEnvironment {
  const char *Name;
  std::uint16_t ControlWord; // x87
  std::uint32_t Mxcsr;
};

// Flush-to-zero and denormals-are-zero: a caller's SSE setting that would
// turn a subnormal coefficient into zero if the core compared under it. The
// x87 stays as at start-up, so no x87 can make this one uncheckable.
inline constexpr CallerEnvironment kDenormalsAreZero = {
    "SSE with FTZ and DAZ", gleichung::x86::x87_control::kStartup,
    gleichung::x86::mxcsr::kStartup | gleichung::x86::mxcsr::kFlushToZero |
        gleichung::x86::mxcsr::kDenormalsAreZero};

// The start-up state comes first: the reference the others are compared with.
inline constexpr CallerEnvironment kCallerEnvironments[] = {
    {"start-up: 64-bit precision, to nearest, every fault masked; SSE likewise",
     gleichung::x86::x87_control::kStartup, gleichung::x86::mxcsr::kStartup},
    {"toward zero, 53-bit precision; SSE toward zero", 0x0E7F, 0x7F80},
    {"down, 24-bit precision; SSE up", 0x047F, 0x5F80},
    {"up, 53-bit precision; SSE down", 0x0A7F, 0x3F80},
    {"to nearest, 53-bit precision; SSE up", 0x027F, 0x5F80},
    {"toward zero; SSE toward zero with its inexact flag already set", 0x0F7F, 0x7FA0},
    {"down; SSE flushes to zero and takes subnormals as zero", 0x077F, 0x9FC0},
    kDenormalsAreZero,
    // The x87 reads bit 6 back as 1: the start-up word 0x1332 reads 0x1372.
    {"the start-up word 0x1332 (overflow, zero divide, invalid trap); SSE traps too", 0x1372,
     0x1900},
    {"the start-up word 0x1332; SSE as at start-up", 0x1372, 0x1F80},
};
inline constexpr std::size_t kCallerEnvironmentCount = std::size(kCallerEnvironments);

} // namespace testsupport
