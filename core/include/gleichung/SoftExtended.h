// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The 80-bit extended format computed with integers only: 64-bit significand
// with an explicit integer bit, 15-bit exponent (bias 16383), round to nearest
// with ties to even, gradual underflow down to 2^-16445, overflow to infinity.
// The results are bit for bit those of an x87 unit with 64-bit precision
// control and every fault masked. No floating-point instruction is executed,
// so neither the rounding mode nor the flags of the machine take part.
//
// Only canonical encodings are supported as operands (those the operations
// produce): no unnormals, pseudo-denormals or pseudo-infinities. Every NaN
// result is the default NaN; callers treat all NaNs alike.
//
// One of the two backends of Extended (see Extended.h); X87Extended has the
// same interface.
#pragma once

#include "gleichung/FormatTraits.h"

#include <bit>
#include <compare>
#include <cstdint>

namespace gleichung {

class SoftExtended {
public:
  constexpr SoftExtended() = default;

  // The raw encoding as the x87 stores it: sign and biased exponent in one
  // 16-bit word, the significand with its integer bit in bit 63.
  static constexpr SoftExtended FromBits(std::uint16_t signExponent, std::uint64_t significand) {
    SoftExtended x;
    x.signExponent_ = signExponent;
    x.significand_ = significand;
    return x;
  }
  constexpr std::uint64_t Significand() const { return significand_; }
  constexpr std::uint16_t SignExponent() const { return signExponent_; }

  // Exact: every 64-bit integer fits the significand.
  static constexpr SoftExtended FromInteger(std::int64_t n) {
    if (n == 0)
      return SoftExtended();
    const bool negative = n < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    const int zeros = std::countl_zero(magnitude);
    return FromBits(static_cast<std::uint16_t>((negative ? kSignBit : 0) | (kBias + 63 - zeros)),
                    magnitude << zeros);
  }

  // Exact: every double is an extended value (subnormals are normalised).
  static constexpr SoftExtended Widen(double d) {
    using Double = DoubleFormat;
    const auto bits = std::bit_cast<std::uint64_t>(d);
    const auto sign = static_cast<std::uint16_t>((bits & Double::kSignBit) != 0 ? kSignBit : 0);
    const int exponent = Double::ExponentField(bits);
    const std::uint64_t fraction = bits & Double::kFractionMask;
    constexpr int kShift = ExtendedFormat::kDoubleSignificandShift;
    if (exponent ==
        static_cast<int>(Double::kExponentMask)) // infinity, or a NaN kept quiet with its payload
      return FromBits(static_cast<std::uint16_t>(sign | kMaxExponent),
                      fraction == 0 ? kIntegerBit : kIntegerBit | kQuietBit | (fraction << kShift));
    if (exponent == 0) {
      if (fraction == 0)
        return FromBits(sign, 0);
      // Subnormal double: fraction × 2^-1074, normalised.
      const int zeros = std::countl_zero(fraction);
      return FromBits(
          static_cast<std::uint16_t>(sign | (kBias + (63 - zeros) + Double::kMinSubnormalExponent)),
          fraction << zeros);
    }
    return FromBits(static_cast<std::uint16_t>(sign | (exponent - Double::kBias + kBias)),
                    kIntegerBit | (fraction << kShift));
  }

  // Rounds to double: ties to even, gradual underflow, infinity beyond the
  // range (which raises the overflow indicator).
  double ToDouble() const;

  friend SoftExtended operator+(SoftExtended a, SoftExtended b);
  friend SoftExtended operator-(SoftExtended a, SoftExtended b);
  friend SoftExtended operator*(SoftExtended a, SoftExtended b);
  friend SoftExtended operator/(SoftExtended a, SoftExtended b);
  constexpr SoftExtended operator-() const {
    return FromBits(static_cast<std::uint16_t>(signExponent_ ^ kSignBit), significand_);
  }
  friend bool operator==(SoftExtended a, SoftExtended b);
  friend std::partial_ordering operator<=>(SoftExtended a, SoftExtended b);

  // Correctly rounded square root; the root of -0 is -0.
  friend SoftExtended Sqrt(SoftExtended a);
  // Rounds to an integral value, ties to even; keeps the sign of a zero result.
  friend SoftExtended RoundToInteger(SoftExtended a);

  constexpr bool IsInfinite() const {
    return (signExponent_ & kMaxExponent) == kMaxExponent && significand_ == kIntegerBit;
  }
  constexpr bool IsNaN() const {
    return (signExponent_ & kMaxExponent) == kMaxExponent && significand_ != kIntegerBit;
  }
  constexpr bool IsZero() const { return (signExponent_ & kMaxExponent) == 0 && significand_ == 0; }
  constexpr bool SignBit() const { return (signExponent_ & kSignBit) != 0; }
  constexpr SoftExtended Abs() const {
    return FromBits(static_cast<std::uint16_t>(signExponent_ & kMaxExponent), significand_);
  }
  // As ilogb: the exponent e with 2^e <= |x| < 2^(e+1) for a finite non-zero value.
  int BinaryExponent() const;
  // An integral value below 2^64 as an unsigned integer (a fraction is cut off).
  std::uint64_t ToUInt64() const;

private:
  static constexpr std::uint16_t kSignBit = ExtendedFormat::kSignBit;
  static constexpr std::uint16_t kMaxExponent = ExtendedFormat::kExponentMask;
  static constexpr int kBias = ExtendedFormat::kBias;
  static constexpr std::uint64_t kIntegerBit = ExtendedFormat::kIntegerBit;
  static constexpr std::uint64_t kQuietBit = ExtendedFormat::kQuietBit;

  std::uint64_t significand_ = 0;
  std::uint16_t signExponent_ = 0;
};

// What the tests look at beside the interface of the type.
namespace soft_detail {

// The sticky overflow indicator of this thread, the counterpart of the x87's
// overflow flag: raised by every operation whose rounded result is too large
// for its format and became infinite.
bool OverflowRaised();
void ClearOverflow();

// The two wide-integer steps the arithmetic is built on; exposed so that the
// portable forms can be checked against the compiler's 128-bit integers.

struct U128 {
  std::uint64_t Hi;
  std::uint64_t Lo;
};

// The full product a × b.
U128 MultiplyWide(std::uint64_t a, std::uint64_t b);
// (hi:lo) ÷ divisor and its remainder; needs divisor >= 2^63 and hi < divisor.
std::uint64_t DivideWide(std::uint64_t hi, std::uint64_t lo, std::uint64_t divisor,
                         std::uint64_t &remainder);

// The same two without the compiler's 128-bit integers.
U128 MultiplyWidePortable(std::uint64_t a, std::uint64_t b);
std::uint64_t DivideWidePortable(std::uint64_t hi, std::uint64_t lo, std::uint64_t divisor,
                                 std::uint64_t &remainder);

} // namespace soft_detail

} // namespace gleichung
