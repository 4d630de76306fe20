// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The software extended arithmetic against the x87 unit of this machine, bit
// for bit, on random and adversarial operands for every operation. The x87
// runs with 64-bit precision, rounding to nearest and every fault masked, the
// environment the calculations use. NaN results count as equal when both are
// NaN; the overflow indicator must agree after every operation.
//
// Built twice: with a few hundred thousand operands per operation for the
// default run, and with GLEICHUNG_SWEEP_COUNT >= 10 million for the long sweep.
#include "SoftOperands.h"
#include "gleichung/X86FloatingPointRegisters.h"
#include "gleichung/X87Extended.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <compare>
#include <cstdio>
#include <string>

#if GLEICHUNG_LONG_DOUBLE_IS_X87

namespace {

using gleichung::SoftExtended;
using gleichung::X87Extended;
using namespace soft_test;

#ifndef GLEICHUNG_SWEEP_COUNT
#define GLEICHUNG_SWEEP_COUNT 200000
#endif
constexpr long kCount = GLEICHUNG_SWEEP_COUNT;
constexpr std::uint64_t kSeed = 0x5EED2026;
constexpr int kReportedFailures = 10;

long double ToNative(SoftExtended x) {
  return X87Extended::FromBits(x.SignExponent(), x.Significand()).Native();
}
SoftExtended ToSoft(long double v) {
  const X87Extended native = X87Extended::FromNative(v);
  return SoftExtended::FromBits(native.SignExponent(), native.Significand());
}

void ClearFlags() {
  gleichung::x86::ClearX87Flags();
  gleichung::soft_detail::ClearOverflow();
}
bool X87Overflowed() {
  return (gleichung::x86::ReadX87StatusWord() & gleichung::x86::x87_status::kOverflow) != 0;
}

std::string Hex(SoftExtended x) {
  char text[32];
  std::snprintf(text, sizeof text, "%04X:%016llX", x.SignExponent(),
                static_cast<unsigned long long>(x.Significand()));
  return text;
}
std::string Hex(double d) {
  char text[24];
  std::snprintf(text, sizeof text, "%016llX",
                static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(d)));
  return text;
}

bool Same(SoftExtended soft, long double native) {
  if (std::isnan(native))
    return soft.IsNaN();
  const SoftExtended n = ToSoft(native);
  return soft.SignExponent() == n.SignExponent() && soft.Significand() == n.Significand();
}
bool Same(double soft, double native) {
  if (std::isnan(native))
    return std::isnan(soft);
  return std::bit_cast<std::uint64_t>(soft) == std::bit_cast<std::uint64_t>(native);
}

// Loads 64-bit precision, rounding to nearest and every fault masked, and
// puts the caller's control word back afterwards.
class SoftEquivalence : public ::testing::Test {
protected:
  void SetUp() override {
    savedControl_ = gleichung::x86::ReadX87ControlWord();
    gleichung::x86::LoadX87ControlWord(gleichung::x86::x87_control::kStartup);
  }
  void TearDown() override {
    gleichung::x86::ClearX87Flags();
    gleichung::x86::LoadX87ControlWord(savedControl_);
  }

  // Counts a mismatch; the first few are reported with the seed.
  void Mismatch(const std::string &what) {
    if (++failures_ <= kReportedFailures)
      ADD_FAILURE() << what << " (seed " << kSeed << ")";
  }
  void TearDownCount() { EXPECT_EQ(failures_, 0) << "mismatches in " << kCount << " operations"; }

  template <class SoftOp, class NativeOp>
  void CheckBinary(Op op, const char *name, SoftOp soft, NativeOp native) {
    Operands operands(kSeed + static_cast<std::uint64_t>(op));
    for (long i = 0; i < kCount; ++i) {
      const auto [a, b] = operands.Pair(op);
      volatile long double x = ToNative(a), y = ToNative(b);
      ClearFlags();
      const SoftExtended s = soft(a, b);
      volatile long double n = native(x, y);
      const bool nativeOverflow = X87Overflowed();
      if (!Same(s, n) || gleichung::soft_detail::OverflowRaised() != nativeOverflow)
        Mismatch(Hex(a) + " " + name + " " + Hex(b) + ": software " + Hex(s) +
                 (gleichung::soft_detail::OverflowRaised() ? " (overflow)" : "") + ", x87 " +
                 Hex(ToSoft(n)) + (nativeOverflow ? " (overflow)" : ""));
    }
    TearDownCount();
  }

  std::uint16_t savedControl_ = 0;
  int failures_ = 0;
};

TEST_F(SoftEquivalence, Add) {
  CheckBinary(
      Op::Add, "+", [](SoftExtended a, SoftExtended b) { return a + b; },
      [](long double a, long double b) { return a + b; });
}

TEST_F(SoftEquivalence, Subtract) {
  CheckBinary(
      Op::Subtract, "-", [](SoftExtended a, SoftExtended b) { return a - b; },
      [](long double a, long double b) { return a - b; });
}

TEST_F(SoftEquivalence, Multiply) {
  CheckBinary(
      Op::Multiply, "*", [](SoftExtended a, SoftExtended b) { return a * b; },
      [](long double a, long double b) { return a * b; });
}

TEST_F(SoftEquivalence, Divide) {
  CheckBinary(
      Op::Divide, "/", [](SoftExtended a, SoftExtended b) { return a / b; },
      [](long double a, long double b) { return a / b; });
}

