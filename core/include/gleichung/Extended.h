// The 80-bit extended format (64-bit significand, 15-bit exponent, round to
// nearest with ties to even) that carries every intermediate value of a
// calculation. Doubles go in exactly (Widen) and come out through Store, the
// one place where the double range is checked.
#pragma once

#include <cfloat>
#include <cmath>
#include <compare>
#include <cstdint>

#if !defined(__x86_64__) && !defined(__i386__)
#error "gleichung needs the x87 80-bit extended format for long double; this CPU has no such unit yet"
#endif
static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384,
              "long double must be the x87 80-bit extended format (64-bit significand)");

namespace gleichung {

class Extended {
public:
  constexpr Extended() = default;
  constexpr explicit Extended(long double v) : v_(v) {}

  // Exact: every double is an extended value.
  static constexpr Extended Widen(double d) { return Extended(static_cast<long double>(d)); }

  // Rounds to double (ties to even, gradual underflow) and raises EOverflow
  // when the rounded value would be infinite.
  double Store() const;
  // Rounds to double without the range check (infinities pass through).
  double StoreUnchecked() const;

  friend Extended operator+(Extended a, Extended b) { return Extended(a.v_ + b.v_); }
  friend Extended operator-(Extended a, Extended b) { return Extended(a.v_ - b.v_); }
  friend Extended operator*(Extended a, Extended b) { return Extended(a.v_ * b.v_); }
  friend Extended operator/(Extended a, Extended b) { return Extended(a.v_ / b.v_); }
  Extended operator-() const { return Extended(-v_); }
  friend bool operator==(Extended a, Extended b) { return a.v_ == b.v_; }
  friend std::partial_ordering operator<=>(Extended a, Extended b) { return a.v_ <=> b.v_; }

  // Correctly rounded square root.
  friend Extended Sqrt(Extended a);
  // Rounds to an integral value, ties to even.
  friend Extended RoundToInteger(Extended a);

  bool IsInfinite() const { return std::isinf(v_); }
  bool IsNaN() const { return std::isnan(v_); }
  bool IsZero() const { return v_ == 0.0L; }
  bool SignBit() const { return std::signbit(v_); }
  Extended Abs() const { return Extended(std::fabs(v_)); }
  // The true binary exponent e of a finite non-zero value, 2^e <= |x| < 2^(e+1)
  // (for a subnormal double this is below -1022).
  int BinaryExponent() const { return std::ilogb(v_); }
  // An integral value below 2^64 as an unsigned integer.
  std::uint64_t ToUInt64() const { return static_cast<std::uint64_t>(v_); }

  // The raw encoding: 64-bit significand (explicit integer bit) and the
  // sign/exponent word, as the x87 stores them.
  std::uint64_t Significand() const;
  std::uint16_t SignExponent() const;
  static Extended FromBits(std::uint16_t signExponent, std::uint64_t significand);

  constexpr long double Native() const { return v_; }

private:
  long double v_ = 0.0L;
};

// Sets the arithmetic environment the calculations assume (64-bit precision
// control, round to nearest, every fault masked) for the lifetime of the
// object and restores the caller's complete environment, x87 and SSE,
// control and status, on every way out.
class ExtendedEnvironment {
public:
  ExtendedEnvironment();
  ~ExtendedEnvironment();
  ExtendedEnvironment(const ExtendedEnvironment&) = delete;
  ExtendedEnvironment& operator=(const ExtendedEnvironment&) = delete;

private:
  std::uint16_t savedControl_;
  std::uint16_t savedStatus_;
  std::uint32_t savedMxcsr_;
};

// The x87 control word and MXCSR as they are now (for tests and start-up).
std::uint16_t X87ControlWord();
std::uint32_t Mxcsr();
// Loads the start-up environment: 64-bit precision, round to nearest, traps
// masked (overflow is detected by the checks at every store instead).
void InitFloatingPointEnvironment();

} // namespace gleichung
