// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

#include "gleichung/ExtendedEnvironment.h"
#include "gleichung/X86FloatingPointRegisters.h"

#include <cfenv>

namespace gleichung {

#if defined(__x86_64__) || defined(__i386__)

namespace {

using x86::LoadMxcsr;
using x86::LoadX87ControlWord;
using x86::ReadMxcsr;
using x86::ReadX87ControlWord;
using x86::ReadX87StatusWord;

// MXCSR: flush to zero, rounding control, denormals are zero, the six flags.
constexpr std::uint32_t kSseModeBits = x86::mxcsr::kFlushToZero | x86::mxcsr::kRoundingMask |
                                       x86::mxcsr::kDenormalsAreZero | x86::mxcsr::kFlags;
constexpr std::uint32_t kSseMasks = x86::mxcsr::kFaultMasks;

// The calculations compare doubles with SSE instructions: a subnormal must
// not count as zero there (denormals-are-zero), whatever the caller set.
// Loading MXCSR is slow, so it is only done when the caller's mode differs;
// the flags need no clearing, the caller's come back at the end.
void LoadSseCalculationMode(std::uint32_t callers) {
  constexpr std::uint32_t kModeOnly = kSseModeBits & ~x86::mxcsr::kFlags;
  if ((callers & (kModeOnly | kSseMasks)) != kSseMasks)
    LoadMxcsr((callers & ~kSseModeBits) | kSseMasks);
}

// Puts the caller's MXCSR back, flags included, when the calculation changed it.
void RestoreMxcsr(std::uint32_t callers) {
  if (ReadMxcsr() != callers)
    LoadMxcsr(callers);
}

} // namespace

void InitFloatingPointEnvironment() {
  __asm__ volatile("fninit");
  LoadX87ControlWord(x86::x87_control::kStartup);
}

#if GLEICHUNG_NATIVE_EXTENDED

namespace {

using namespace x86::x87_control;
constexpr std::uint32_t kStatusFlags = x86::x87_status::kFlags;

// The 28-byte environment image of fnstenv/fldenv in 32-bit protected mode.
struct X87Environment {
  std::uint32_t Control;
  std::uint32_t Status;
  std::uint32_t Tags;
  std::uint32_t Pointers[4];
};

} // namespace

ExtendedEnvironment::ExtendedEnvironment()
    : savedControl_(ReadX87ControlWord()), savedStatus_(ReadX87StatusWord()),
      savedMxcsr_(ReadMxcsr()) {
  // Our own precision and rounding, every fault masked: an overflow gives an
  // infinity that the code checks for, never a trap.
  const auto ours = static_cast<std::uint16_t>((savedControl_ & ~(kPrecisionMask | kRoundingMask)) |
                                               kPrecision64 | kFaultMasks);
  // Loading the control word is slow: skipped when the caller's is ours
  // already, as it is after start-up.
  if (ours != savedControl_)
    LoadX87ControlWord(ours);
  LoadSseCalculationMode(savedMxcsr_);
}

ExtendedEnvironment::~ExtendedEnvironment() {
  // Puts back the caller's control words and status flags alike, so the
  // calculation leaves no indicator of its own behind. The whole x87
  // environment is slow to save and load; it is only needed when the caller
  // had flags of its own set.
  if ((savedStatus_ & kStatusFlags) == 0) {
    x86::ClearX87Flags();
  } else {
    X87Environment env;
    __asm__ volatile("fnstenv %0" : "=m"(env));
    env.Status = (env.Status & ~kStatusFlags) | (savedStatus_ & kStatusFlags);
    __asm__ volatile("fldenv %0" : : "m"(env));
  }
  if (ReadX87ControlWord() != savedControl_)
    LoadX87ControlWord(savedControl_);
  RestoreMxcsr(savedMxcsr_);
}

#else // the software backend on x86: only the SSE unit matters

ExtendedEnvironment::ExtendedEnvironment() : savedMxcsr_(ReadMxcsr()) {
  LoadSseCalculationMode(savedMxcsr_);
}

ExtendedEnvironment::~ExtendedEnvironment() {
  // A comparison of a subnormal raises the denormal flag: the caller's flags
  // come back as they were.
  RestoreMxcsr(savedMxcsr_);
}

#endif // GLEICHUNG_NATIVE_EXTENDED

#else // a CPU without an x87 unit: only the software backend exists here

static_assert(!GLEICHUNG_NATIVE_EXTENDED);

// The software arithmetic behaves like an x87 after start-up (64-bit
// precision, round to nearest, all faults masked) whatever the machine's own
// settings are; the default environment is for the comparisons of doubles.
void InitFloatingPointEnvironment() {
  std::fesetenv(FE_DFL_ENV);
}

// Round to nearest, no flushing of subnormals, no traps, for the comparisons
// of doubles; the caller's settings and flags come back afterwards.
ExtendedEnvironment::ExtendedEnvironment() {
  std::fegetenv(&saved_);
  std::fesetenv(FE_DFL_ENV);
}

ExtendedEnvironment::~ExtendedEnvironment() {
  std::fesetenv(&saved_);
}

#endif

} // namespace gleichung
