// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The floating-point environment the extended arithmetic runs in.
#pragma once

#include "gleichung/Extended.h"

#include <cfenv>
#include <cstdint>

namespace gleichung {

// Sets the arithmetic environment the calculations assume (64-bit precision
// control, round to nearest, every fault masked) for the lifetime of the
// object and restores the caller's control words and status flags on every
// way out. The software backend executes no floating-point instruction, but
// the calculations still compare doubles: for them it sets round to nearest
// without flushing subnormals to zero, and it puts back the caller's flags.
class ExtendedEnvironment {
public:
  ExtendedEnvironment();
  ~ExtendedEnvironment();
  ExtendedEnvironment(const ExtendedEnvironment &) = delete;
  ExtendedEnvironment &operator=(const ExtendedEnvironment &) = delete;

private:
#if GLEICHUNG_NATIVE_EXTENDED
  std::uint16_t savedControl_;
  std::uint16_t savedStatus_;
  std::uint32_t savedMxcsr_;
#elif defined(__x86_64__) || defined(__i386__)
  std::uint32_t savedMxcsr_; // the x87 is left alone
#else
  std::fenv_t saved_;
#endif
};

// Loads the start-up environment: 64-bit precision, round to nearest, traps
// masked (overflow is detected by the checks at every store instead).
void InitFloatingPointEnvironment();

} // namespace gleichung
