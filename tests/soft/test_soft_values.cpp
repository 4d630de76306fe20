// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// Values of the software extended arithmetic worked out by hand, so that they
// hold on every CPU, with or without an x87 unit to compare with: correctly
// rounded quotients and roots, ties to even, gradual underflow, overflow and
// the sticky indicator, and the rounding to double at both ends of its range.
#include "gleichung/SoftExtended.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace {

using gleichung::SoftExtended;

SoftExtended X(std::uint16_t signExponent, std::uint64_t significand) {
  return SoftExtended::FromBits(signExponent, significand);
}
SoftExtended I(std::int64_t n) {
  return SoftExtended::FromInteger(n);
}

struct Bits {
  std::uint16_t signExponent;
  std::uint64_t significand;
};

::testing::AssertionResult Is(SoftExtended got, Bits want) {
  if (got.SignExponent() == want.signExponent && got.Significand() == want.significand)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << std::hex << "got " << got.SignExponent() << ":" << got.Significand() << ", want "
         << want.signExponent << ":" << want.significand;
}

const SoftExtended kOne = X(0x3FFF, 0x8000000000000000);
const SoftExtended kSmallestNormal = X(0x0001, 0x8000000000000000);
const SoftExtended kSmallestSubnormal = X(0x0000, 1);
const SoftExtended kLargest = X(0x7FFE, 0xFFFFFFFFFFFFFFFF);
const SoftExtended kHalf = X(0x3FFE, 0x8000000000000000);

struct Case {
  const char *name;
  SoftExtended got;
  Bits want;
};

TEST(SoftExtendedValues, RoundedResults) {
  const Case cases[] = {
      // 1/3 = 0.0101…: the 65th bit and more below it round up.
      {"1/3", I(1) / I(3), {0x3FFD, 0xAAAAAAAAAAAAAAAB}},
      {"-2/3", I(-2) / I(3), {0xBFFE, 0xAAAAAAAAAAAAAAAB}},
      {"1/10", I(1) / I(10), {0x3FFB, 0xCCCCCCCCCCCCCCCD}},
      // sqrt 2 = 1.6A09E667F3BCC908B2…: the bit after the 64th is 0.
      {"sqrt 2", Sqrt(I(2)), {0x3FFF, 0xB504F333F9DE6484}},
      {"sqrt 4", Sqrt(I(4)), {0x4000, 0x8000000000000000}},
      {"sqrt -0", Sqrt(X(0x8000, 0)), {0x8000, 0}},
      // 1 + 2^-64 is half-way between 1 and its neighbour: even wins.
      {"1 + 2^-64", kOne + X(0x3FBF, 0x8000000000000000), {0x3FFF, 0x8000000000000000}},
      {"(1 + 2^-63) + 2^-64",
       X(0x3FFF, 0x8000000000000001) + X(0x3FBF, 0x8000000000000000),
       {0x3FFF, 0x8000000000000002}},
      // Just below the tie, by a bit that only the sticky bit keeps: 1 - (2^-65 + 2^-128).
      {"1 - (2^-65 + 2^-128)", kOne - X(0x3FBE, 0x8000000000000001), {0x3FFE, 0xFFFFFFFFFFFFFFFF}},
      {"1 + (2^-64 - 2^-128)", kOne + X(0x3FBE, 0xFFFFFFFFFFFFFFFF), {0x3FFF, 0x8000000000000000}},
      {"1 - 2^-65", kOne - X(0x3FBE, 0x8000000000000000), {0x3FFF, 0x8000000000000000}},
      {"1 - 2^-64", kOne - X(0x3FBF, 0x8000000000000000), {0x3FFE, 0xFFFFFFFFFFFFFFFF}},
      // 2 - 2^-63 plus a little more than half an ulp rounds into the next binade.
      {"(2 - 2^-63) + 2^-64 + 2^-100",
       X(0x3FFF, 0xFFFFFFFFFFFFFFFF) + X(0x3FBF, 0x8000000008000000),
       {0x4000, 0x8000000000000000}},
      {"x - x", I(7) - I(7), {0x0000, 0}},
      {"-0 + -0", X(0x8000, 0) + X(0x8000, 0), {0x8000, 0}},
      {"-0 + +0", X(0x8000, 0) + X(0x0000, 0), {0x0000, 0}},
  };
  for (const Case &c : cases)
    EXPECT_TRUE(Is(c.got, c.want)) << c.name;
}

