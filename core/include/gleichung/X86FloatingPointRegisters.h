// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The x87 control and status words and the SSE unit's MXCSR, read and
// loaded one instruction each. The environment of the calculations is built
// on them, and the tests use them to check that it is left as it was found.
#pragma once

#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)

namespace gleichung::x86 {

inline std::uint16_t ReadX87ControlWord() {
  std::uint16_t cw;
  __asm__ volatile("fnstcw %0" : "=m"(cw));
  return cw;
}

inline void LoadX87ControlWord(std::uint16_t cw) {
  __asm__ volatile("fldcw %0" : : "m"(cw));
}

inline std::uint16_t ReadX87StatusWord() {
  std::uint16_t sw;
  __asm__ volatile("fnstsw %0" : "=m"(sw));
  return sw;
}

// Clears the x87 exception flags, the stack fault and the summary bit.
inline void ClearX87Flags() {
  __asm__ volatile("fnclex");
}

inline std::uint32_t ReadMxcsr() {
  std::uint32_t csr;
  __asm__ volatile("stmxcsr %0" : "=m"(csr));
  return csr;
}

inline void LoadMxcsr(std::uint32_t csr) {
  __asm__ volatile("ldmxcsr %0" : : "m"(csr));
}

} // namespace gleichung::x86

#endif
