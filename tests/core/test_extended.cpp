// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The extended value type: exact widening, the one range check at Store, the
// raw encoding, square root and rounding to an integer. Values are built from
// doubles and encodings, so the test runs on either backend.
#include "ExactDecimal.h"

#include "gleichung/Exceptions.h"
#include "gleichung/Extended.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>

namespace {

using gleichung::Extended;

constexpr std::uint16_t kBias = 0x3FFF;
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

std::uint64_t Bits(double d) {
  return std::bit_cast<std::uint64_t>(d);
}

// 2^e with a significand.
Extended Make(bool negative, int e, std::uint64_t significand = kIntegerBit) {
  return Extended::FromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) + kBias + e),
                            significand);
}

TEST(Extended, StoreChecksTheDoubleRange) {
  // (2 − 2^−53)·2^1023: from here on the rounding to double reaches 2^1024.
  const Extended threshold = Make(false, 1023, 0xFFFFFFFFFFFFFC00ull);
  const Extended below = Make(false, 1023, 0xFFFFFFFFFFFFFBFFull); // one extended ulp less
  EXPECT_EQ(Store(Extended::Widen(DBL_MAX)), DBL_MAX);
  EXPECT_EQ(Store(below), DBL_MAX);
  EXPECT_EQ(Store(-below), -DBL_MAX);
  EXPECT_THROW((void)Store(threshold), gleichung::EOverflow);
  EXPECT_THROW((void)Store(-threshold), gleichung::EOverflow);
  const Extended twiceMax = Extended::Widen(DBL_MAX) * Extended::Widen(2.0);
  EXPECT_FALSE(twiceMax.IsInfinite()); // the extended range holds it
  EXPECT_THROW((void)Store(twiceMax), gleichung::EOverflow);
  EXPECT_TRUE(std::isinf(twiceMax.ToDouble()));
}

TEST(Extended, StoreUnderflowsGradually) {
  // 2^−1075 is a tie between 0 and the smallest subnormal: to even, 0.
  EXPECT_EQ(Bits(Store(Make(false, -1075))), 0u);
  EXPECT_EQ(Bits(Store(Make(false, -1075, kIntegerBit | (std::uint64_t{1} << 35)))), 1u);
  EXPECT_EQ(Bits(Store(Make(false, -1074, 0xC000000000000000ull))), 2u); // 1.5 ulp: tie, to even
  EXPECT_EQ(Bits(Store(Make(true, -1080))), 0x8000000000000000u);
  EXPECT_EQ(Extended::Widen(4.9e-324).BinaryExponent(), -1074);
  EXPECT_EQ(Extended::Widen(-1.0).BinaryExponent(), 0);
}

TEST(Extended, WidenIsExact) {
  for (double d : {1.0, -2.5, 0.1, DBL_MAX, 4.9e-324, -2.2250738585072014e-308, 0.0, -0.0}) {
    EXPECT_EQ(Bits(Store(Extended::Widen(d))), Bits(d));
  }
  EXPECT_EQ(Extended::Widen(1.0).SignExponent(), 0x3FFF);
  EXPECT_EQ(Extended::Widen(1.0).Significand(), kIntegerBit);
  EXPECT_EQ(Extended::Widen(-2.5).SignExponent(), 0xC000);
  EXPECT_EQ(Extended::Widen(-2.5).Significand(), 0xA000000000000000ull);
  // A subnormal double is a normal extended value.
  EXPECT_EQ(Extended::Widen(4.9e-324).SignExponent(), kBias - 1074);
  EXPECT_EQ(Extended::Widen(4.9e-324).Significand(), kIntegerBit);
}

TEST(Extended, EncodingRoundTrips) {
  for (auto [se, m] : {std::pair<std::uint16_t, std::uint64_t>{0x3FFF, kIntegerBit},
                       {0xC000, 0xA000000000000000ull},
                       {0x7FFE, 0xFFFFFFFFFFFFFFFFull},
                       {0x0000, 1},
                       {0x8000, 0}}) {
    const Extended e = Extended::FromBits(se, m);
    EXPECT_EQ(e.SignExponent(), se);
    EXPECT_EQ(e.Significand(), m);
#if GLEICHUNG_NATIVE_EXTENDED
    // The x87 backend is a long double: its encoding read from memory.
    const auto raw = exact::RawBits(std::bit_cast<long double>(e));
    EXPECT_EQ(raw.SignExponent, se);
    EXPECT_EQ(raw.Significand, m);
#endif
  }
}

TEST(Extended, SqrtIsCorrectlyRounded) {
  // M is the nearest integer to √2 · 2^63 when (M − ½)² ≤ 2^127 ≤ (M + ½)², that
  // is, in integers, M² − M < 2^127 ≤ M² + M.
  const Extended root = Sqrt(Extended::Widen(2.0));
  ASSERT_EQ(root.SignExponent(), 0x3FFF);
  const exact::BigUInt m(root.Significand());
  const exact::BigUInt square = exact::BigUInt::Product(m, m);
  const exact::BigUInt two127 = exact::BigUInt::Power(2, 127);
  EXPECT_LT(exact::BigUInt(square).Subtract(m), two127);
  EXPECT_GE(exact::BigUInt(square).Add(m), two127);
  EXPECT_TRUE(Sqrt(Extended::Widen(4.0)) == Extended::Widen(2.0));
}

TEST(Extended, RoundToIntegerTiesToEven) {
  const Extended half = Extended::Widen(0.5);
  struct Row {
    Extended In;
    double Out;
  };
  const Row rows[] = {
      {Extended::Widen(2.5), 2.0},
      {Extended::Widen(3.5), 4.0},
      {Extended::Widen(-2.5), -2.0},
      {Extended::Widen(0.5), 0.0},
      {Make(false, 0, 0xBFFFFFFFFFFFFFFFull), 1.0}, // 1.5 − 2^−63
      {Extended::Widen(1e18) + half, 1e18},         // exact in 64 bits: a tie, to even
      {Extended::Widen(4503599627370497.0) + half, 4503599627370498.0},
  };
  for (const auto &r : rows)
    EXPECT_EQ(Store(RoundToInteger(r.In)), r.Out) << r.Out;
  EXPECT_TRUE(RoundToInteger(Extended::Widen(-0.4)).SignBit());
  EXPECT_EQ(RoundToInteger(Extended::Widen(1e18) + half).ToUInt64(), 1000000000000000000u);
}

} // namespace
