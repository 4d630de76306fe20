// The 80-bit extended format (64-bit significand, 15-bit exponent, round to
// nearest with ties to even) that carries every intermediate value of a
// calculation. Doubles go in exactly (Widen) and come out through Store, the
// one place where the double range is checked.
//
// Two backends with one interface, chosen when the program is built:
// - native: the x87 unit through long double, where long double is the x87
//   format (x86-64 and i386 with GCC or Clang);
// - software: SoftExtended, integer arithmetic with the same results bit for
//   bit, everywhere else (AArch64, where long double has 113 bits; compilers
//   whose long double is a double), or on request with the CMake option
//   GLEICHUNG_SOFT_EXTENDED.
#pragma once

#include "gleichung/SoftExtended.h"

#include <bit>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <compare>
#include <cstdint>

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
#define GLEICHUNG_LONG_DOUBLE_IS_X87 1
#else
#define GLEICHUNG_LONG_DOUBLE_IS_X87 0
#endif

#if defined(GLEICHUNG_SOFT_EXTENDED) && GLEICHUNG_SOFT_EXTENDED
#define GLEICHUNG_NATIVE_EXTENDED 0
#elif GLEICHUNG_LONG_DOUBLE_IS_X87
#define GLEICHUNG_NATIVE_EXTENDED 1
#else
#define GLEICHUNG_NATIVE_EXTENDED 0
#endif

namespace gleichung {

#if GLEICHUNG_LONG_DOUBLE_IS_X87
namespace extended_detail {
// A long double in memory: significand, sign/exponent word, padding.
struct X87Image {
  std::uint64_t significand;
  std::uint16_t signExponent;
  std::uint16_t padding[(sizeof(long double) - 10) / 2];
};
static_assert(sizeof(X87Image) == sizeof(long double));

constexpr long double FromImage(std::uint16_t signExponent, std::uint64_t significand) {
  return std::bit_cast<long double>(X87Image{significand, signExponent, {}});
}
inline X87Image ToImage(long double v) {
  return std::bit_cast<X87Image>(v);
}
} // namespace extended_detail
#endif

// EOverflow for an infinite stored value, EInvalidOp for a NaN.
[[noreturn]] void RaiseStoreFault(double stored);

#if GLEICHUNG_NATIVE_EXTENDED

class Extended {
public:
  constexpr Extended() = default;
  constexpr explicit Extended(long double v) : v_(v) {}

  // Exact: every 64-bit integer and every double is an extended value.
  static constexpr Extended FromInteger(std::int64_t n) {
    return Extended(static_cast<long double>(n));
  }
  static constexpr Extended Widen(double d) { return Extended(static_cast<long double>(d)); }

  // Rounds to double (ties to even, gradual underflow) and raises EOverflow
  // when the rounded value would be infinite.
  double Store() const {
    const double d = StoreUnchecked();
    if (!std::isfinite(d)) [[unlikely]]
      RaiseStoreFault(d);
    return d;
  }
  // Rounds to double without the range check (infinities pass through).
  double StoreUnchecked() const { return static_cast<double>(v_); }

  friend Extended operator+(Extended a, Extended b) { return Extended(a.v_ + b.v_); }
  friend Extended operator-(Extended a, Extended b) { return Extended(a.v_ - b.v_); }
  friend Extended operator*(Extended a, Extended b) { return Extended(a.v_ * b.v_); }
  friend Extended operator/(Extended a, Extended b) { return Extended(a.v_ / b.v_); }
  Extended operator-() const { return Extended(-v_); }
  friend bool operator==(Extended a, Extended b) { return a.v_ == b.v_; }
  friend std::partial_ordering operator<=>(Extended a, Extended b) { return a.v_ <=> b.v_; }

  // Correctly rounded square root.
  friend Extended Sqrt(Extended a) { return Extended(__builtin_sqrtl(a.v_)); }
  // Rounds to an integral value, ties to even.
  friend Extended RoundToInteger(Extended a) { return Extended(__builtin_rintl(a.v_)); }

  bool IsInfinite() const { return std::isinf(v_); }
  bool IsNaN() const { return std::isnan(v_); }
  bool IsZero() const { return v_ == 0.0L; }
  bool SignBit() const { return std::signbit(v_); }
  Extended Abs() const { return Extended(std::fabs(v_)); }
  // The true binary exponent e of a finite non-zero value, 2^e <= |x| < 2^(e+1)
  // (for a subnormal double this is below -1022).
  int BinaryExponent() const {
    // Read from the encoding; only an extended subnormal (which no widened
    // double is) needs the library.
    const auto image = extended_detail::ToImage(v_);
    const int field = image.signExponent & 0x7FFF;
    return field != 0 ? field - 16383 : std::ilogb(v_);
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
    const auto image = extended_detail::ToImage(v_);
    return image.significand >> (63 - ((image.signExponent & 0x7FFF) - 16383));
  }

  // The raw encoding: 64-bit significand (explicit integer bit) and the
  // sign/exponent word, as the x87 stores them.
  std::uint64_t Significand() const { return extended_detail::ToImage(v_).significand; }
  std::uint16_t SignExponent() const { return extended_detail::ToImage(v_).signExponent; }
  static constexpr Extended FromBits(std::uint16_t signExponent, std::uint64_t significand) {
    return Extended(extended_detail::FromImage(signExponent, significand));
  }

