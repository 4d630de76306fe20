// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The x87 control word and MXCSR as they are now, for the tests that check
// that a calculation leaves them as it found them. On a CPU without them, the
// values an x87 and the SSE unit hold after start-up,
// which the software backend behaves like.
#pragma once

#include "gleichung/X86FloatingPointRegisters.h"

#include <cstdint>

namespace testsupport {

#if defined(__x86_64__) || defined(__i386__)

inline std::uint16_t X87ControlWord() {
  return gleichung::x86::ReadX87ControlWord();
}

inline std::uint32_t Mxcsr() {
  return gleichung::x86::ReadMxcsr();
}

#else

inline std::uint16_t X87ControlWord() {
  return gleichung::x86::x87_control::kStartup;
}

inline std::uint32_t Mxcsr() {
  return gleichung::x86::mxcsr::kStartup;
}

#endif

} // namespace testsupport
