// The x87 control word and MXCSR as they are now, for the tests that check
// that a calculation leaves them as it found them. On a CPU without them, the
// values an x87 and the SSE unit hold after start-up (0x037F and 0x1F80),
// which the software backend behaves like.
#pragma once

#include <cstdint>

namespace testsupport {

#if defined(__x86_64__) || defined(__i386__)

inline std::uint16_t X87ControlWord() {
  std::uint16_t cw;
  __asm__ volatile("fnstcw %0" : "=m"(cw));
  return cw;
}

inline std::uint32_t Mxcsr() {
  std::uint32_t csr;
  __asm__ volatile("stmxcsr %0" : "=m"(csr));
  return csr;
}

#else

inline std::uint16_t X87ControlWord() {
  return 0x037F;
}

inline std::uint32_t Mxcsr() {
  return 0x1F80;
}

#endif

} // namespace testsupport
