// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// Operands for comparing the software extended arithmetic with the x87 unit:
// random values of every class and pairs built to hit the hard cases of each
// operation (ties, cancellation, sticky bits far below the significand,
// results that round into the next binade, gradual underflow, overflow).
#pragma once

#include "gleichung/SoftExtended.h"

#include <array>
#include <bit>
#include <cstdint>
#include <random>
#include <utility>

namespace soft_test {

using gleichung::ExtendedFormat;
using gleichung::SoftExtended;

enum class Op {
  Add,
  Subtract,
  Multiply,
  Divide,
  Sqrt,
  Compare,
  Widen,
  RoundToInteger,
  StoreToDouble,
  FromInteger
};

constexpr int kMinNormalExponent = -16382;
constexpr int kMaxExponent = 16383;

// A canonical value from sign, unbiased exponent and significand: exponents
// below the normal range give subnormals (or zero), above it the largest
// finite value.
inline SoftExtended Make(bool negative, int exponent, std::uint64_t significand) {
  const std::uint16_t sign = negative ? 0x8000 : 0;
  significand |= ExtendedFormat::kIntegerBit;
  if (exponent > kMaxExponent)
    return SoftExtended::FromBits(static_cast<std::uint16_t>(sign | 0x7FFE), ~std::uint64_t{0});
  if (exponent >= kMinNormalExponent)
    return SoftExtended::FromBits(static_cast<std::uint16_t>(sign | (exponent + 16383)),
                                  significand);
  const int shift = kMinNormalExponent - exponent;
  return SoftExtended::FromBits(sign, shift >= 64 ? 0 : significand >> shift);
}

inline std::array<SoftExtended, 20> SpecialValues() {
  const auto bits = [](std::uint16_t se, std::uint64_t m) { return SoftExtended::FromBits(se, m); };
  return {
      bits(0x0000, 0),                  // +0
      bits(0x8000, 0),                  // -0
      bits(0x7FFF, 0x8000000000000000), // +inf
      bits(0xFFFF, 0x8000000000000000), // -inf
      bits(0x7FFF, 0xC000000000000000), // quiet NaN
      bits(0xFFFF, 0xC000000000000000), // the default NaN
      bits(0x0000, 1),                  // smallest subnormal
      bits(0x8000, 0x7FFFFFFFFFFFFFFF), // -largest subnormal
      bits(0x0001, 0x8000000000000000), // smallest normal
      bits(0x7FFE, 0xFFFFFFFFFFFFFFFF), // largest finite
      bits(0xFFFE, 0xFFFFFFFFFFFFFFFF), // -largest finite
      bits(0x3FFF, 0x8000000000000000), // 1
      bits(0xBFFF, 0x8000000000000000), // -1
      bits(0x3FFE, 0x8000000000000000), // 0.5
      bits(0x3FFF, 0xC000000000000000), // 1.5
      bits(0x4000, 0xA000000000000000), // 2.5
      bits(0x3FFF, 0xFFFFFFFFFFFFFFFF), // 2 - 2^-63
      bits(0x43FE, 0xFFFFFFFFFFFFF800), // largest double
      bits(0x3BCD, 0x8000000000000000), // 2^-1074, smallest subnormal double
      bits(0x3BCC, 0x8000000000000000), // 2^-1075, half of it
  };
}

class Operands {
public:
  explicit Operands(std::uint64_t seed) : random_(seed) {}

  std::uint64_t Bits() { return random_(); }
  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool Coin() { return (random_() & 1) != 0; }

  // A significand with a shape that stresses rounding: random, sparse, runs
  // of ones, or ending exactly at the 53rd bit or one either side of it.
  std::uint64_t Significand() {
    switch (Uniform(0, 7)) {
    case 0:
      return ~std::uint64_t{0} << Uniform(0, 63); // ones, then zeros
    case 1:
      return ExtendedFormat::kIntegerBit | (std::uint64_t{1} << Uniform(0, 62));
    case 2:
      return (Bits() & ~std::uint64_t{0x7FF}) | 0x400; // a double tie
    case 3:
      return (Bits() & ~std::uint64_t{0x7FF}) | (Coin() ? 0x3FF : 0x401);
    case 4:
      return Bits() >> Uniform(0, 63); // few significant bits
    default:
      return Bits();
    }
  }