TEST(SoftExtendedValues, GradualUnderflow) {
  const Case cases[] = {
      {"smallest normal / 2", kSmallestNormal * kHalf, {0x0000, 0x4000000000000000}},
      {"smallest normal - smallest subnormal",
       kSmallestNormal - kSmallestSubnormal,
       {0x0000, 0x7FFFFFFFFFFFFFFF}},
      {"largest subnormal + smallest subnormal",
       X(0x0000, 0x7FFFFFFFFFFFFFFF) + kSmallestSubnormal,
       {0x0001, 0x8000000000000000}},
      // Half of the smallest subnormal is a tie with zero: even, so zero, signed.
      {"smallest subnormal / 2", kSmallestSubnormal / I(2), {0x0000, 0}},
      {"-smallest subnormal / 2", -kSmallestSubnormal / I(2), {0x8000, 0}},
      {"3 × smallest subnormal / 2", (kSmallestSubnormal * I(3)) / I(2), {0x0000, 2}},
      {"5 × smallest subnormal / 2", (kSmallestSubnormal * I(5)) / I(2), {0x0000, 2}},
      // (2 - 2^-63) × 2^-16383 rounded to 63 bits below the smallest normal rounds up to it.
      {"just below the smallest normal",
       X(0x3FFF, 0xFFFFFFFFFFFFFFFF) * X(0x0000, 0x4000000000000000),
       {0x0001, 0x8000000000000000}},
      {"sqrt smallest subnormal", Sqrt(kSmallestSubnormal), {0x1FE0, 0xB504F333F9DE6484}},
  };
  for (const Case &c : cases)
    EXPECT_TRUE(Is(c.got, c.want)) << c.name;
}

TEST(SoftExtendedValues, OverflowGivesInfinityAndRaisesTheIndicator) {
  gleichung::soft_detail::ClearOverflow();
  EXPECT_TRUE(Is(kLargest + X(0x7FBD, 0x8000000000000000), {0x7FFE, 0xFFFFFFFFFFFFFFFF}));
  EXPECT_FALSE(gleichung::soft_detail::OverflowRaised())
      << "a quarter of an ulp above the largest value";

  EXPECT_TRUE(Is(kLargest * I(2), {0x7FFF, 0x8000000000000000}));
  EXPECT_TRUE(gleichung::soft_detail::OverflowRaised());
  // Sticky: a later exact operation leaves it raised.
  EXPECT_TRUE(Is(kOne + kOne, {0x4000, 0x8000000000000000}));
  EXPECT_TRUE(gleichung::soft_detail::OverflowRaised());

  gleichung::soft_detail::ClearOverflow();
  // A tie at the top: the largest significand is odd, so it rounds up and out.
  EXPECT_TRUE(Is(-kLargest - X(0x7FBE, 0x8000000000000000), {0xFFFF, 0x8000000000000000}));
  EXPECT_TRUE(gleichung::soft_detail::OverflowRaised());

  gleichung::soft_detail::ClearOverflow();
  EXPECT_TRUE(Is(kOne / X(0, 0), {0x7FFF, 0x8000000000000000}));
  EXPECT_FALSE(gleichung::soft_detail::OverflowRaised()) << "a division by zero is no overflow";
  EXPECT_TRUE((X(0x7FFF, 0x8000000000000000) - X(0x7FFF, 0x8000000000000000)).IsNaN());
  EXPECT_TRUE((X(0, 0) / X(0, 0)).IsNaN());
  EXPECT_TRUE(Sqrt(-kOne).IsNaN());
}