  constexpr long double Native() const { return v_; }

private:
  long double v_ = 0.0L;
};

#else // software backend

class Extended {
public:
  constexpr Extended() = default;
#if GLEICHUNG_LONG_DOUBLE_IS_X87
  // The same encoding as the compiler's long double here (for tests).
  constexpr explicit Extended(long double v)
      : v_(SoftExtended::FromBits(std::bit_cast<extended_detail::X87Image>(v).signExponent,
                                  std::bit_cast<extended_detail::X87Image>(v).significand)) {}
  constexpr long double Native() const {
    return extended_detail::FromImage(v_.SignExponent(), v_.Significand());
  }
#endif

  // Exact: every 64-bit integer and every double is an extended value.
  static constexpr Extended FromInteger(std::int64_t n) {
    return Extended(SoftExtended::FromInteger(n));
  }
  static constexpr Extended Widen(double d) {
    return Extended(SoftExtended::Widen(d));
  }

  // Rounds to double (ties to even, gradual underflow) and raises EOverflow
  // when the rounded value would be infinite.
  double Store() const {
    const double d = StoreUnchecked();
    if (!std::isfinite(d)) [[unlikely]]
      RaiseStoreFault(d);
    return d;
  }
  // Rounds to double without the range check (infinities pass through).
  double StoreUnchecked() const {
    return v_.ToDouble();
  }

  friend Extended operator+(Extended a, Extended b) {
    return Extended(a.v_ + b.v_);
  }
  friend Extended operator-(Extended a, Extended b) {
    return Extended(a.v_ - b.v_);
  }
  friend Extended operator*(Extended a, Extended b) {
    return Extended(a.v_ * b.v_);
  }
  friend Extended operator/(Extended a, Extended b) {
    return Extended(a.v_ / b.v_);
  }
  Extended operator-() const {
    return Extended(-v_);
  }
  friend bool operator==(Extended a, Extended b) {
    return a.v_ == b.v_;
  }
  friend std::partial_ordering operator<=>(Extended a, Extended b) {
    return a.v_ <=> b.v_;
  }

  // Correctly rounded square root.
  friend Extended Sqrt(Extended a) {
    return Extended(Sqrt(a.v_));
  }
  // Rounds to an integral value, ties to even.
  friend Extended RoundToInteger(Extended a) {
    return Extended(RoundToInteger(a.v_));
  }

  bool IsInfinite() const {
    return v_.IsInfinite();
  }
  bool IsNaN() const {
    return v_.IsNaN();
  }
  bool IsZero() const {
    return v_.IsZero();
  }
  bool SignBit() const {
    return v_.SignBit();
  }
  Extended Abs() const {
    return Extended(v_.Abs());
  }
  // The true binary exponent e of a finite non-zero value, 2^e <= |x| < 2^(e+1)
  // (for a subnormal double this is below -1022).
  int BinaryExponent() const {
    return v_.BinaryExponent();
  }
  // An integral value below 2^64 as an unsigned integer.
  std::uint64_t ToUInt64() const {
    return v_.ToUInt64();
  }

  // The raw encoding: 64-bit significand (explicit integer bit) and the
  // sign/exponent word, as the x87 stores them.
  std::uint64_t Significand() const {
    return v_.Significand();
  }
  std::uint16_t SignExponent() const {
    return v_.SignExponent();
  }
  static constexpr Extended FromBits(std::uint16_t signExponent, std::uint64_t significand) {
    return Extended(SoftExtended::FromBits(signExponent, significand));
  }

private:
  constexpr explicit Extended(SoftExtended v) : v_(v) {}
  SoftExtended v_;
};

#endif

// Sets the arithmetic environment the calculations assume (64-bit precision
// control, round to nearest, every fault masked) for the lifetime of the
// object and restores the caller's control words and status flags on every
// way out. The software backend executes no floating-point instruction, but
// the calculations still compare doubles: for them it sets round to nearest
// without flushing subnormals to zero, and it puts back the caller's flags.
class ExtendedEnvironment {
public:
  ExtendedEnvironment();
  ~ExtendedEnvironment();
  ExtendedEnvironment(const ExtendedEnvironment &) = delete;
  ExtendedEnvironment &operator=(const ExtendedEnvironment &) = delete;

private:
#if GLEICHUNG_NATIVE_EXTENDED
  std::uint16_t savedControl_;
  std::uint16_t savedStatus_;
  std::uint32_t savedMxcsr_;
#elif defined(__x86_64__) || defined(__i386__)
  std::uint32_t savedMxcsr_; // the x87 is left alone
#else
  std::fenv_t saved_;
#endif
};

// The x87 control word and MXCSR as they are now (for tests and start-up).
// On a CPU without them, the values a start-up environment would have
// (0x037F and 0x1F80), which the software backend behaves like.
std::uint16_t X87ControlWord();
std::uint32_t Mxcsr();
// Loads the start-up environment: 64-bit precision, round to nearest, traps
// masked (overflow is detected by the checks at every store instead).
void InitFloatingPointEnvironment();

} // namespace gleichung