  SoftExtended One() {
    const bool negative = Coin();
    switch (Uniform(0, 9)) {
    case 0: {
      const auto specials = SpecialValues();
      return specials[static_cast<std::size_t>(Uniform(0, static_cast<int>(specials.size()) - 1))];
    }
    case 1: // anywhere in the range, subnormals included
      return Make(negative, Uniform(kMinNormalExponent - 64, kMaxExponent), Significand());
    case 2: // every double, as the program feeds them in
      return SoftExtended::Widen(std::bit_cast<double>(Bits()));
    case 3: // subnormal extended values
      return SoftExtended::FromBits(negative ? 0x8000 : 0, Bits() >> Uniform(1, 63));
    case 4: // near overflow
      return Make(negative, Uniform(kMaxExponent - 70, kMaxExponent), Significand());
    case 5: // around the edges of the double range
      return Make(negative, Coin() ? Uniform(-1090, -1015) : Uniform(1015, 1025), Significand());
    case 6: { // integers, halves and near-halves, for rounding to an integer
      const int e = Uniform(-2, 66);
      std::uint64_t m = Significand();
      if (e >= 0 && e < 62)
        m = (m & ~(~std::uint64_t{0} >> (e + 1))) | (std::uint64_t{1} << (62 - e)) |
            (Coin() ? 0 : Bits() >> Uniform(e + 2, 63) >> 1);
      return Make(negative, e, m);
    }
    default: // moderate magnitudes, where sums interact
      return Make(negative, Uniform(-80, 80), Significand());
    }
  }

  std::pair<SoftExtended, SoftExtended> Pair(Op op) {
    const bool negA = Coin(), negB = Coin();
    switch (Uniform(0, 7)) {
    case 0: { // operands a given number of binades apart
      static constexpr int kDistances[] = {0, 1, 2, 3, 62, 63, 64, 65, 66, 127, 128, 129, 130, 500};
      const int e = Uniform(-200, 200);
      const int d = kDistances[Uniform(0, static_cast<int>(std::size(kDistances)) - 1)];
      return {Make(negA, e, Significand()), Make(negB, e - (Coin() ? d : -d), Significand())};
    }
    case 1: { // nearly equal: cancellation, quotients near 1
      const SoftExtended a = One();
      const std::uint64_t delta = Bits() >> Uniform(50, 63);
      SoftExtended b =
          SoftExtended::FromBits(a.SignExponent(), a.Significand() + (Coin() ? delta : 0 - delta));
      if (!a.IsNaN() && !b.IsNaN() &&
          (b.Significand() & ExtendedFormat::kIntegerBit) ==
              (a.Significand() & ExtendedFormat::kIntegerBit))
        return {a, Coin() ? b : -b};
      return {a, a};
    }
    case 2: { // exact ties of a product: odd 33-bit times odd 32-bit factors
      const std::uint64_t x = (Bits() >> 31) | (std::uint64_t{1} << 32) | 1;
      const std::uint64_t y = (Bits() >> 32) | (std::uint64_t{1} << 31) | 1;
      const int ea = Uniform(-9000, 9000);
      int eb = Uniform(-9000, 9000);
      if (op == Op::Multiply && Coin())
        eb = kMinNormalExponent - ea - Uniform(-2, 66); // the tie in the subnormal range
      return {Make(negA, ea, x << 31), Make(negB, eb, y << 32)};
    }
    case 3: { // results at the bottom of the range (gradual underflow)
      const int ea = Uniform(kMinNormalExponent, 0);
      const int target = kMinNormalExponent - Uniform(-3, 67);
      const int eb = op == Op::Divide ? ea - target : target - ea;
      if (op == Op::Add || op == Op::Subtract)
        return {Make(negA, target, Significand()),
                Make(negB, target + Uniform(-2, 2), Significand())};
      return {Make(negA, ea, Significand()), Make(negB, eb, Significand())};
    }
    case 4: { // results at the top of the range (overflow, or just not)
      const int ea = Uniform(0, kMaxExponent);
      const int target = kMaxExponent + Uniform(-2, 1);
      const int eb = op == Op::Divide ? ea - target : target - ea;
      if (op == Op::Add || op == Op::Subtract)
        return {Make(negA, kMaxExponent, Significand()),
                Make(negB, kMaxExponent - Uniform(0, 66), Significand())};
      return {Make(negA, ea, ~std::uint64_t{0} << Uniform(0, 8)), Make(negB, eb, Significand())};
    }
    case 5: { // sums that round into the next binade
      const int e = Uniform(-100, 100);
      return {Make(negA, e, ~std::uint64_t{0} << Uniform(0, 3)),
              Make(negA != Coin(), e - Uniform(62, 66), Significand())};
    }
    case 6: { // a power of two and a value beside its half ulp, some binades down:
      // the difference lies next to a tie that only the sticky bits decide
      const int e = Uniform(-100, 100);
      return {Make(negA, e, ExtendedFormat::kIntegerBit),
              Make(negA != Coin(), e - Uniform(64, 67),
                   ExtendedFormat::kIntegerBit | (Bits() >> Uniform(1, 63)) | (Coin() ? 1 : 0))};
    }
    default:
      return {One(), One()};
    }
  }

  std::int64_t Integer() {
    return static_cast<std::int64_t>(Bits() >> Uniform(0, 63)) * (Coin() ? 1 : -1);
  }

private:
  std::mt19937_64 random_;
};

} // namespace soft_test
