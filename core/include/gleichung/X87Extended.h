// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The 80-bit extended format on the x87 unit, through long double. Defined
// only where long double is that format (x86-64 and i386 with GCC or Clang);
// GLEICHUNG_LONG_DOUBLE_IS_X87 says whether it is. The interface is that of
// SoftExtended (see Extended.h, which chooses between the two).
//
// The calculations run inside an ExtendedEnvironment: 64-bit precision
// control, round to nearest, every fault masked.
#pragma once

#include "gleichung/FormatTraits.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <compare>
#include <cstdint>

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
#define GLEICHUNG_LONG_DOUBLE_IS_X87 1
#else
#define GLEICHUNG_LONG_DOUBLE_IS_X87 0
#endif

#if GLEICHUNG_LONG_DOUBLE_IS_X87

namespace gleichung {

namespace x87_detail {
// A long double in memory: significand, sign/exponent word, padding.
struct X87Image {
  std::uint64_t Significand;
  std::uint16_t SignExponent;
  std::uint16_t Padding[(sizeof(long double) - 10) / 2];
};
static_assert(sizeof(X87Image) == sizeof(long double));

constexpr long double FromImage(std::uint16_t signExponent, std::uint64_t significand) {
  return std::bit_cast<long double>(X87Image{significand, signExponent, {}});
}
inline X87Image ToImage(long double v) {
  return std::bit_cast<X87Image>(v);
}
} // namespace x87_detail

class X87Extended {
public:
  constexpr X87Extended() = default;

  // The raw encoding as the x87 stores it: sign and biased exponent in one
  // 16-bit word, the significand with its integer bit in bit 63.
  static constexpr X87Extended FromBits(std::uint16_t signExponent, std::uint64_t significand) {
    return X87Extended(x87_detail::FromImage(signExponent, significand));
  }
  std::uint64_t Significand() const { return x87_detail::ToImage(v_).Significand; }
  std::uint16_t SignExponent() const { return x87_detail::ToImage(v_).SignExponent; }
  // The value as the unit's own type, for code that runs x87 instructions itself.
  static constexpr X87Extended FromNative(long double v) { return X87Extended(v); }
  constexpr long double Native() const { return v_; }

  // Exact: every 64-bit integer and every double is an extended value.
  static constexpr X87Extended FromInteger(std::int64_t n) {
    return X87Extended(static_cast<long double>(n));
  }
  static constexpr X87Extended Widen(double d) { return X87Extended(static_cast<long double>(d)); }

  // Rounds to double: ties to even, gradual underflow, infinity beyond the range.
  double ToDouble() const { return static_cast<double>(v_); }

  friend X87Extended operator+(X87Extended a, X87Extended b) { return X87Extended(a.v_ + b.v_); }
  friend X87Extended operator-(X87Extended a, X87Extended b) { return X87Extended(a.v_ - b.v_); }
  friend X87Extended operator*(X87Extended a, X87Extended b) { return X87Extended(a.v_ * b.v_); }
  friend X87Extended operator/(X87Extended a, X87Extended b) { return X87Extended(a.v_ / b.v_); }
  X87Extended operator-() const { return X87Extended(-v_); }
  friend bool operator==(X87Extended a, X87Extended b) { return a.v_ == b.v_; }
  friend std::partial_ordering operator<=>(X87Extended a, X87Extended b) { return a.v_ <=> b.v_; }

  // Correctly rounded square root.
  friend X87Extended Sqrt(X87Extended a) { return X87Extended(__builtin_sqrtl(a.v_)); }
  // Rounds to an integral value, ties to even.
  friend X87Extended RoundToInteger(X87Extended a) { return X87Extended(__builtin_rintl(a.v_)); }

  bool IsInfinite() const { return std::isinf(v_); }
  bool IsNaN() const { return std::isnan(v_); }
  bool IsZero() const { return v_ == 0.0L; }
  bool SignBit() const { return std::signbit(v_); }
  X87Extended Abs() const { return X87Extended(std::fabs(v_)); }
  // The true binary exponent e of a finite non-zero value, 2^e <= |x| < 2^(e+1)
  // (for a subnormal double this is below -1022).
  int BinaryExponent() const {
    // Read from the encoding; only an extended subnormal (which no widened
    // double is) needs the library.
    const int field = SignExponent() & ExtendedFormat::kExponentMask;
    return field != 0 ? field - ExtendedFormat::kBias : std::ilogb(v_);
  }
  // An integral value below 2^64 as an unsigned integer.
  // The compiler's conversion switches the rounding control to truncation and
  // back, which is slow; an integral value needs no truncation.
  std::uint64_t ToUInt64() const {
    if (v_ < 0x1p63L) {
      // Exact in any rounding mode, the value being integral.
      std::int64_t integer;
      __asm__("fistpll %0" : "=m"(integer) : "t"(v_) : "st");
      return static_cast<std::uint64_t>(integer);
    }
    const auto image = x87_detail::ToImage(v_);
    const int exponent =
        (image.SignExponent & ExtendedFormat::kExponentMask) - ExtendedFormat::kBias;
    return image.Significand >> (63 - exponent);
  }

private:
  constexpr explicit X87Extended(long double v) : v_(v) {}
  long double v_ = 0.0L;
};

} // namespace gleichung

#endif // GLEICHUNG_LONG_DOUBLE_IS_X87
