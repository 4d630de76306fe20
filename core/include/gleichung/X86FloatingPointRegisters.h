// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The x87 control and status words and the SSE unit's MXCSR: their fields,
// and each register read and loaded by one instruction. The environment of
// the calculations is built on them, and the tests use them to check that it
// is left as it was found.
#pragma once

#include <cstdint>

namespace gleichung::x86 {

// x87 control word: bits 0-5 mask the faults, 8-9 the precision control
// (00 = 24, 10 = 53, 11 = 64 significant bits), 10-11 the rounding control
// (00 nearest with ties to even, 01 down, 10 up, 11 toward zero). Bit 6 is
// reserved and reads as 1.
namespace x87_control {
inline constexpr std::uint16_t kFaultMasks = 0x003F;    // IM DM ZM OM UM PM
inline constexpr std::uint16_t kPrecisionMask = 0x0300; // PC
inline constexpr std::uint16_t kPrecision64 = 0x0300;   // 64-bit significand
inline constexpr std::uint16_t kRoundingMask = 0x0C00;  // RC
// What fninit leaves: 64-bit precision, to nearest, every fault masked.
inline constexpr std::uint16_t kStartup = 0x037F;
} // namespace x87_control

// x87 status word: bits 0-5 the exception flags (IE DE ZE OE UE PE), 6 the
// stack fault, 7 the summary bit, 11-13 the top of the register stack.
namespace x87_status {
inline constexpr std::uint16_t kExceptions = 0x003F;
inline constexpr std::uint16_t kOverflow = 0x0008; // OE
inline constexpr std::uint16_t kStackFault = 0x0040;
inline constexpr std::uint16_t kFlags = 0x00FF; // everything fnclex clears
inline constexpr std::uint16_t kStackTop = 0x3800;
} // namespace x87_status

// MXCSR: the flags, fault masks and rounding control of the x87 in the same
// order and encoding (flags at bits 0-5, masks at 7-12, rounding at 13-14),
// and two modes of its own: denormals are zero and flush to zero.
namespace mxcsr {
inline constexpr std::uint32_t kFlags = x87_status::kExceptions;
inline constexpr std::uint32_t kFaultMasks = std::uint32_t{x87_control::kFaultMasks} << 7;
inline constexpr std::uint32_t kRoundingMask = std::uint32_t{x87_control::kRoundingMask} << 3;
inline constexpr std::uint32_t kDenormalsAreZero = 0x0040;
inline constexpr std::uint32_t kFlushToZero = 0x8000;
// The power-on value: to nearest, every fault masked, no flushing.
inline constexpr std::uint32_t kStartup = kFaultMasks;
static_assert(kFaultMasks == 0x1F80 && kRoundingMask == 0x6000);
} // namespace mxcsr

#if defined(__x86_64__) || defined(__i386__)

// Each of these is a compiler barrier ("memory" clobber): the compiler knows
// nothing of these registers, so a calculation whose result passes through
// memory (a volatile, say) cannot move across the read or load that is to
// see or govern it. A value kept in a register is ordered by its caller.

inline std::uint16_t ReadX87ControlWord() {
  std::uint16_t cw;
  __asm__ volatile("fnstcw %0" : "=m"(cw) : : "memory");
  return cw;
}

inline void LoadX87ControlWord(std::uint16_t cw) {
  __asm__ volatile("fldcw %0" : : "m"(cw) : "memory");
}

inline std::uint16_t ReadX87StatusWord() {
  std::uint16_t sw;
  __asm__ volatile("fnstsw %0" : "=m"(sw) : : "memory");
  return sw;
}

// Clears the x87 exception flags, the stack fault and the summary bit.
inline void ClearX87Flags() {
  __asm__ volatile("fnclex" : : : "memory");
}

inline std::uint32_t ReadMxcsr() {
  std::uint32_t csr;
  __asm__ volatile("stmxcsr %0" : "=m"(csr) : : "memory");
  return csr;
}

inline void LoadMxcsr(std::uint32_t csr) {
  __asm__ volatile("ldmxcsr %0" : : "m"(csr) : "memory");
}

#endif

} // namespace gleichung::x86