TEST(SoftExtendedValues, RoundToIntegerTiesToEven) {
  const Case cases[] = {
      {"0.5", RoundToInteger(kHalf), {0x0000, 0}},
      {"-0.5", RoundToInteger(-kHalf), {0x8000, 0}},
      {"1.5", RoundToInteger(I(3) / I(2)), {0x4000, 0x8000000000000000}},
      {"2.5", RoundToInteger(I(5) / I(2)), {0x4000, 0x8000000000000000}},
      {"-2.5", RoundToInteger(I(-5) / I(2)), {0xC000, 0x8000000000000000}},
      {"0.5 + 2^-64", RoundToInteger(X(0x3FFE, 0x8000000000000001)), {0x3FFF, 0x8000000000000000}},
      {"2^63 - 0.5", RoundToInteger(X(0x403D, 0xFFFFFFFFFFFFFFFF)), {0x403E, 0x8000000000000000}},
  };
  for (const Case &c : cases)
    EXPECT_TRUE(Is(c.got, c.want)) << c.name;
}

TEST(SoftExtendedValues, ToDoubleAtTheEdgesOfTheDoubleRange) {
  struct DoubleCase {
    const char *name;
    SoftExtended value;
    std::uint64_t want;
  };
  const DoubleCase cases[] = {
      {"2^-1075 is a tie with zero", X(0x3BCC, 0x8000000000000000), 0},
      {"-2^-1075", X(0xBBCC, 0x8000000000000000), 0x8000000000000000},
      {"a little above 2^-1075", X(0x3BCC, 0x8000000000000001), 1},
      {"1.5 × 2^-1074 is a tie: even", X(0x3BCD, 0xC000000000000000), 2},
      {"largest subnormal double", X(0x3C00, 0xFFFFFFFFFFFFF000), 0x000FFFFFFFFFFFFF},
      {"just below the smallest normal double", X(0x3C00, 0xFFFFFFFFFFFFF800), 0x0010000000000000},
      {"1 + 2^-53 is a tie: even", X(0x3FFF, 0x8000000000000400), 0x3FF0000000000000},
      {"1 + 3 × 2^-53 is a tie: even", X(0x3FFF, 0x8000000000000C00), 0x3FF0000000000002},
      {"largest double + a little less than half an ulp", X(0x43FE, 0xFFFFFFFFFFFFFBFF),
       0x7FEFFFFFFFFFFFFF},
      {"largest double + half an ulp", X(0x43FE, 0xFFFFFFFFFFFFFC00), 0x7FF0000000000000},
  };
  for (const DoubleCase &c : cases)
    EXPECT_EQ(std::bit_cast<std::uint64_t>(c.value.ToDouble()), c.want) << c.name;
}

TEST(SoftExtendedValues, WidenIsExact) {
  EXPECT_TRUE(Is(SoftExtended::Widen(1.0), {0x3FFF, 0x8000000000000000}));
  EXPECT_TRUE(Is(SoftExtended::Widen(-0.0), {0x8000, 0}));
  EXPECT_TRUE(Is(SoftExtended::Widen(std::bit_cast<double>(std::uint64_t{1})),
                 {0x3BCD, 0x8000000000000000}));
  EXPECT_TRUE(Is(SoftExtended::Widen(std::bit_cast<double>(std::uint64_t{0x000FFFFFFFFFFFFF})),
                 {0x3C00, 0xFFFFFFFFFFFFF000}));
  EXPECT_TRUE(
      SoftExtended::Widen(std::bit_cast<double>(std::uint64_t{0x7FF0000000000001})).IsNaN());
  for (const double d : {0.1, -2.5e-310, 1.7976931348623157e308, 4.9e-324})
    EXPECT_EQ(std::bit_cast<std::uint64_t>(SoftExtended::Widen(d).ToDouble()),
              std::bit_cast<std::uint64_t>(d))
        << d;
}

TEST(SoftExtendedValues, CompareTreatsZerosAlikeAndNaNAsUnordered) {
  EXPECT_TRUE(X(0x8000, 0) == X(0, 0));
  EXPECT_TRUE(kSmallestSubnormal > X(0x8000, 0));
  EXPECT_TRUE(-kSmallestSubnormal < X(0, 0));
  EXPECT_TRUE(kSmallestNormal > X(0, 0x7FFFFFFFFFFFFFFF));
  EXPECT_TRUE(-kLargest > X(0xFFFF, 0x8000000000000000));
  const SoftExtended nan = X(0x7FFF, 0xC000000000000000);
  EXPECT_EQ(nan <=> nan, std::partial_ordering::unordered);
  EXPECT_FALSE(nan == nan);
}

} // namespace