TEST_F(SoftEquivalence, Compare) {
  Operands operands(kSeed + static_cast<std::uint64_t>(Op::Compare));
  for (long i = 0; i < kCount; ++i) {
    auto [a, b] = operands.Pair(Op::Compare);
    if (i % 4 == 0)
      b = i % 8 == 0 ? a : -a; // equal values and the two zeros
    const long double x = ToNative(a), y = ToNative(b);
    if ((a <=> b) != (x <=> y) || (a == b) != (x == y))
      Mismatch(Hex(a) + " <=> " + Hex(b));
  }
  TearDownCount();
}

// Squares of random values and their neighbours put roots next to the
// representable values; the rest covers every class of operand.
TEST_F(SoftEquivalence, Sqrt) {
  Operands operands(kSeed + static_cast<std::uint64_t>(Op::Sqrt));
  for (long i = 0; i < kCount; ++i) {
    SoftExtended a = operands.One();
    if (i % 2 == 0 && !a.IsNaN() && !a.IsInfinite()) {
      const long double r = ToNative(a.Abs());
      a = ToSoft(r * r);
      if (!a.IsInfinite() && !a.IsZero() && a.Significand() > 1)
        a = SoftExtended::FromBits(a.SignExponent(),
                                   a.Significand() +
                                       static_cast<std::uint64_t>(operands.Uniform(-1, 1)));
      if ((a.Significand() & ExtendedFormat::kIntegerBit) == 0 &&
          (a.SignExponent() & ExtendedFormat::kExponentMask) != 0)
        continue; // not canonical
    }
    volatile long double x = ToNative(a);
    ClearFlags();
    const SoftExtended s = Sqrt(a);
    volatile long double n = __builtin_sqrtl(x);
    if (!Same(s, n))
      Mismatch("sqrt " + Hex(a) + ": software " + Hex(s) + ", x87 " + Hex(ToSoft(n)));
  }
  TearDownCount();
}

// Rounding to an integer, and with it the exponent and the integer read-out.
TEST_F(SoftEquivalence, RoundToInteger) {
  Operands operands(kSeed + static_cast<std::uint64_t>(Op::RoundToInteger));
  for (long i = 0; i < kCount; ++i) {
    const SoftExtended a = operands.One();
    volatile long double x = ToNative(a);
    const SoftExtended s = RoundToInteger(a);
    volatile long double n = __builtin_rintl(x);
    if (!Same(s, n))
      Mismatch("round " + Hex(a) + ": software " + Hex(s) + ", x87 " + Hex(ToSoft(n)));
    if (!a.IsZero() && !a.IsNaN() && !a.IsInfinite() && a.BinaryExponent() != std::ilogbl(x))
      Mismatch("exponent of " + Hex(a));
    if (!s.SignBit() && !s.IsNaN() && !s.IsInfinite() && s.BinaryExponent() < 64 &&
        s.ToUInt64() != static_cast<std::uint64_t>(n))
      Mismatch("integer of " + Hex(s));
  }
  TearDownCount();
}

TEST_F(SoftEquivalence, WidenFromDouble) {
  Operands operands(kSeed + static_cast<std::uint64_t>(Op::Widen));
  for (long i = 0; i < kCount; ++i) {
    // Every class of double: any bits, subnormals, and numbers near 1.
    std::uint64_t bits = operands.Bits();
    if (i % 3 == 1)
      bits = (bits & 0x800FFFFFFFFFFFFF) >> operands.Uniform(0, 52); // subnormal or zero
    else if (i % 3 == 2)
      bits = (bits & 0x800FFFFFFFFFFFFF) |
             (static_cast<std::uint64_t>(operands.Uniform(1020, 1030)) << 52);
    const double d = std::bit_cast<double>(bits);
    volatile double vd = d;
    const SoftExtended s = SoftExtended::Widen(d);
    const long double n = vd;
    if (!Same(s, n))
      Mismatch("widen " + Hex(d) + ": software " + Hex(s) + ", x87 " + Hex(ToSoft(n)));
  }
  TearDownCount();
}

TEST_F(SoftEquivalence, StoreToDouble) {
  Operands operands(kSeed + static_cast<std::uint64_t>(Op::StoreToDouble));
  for (long i = 0; i < kCount; ++i) {
    const SoftExtended a = operands.One();
    volatile long double x = ToNative(a);
    ClearFlags();
    const double s = a.ToDouble();
    volatile double n = static_cast<double>(x);
    const bool nativeOverflow = X87Overflowed();
    if (!Same(s, n) || gleichung::soft_detail::OverflowRaised() != nativeOverflow)
      Mismatch("store " + Hex(a) + ": software " + Hex(s) + ", x87 " + Hex(static_cast<double>(n)) +
               (nativeOverflow ? " (overflow)" : ""));
  }
  TearDownCount();
}

TEST_F(SoftEquivalence, FromInteger) {
  Operands operands(kSeed + static_cast<std::uint64_t>(Op::FromInteger));
  for (long i = 0; i < kCount; ++i) {
    const std::int64_t k = i == 0 ? INT64_MIN : operands.Integer();
    volatile std::int64_t vk = k;
    if (!Same(SoftExtended::FromInteger(k), static_cast<long double>(vk)))
      Mismatch("integer " + std::to_string(k));
  }
  TearDownCount();
}

} // namespace

#else

TEST(SoftEquivalence, NeedsAnX87Unit) {
  GTEST_SKIP() << "long double is not the x87 format in this build (" << LDBL_MANT_DIG
               << "-bit significand): no native extended arithmetic to compare with";
}

#endif
