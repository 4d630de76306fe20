// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

#include "gleichung/SoftExtended.h"

#include <array>
#include <climits>
#include <cmath>
#include <utility>

#if defined(__SIZEOF_INT128__) && !defined(GLEICHUNG_SOFT_NO_INT128)
#define GLEICHUNG_SOFT_INT128 1
#else
#define GLEICHUNG_SOFT_INT128 0
#endif

namespace gleichung {

namespace soft_detail {

U128 MultiplyWidePortable(std::uint64_t a, std::uint64_t b) {
  constexpr std::uint64_t kLow32 = 0xFFFFFFFFu;
  const std::uint64_t a0 = a & kLow32, a1 = a >> 32;
  const std::uint64_t b0 = b & kLow32, b1 = b >> 32;
  const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  const std::uint64_t middle = (p00 >> 32) + (p01 & kLow32) + (p10 & kLow32);
  return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & kLow32)};
}

// Long division in base 2^32 with a normalised divisor: each quotient digit
// is estimated from the top divisor digit and corrected at most twice.
std::uint64_t DivideWidePortable(std::uint64_t hi, std::uint64_t lo, std::uint64_t divisor,
                                 std::uint64_t &remainder) {
  constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
  const std::uint64_t v1 = divisor >> 32, v0 = divisor & (kBase - 1);
  const std::uint64_t u1 = lo >> 32, u0 = lo & (kBase - 1);

  std::uint64_t q1 = hi / v1;
  std::uint64_t rhat = hi - q1 * v1;
  while (q1 >= kBase || q1 * v0 > ((rhat << 32) | u1)) {
    --q1;
    rhat += v1;
    if (rhat >= kBase)
      break;
  }
  const std::uint64_t u21 = (hi << 32) + u1 - q1 * divisor;

  std::uint64_t q0 = u21 / v1;
  rhat = u21 - q0 * v1;
  while (q0 >= kBase || q0 * v0 > ((rhat << 32) | u0)) {
    --q0;
    rhat += v1;
    if (rhat >= kBase)
      break;
  }
  remainder = (u21 << 32) + u0 - q0 * divisor;
  return (q1 << 32) + q0;
}

U128 MultiplyWide(std::uint64_t a, std::uint64_t b) {
#if GLEICHUNG_SOFT_INT128
  const unsigned __int128 p = static_cast<unsigned __int128>(a) * b;
  return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
#else
  return MultiplyWidePortable(a, b);
#endif
}

std::uint64_t DivideWide(std::uint64_t hi, std::uint64_t lo, std::uint64_t divisor,
                         std::uint64_t &remainder) {
#if GLEICHUNG_SOFT_INT128
  const unsigned __int128 n = (static_cast<unsigned __int128>(hi) << 64) | lo;
  const auto q = static_cast<std::uint64_t>(n / divisor);
  remainder = lo - q * divisor; // the remainder is below 2^64: the low words suffice
  return q;
#else
  return DivideWidePortable(hi, lo, divisor, remainder);
#endif
}

} // namespace soft_detail

namespace {

using soft_detail::DivideWide;
using soft_detail::MultiplyWide;
using soft_detail::U128;

constexpr std::uint16_t kSignBit = ExtendedFormat::kSignBit;
constexpr std::uint16_t kMaxExponent = ExtendedFormat::kExponentMask;
constexpr int kBias = ExtendedFormat::kBias;
constexpr std::uint64_t kIntegerBit = ExtendedFormat::kIntegerBit;
constexpr std::uint64_t kHalf = kIntegerBit; // one half in a 64-bit fraction word

thread_local bool overflowRaised = false;

enum class ValueKind { Zero, Finite, Infinite, NaN };

// A value taken apart. For Finite, the significand is normalised (bit 63 set)
// and the value is significand × 2^(exponent - 63), also for subnormals.
struct Parts {
  ValueKind Kind;
  bool Negative;
  int Exponent;
  std::uint64_t Significand;
};

Parts Decode(SoftExtended x) {
  const std::uint16_t se = x.SignExponent();
  std::uint64_t m = x.Significand();
  const bool negative = (se & kSignBit) != 0;
  int e = se & kMaxExponent;
  if (e == kMaxExponent)
    return {m == kIntegerBit ? ValueKind::Infinite : ValueKind::NaN, negative, 0, m};
  if (m == 0)
    return {ValueKind::Zero, negative, 0, 0};
  if (e == 0)
    e = 1; // subnormals share the scale of the smallest normal exponent
  const int zeros = std::countl_zero(m);
  m <<= zeros;
  return {ValueKind::Finite, negative, e - kBias - zeros, m};
}

SoftExtended Signed(bool negative, std::uint16_t exponentField, std::uint64_t significand) {
  return SoftExtended::FromBits(
      static_cast<std::uint16_t>((negative ? kSignBit : 0) | exponentField), significand);
}
SoftExtended Zero(bool negative) {
  return Signed(negative, 0, 0);
}
SoftExtended Infinity(bool negative) {
  return Signed(negative, kMaxExponent, kIntegerBit);
}
// The x87's "indefinite" NaN, the result of every invalid operation.
SoftExtended DefaultNaN() {
  return Signed(true, kMaxExponent, kIntegerBit | ExtendedFormat::kQuietBit);
}

// Round to nearest, ties to even, on a 64-bit fraction word.
bool RoundsUp(std::uint64_t kept, std::uint64_t fraction) {
  return fraction > kHalf || (fraction == kHalf && (kept & 1) != 0);
}

// x >> shift (1..127 useful; more gives 0) with every bit shifted out folded
// into bit 0 of the result ("jamming"): the rounding boundaries of the
// callers are even, so the folded bit says "a little above" without ever
// turning a value into a false tie.
U128 ShiftRightJam(U128 x, unsigned shift) {
  if (shift == 0)
    return x;
  if (shift < 64) {
    const bool lost = (x.Lo << (64 - shift)) != 0;
    return {x.Hi >> shift, (x.Hi << (64 - shift)) | (x.Lo >> shift) | (lost ? 1u : 0u)};
  }
  if (shift == 64)
    return {0, x.Hi | (x.Lo != 0 ? 1u : 0u)};
  if (shift < 128) {
    const unsigned s = shift - 64;
    const bool lost = (x.Hi << (64 - s)) != 0 || x.Lo != 0;
    return {0, (x.Hi >> s) | (lost ? 1u : 0u)};
  }
  return {0, (x.Hi | x.Lo) != 0 ? 1u : 0u};
}

// Rounds (hi + lo / 2^64) × 2^(exponent - 63) to the extended format, where
// hi has bit 63 set and lo may carry a jammed sticky bit. One rounding, also
// for results in the subnormal range.
SoftExtended Round(bool negative, int exponent, std::uint64_t hi, std::uint64_t lo) {
  int biased = exponent + kBias;
  if (biased <= 0) {
    // Gradual underflow: the significand shifted to the fixed scale
    // 2^-16445 of exponent field 0, then rounded once.
    const U128 shifted = ShiftRightJam({hi, lo}, static_cast<unsigned>(1 - biased));
    std::uint64_t m = shifted.Hi;
    if (RoundsUp(m, shifted.Lo))
      ++m;
    // Rounding up into bit 63 gives the smallest normal number.
    return Signed(negative, (m & kIntegerBit) != 0 ? 1 : 0, m);
  }
  if (RoundsUp(hi, lo)) {
    ++hi;
    if (hi == 0) { // carry out of the significand: the next binade
      hi = kIntegerBit;
      ++biased;
    }
  }
  if (biased >= kMaxExponent) {
    overflowRaised = true;
    return Infinity(negative);
  }
  return Signed(negative, static_cast<std::uint16_t>(biased), hi);
}

SoftExtended Add(SoftExtended x, SoftExtended y, bool subtract) {
  Parts a = Decode(x);
  Parts b = Decode(y);
  if (subtract)
    b.Negative = !b.Negative;

  if (a.Kind == ValueKind::NaN || b.Kind == ValueKind::NaN)
    return DefaultNaN();
  if (a.Kind == ValueKind::Infinite) {
    if (b.Kind == ValueKind::Infinite && a.Negative != b.Negative)
      return DefaultNaN();
    return Infinity(a.Negative);
  }
  if (b.Kind == ValueKind::Infinite)
    return Infinity(b.Negative);
  if (a.Kind == ValueKind::Zero && b.Kind == ValueKind::Zero)
    return Zero(a.Negative && b.Negative); // -0 only for -0 + -0
  if (b.Kind == ValueKind::Zero)
    return x;
  if (a.Kind == ValueKind::Zero)
    return subtract ? -y : y;

  if (a.Exponent < b.Exponent || (a.Exponent == b.Exponent && a.Significand < b.Significand))
    std::swap(a, b);
  // The smaller operand aligned to the larger one, 64 bits below its
  // significand; what falls off further down only matters as "non-zero".
  const auto distance = static_cast<unsigned>(a.Exponent - b.Exponent);
  std::uint64_t bHi = 0, bLo = 0;
  bool sticky = false;
  if (distance == 0) {
    bHi = b.Significand;
  } else if (distance < 64) {
    bHi = b.Significand >> distance;
    bLo = b.Significand << (64 - distance);
  } else if (distance == 64) {
    bLo = b.Significand;
  } else if (distance < 128) {
    bLo = b.Significand >> (distance - 64);
    sticky = (b.Significand << (128 - distance)) != 0;
  } else {
    sticky = true;
  }

  int exponent = a.Exponent;
  std::uint64_t hi = 0, lo = 0;
  if (a.Negative == b.Negative) {
    lo = bLo;
    hi = a.Significand + bHi;
    if (hi < bHi) { // carry: one more binade
      sticky = sticky || (lo & 1) != 0;
      lo = (lo >> 1) | (hi << 63);
      hi = (hi >> 1) | kIntegerBit;
      ++exponent;
    }
  } else {
    // The floor of the exact difference; a sticky remainder only occurs when
    // the operands are more than 64 binades apart, and then the result needs
    // at most one bit of normalisation.
    lo = 0 - bLo;
    hi = a.Significand - bHi - (bLo != 0 ? 1 : 0);
    if (sticky) {
      if (lo == 0)
        --hi;
      --lo;
    }
    if (hi == 0 && lo == 0)
      return Zero(false); // exact cancellation is +0 when rounding to nearest
    if (hi == 0) {
      hi = lo;
      lo = 0;
      exponent -= 64;
    }
    if (const int zeros = std::countl_zero(hi); zeros != 0) {
      hi = (hi << zeros) | (lo >> (64 - zeros));
      lo <<= zeros;
      exponent -= zeros;
    }
  }
  return Round(a.Negative, exponent, hi, lo | (sticky ? 1u : 0u));
}

// ceil(sqrt(x)) for any 64-bit x, by bisection: builds the table below at
// compile time.
constexpr std::uint64_t CeilSqrt(std::uint64_t x) {
  std::uint64_t low = 0, high = std::uint64_t{1} << 32;
  while (low < high) { // the least r with r² >= x
    const std::uint64_t mid = low + (high - low) / 2;
    if (mid * mid >= x)
      high = mid;
    else
      low = mid + 1;
  }
  return low;
}

constexpr auto MakeSqrtStarts() {
  // Entry i is at least the root of every x whose top byte is i.
  std::array<std::uint32_t, 256> starts{};
  for (std::uint64_t i = 64; i < 256; ++i) {
    const std::uint64_t root = CeilSqrt(((i + 1) << 56) - 1);
    starts[static_cast<std::size_t>(i)] =
        static_cast<std::uint32_t>(root > 0xFFFFFFFFu ? 0xFFFFFFFFu : root);
  }
  return starts;
}
constexpr std::array<std::uint32_t, 256> kSqrtStarts = MakeSqrtStarts();

// floor(sqrt(x)) for 2^62 <= x < 2^64, by Newton's iteration from above,
// started from the table over the top eight bits.
std::uint64_t FloorSqrt64(std::uint64_t x) {
  std::uint64_t r = kSqrtStarts[static_cast<std::size_t>(x >> 56)];
  for (;;) {
    const std::uint64_t next = (r + x / r) >> 1;
    if (next >= r)
      return r;
    r = next;
  }
}

bool Less(U128 a, U128 b) {
  return a.Hi < b.Hi || (a.Hi == b.Hi && a.Lo < b.Lo);
}

// floor(sqrt(n)) for 2^126 <= n < 2^128.
std::uint64_t FloorSqrt128(U128 n) {
  // A start at or above the root with 32 good bits, one Newton step to about
  // 64, then the last units by squaring.
  const std::uint64_t top = FloorSqrt64(n.Hi) + 1;
  std::uint64_t r = top >> 32 != 0 ? ~std::uint64_t{0} : top << 32;
  if (n.Hi < r) { // otherwise r, clamped to 2^64 - 1, is the root already
    std::uint64_t remainder = 0;
    const std::uint64_t q = DivideWide(n.Hi, n.Lo, r, remainder);
    r = (r >> 1) + (q >> 1) + (r & q & 1);
  }
  while (Less(n, MultiplyWide(r, r)))
    --r;
  while (r != ~std::uint64_t{0}) {
    const U128 next = MultiplyWide(r + 1, r + 1);
    if (Less(n, next))
      break;
    ++r;
  }
  return r;
}

} // namespace

SoftExtended operator+(SoftExtended a, SoftExtended b) {
  return Add(a, b, false);
}

SoftExtended operator-(SoftExtended a, SoftExtended b) {
  return Add(a, b, true);
}

SoftExtended operator*(SoftExtended x, SoftExtended y) {
  const Parts a = Decode(x);
  const Parts b = Decode(y);
  const bool negative = a.Negative != b.Negative;
  if (a.Kind == ValueKind::NaN || b.Kind == ValueKind::NaN)
    return DefaultNaN();
  if (a.Kind == ValueKind::Infinite || b.Kind == ValueKind::Infinite)
    return a.Kind == ValueKind::Zero || b.Kind == ValueKind::Zero ? DefaultNaN()
                                                                  : Infinity(negative);
  if (a.Kind == ValueKind::Zero || b.Kind == ValueKind::Zero)
    return Zero(negative);

  // The product of two normalised significands lies in [2^126, 2^128): exact.
  const U128 p = MultiplyWide(a.Significand, b.Significand);
  int exponent = a.Exponent + b.Exponent;
  if ((p.Hi & kIntegerBit) != 0)
    return Round(negative, exponent + 1, p.Hi, p.Lo);
  return Round(negative, exponent, (p.Hi << 1) | (p.Lo >> 63), p.Lo << 1);
}

SoftExtended operator/(SoftExtended x, SoftExtended y) {
  const Parts a = Decode(x);
  const Parts b = Decode(y);
  const bool negative = a.Negative != b.Negative;
  if (a.Kind == ValueKind::NaN || b.Kind == ValueKind::NaN)
    return DefaultNaN();
  if (a.Kind == ValueKind::Infinite)
    return b.Kind == ValueKind::Infinite ? DefaultNaN() : Infinity(negative);
  if (b.Kind == ValueKind::Infinite)
    return Zero(negative);
  if (b.Kind == ValueKind::Zero)
    return a.Kind == ValueKind::Zero ? DefaultNaN() : Infinity(negative); // division by zero
  if (a.Kind == ValueKind::Zero)
    return Zero(negative);

  // 64 quotient bits in [2^63, 2^64), then 64 more for the rounding and the
  // remainder as the sticky bit.
  int exponent = a.Exponent - b.Exponent;
  std::uint64_t nHi = a.Significand, nLo = 0;
  if (a.Significand >= b.Significand) {
    nHi = a.Significand >> 1;
    nLo = a.Significand << 63;
  } else {
    --exponent;
  }
  std::uint64_t remainder = 0;
  const std::uint64_t q = DivideWide(nHi, nLo, b.Significand, remainder);
  const std::uint64_t fraction = DivideWide(remainder, 0, b.Significand, remainder);
  return Round(negative, exponent, q, fraction | (remainder != 0 ? 1u : 0u));
}

bool operator==(SoftExtended a, SoftExtended b) {
  return (a <=> b) == 0;
}

std::partial_ordering operator<=>(SoftExtended a, SoftExtended b) {
  if (a.IsNaN() || b.IsNaN())
    return std::partial_ordering::unordered;
  const int signA = a.IsZero() ? 0 : (a.SignBit() ? -1 : 1);
  const int signB = b.IsZero() ? 0 : (b.SignBit() ? -1 : 1);
  if (signA != signB)
    return signA <=> signB;
  if (signA == 0)
    return std::partial_ordering::equivalent; // +0 == -0
  // Canonical encodings order like (exponent field, significand).
  const auto magA = std::pair(a.SignExponent() & kMaxExponent, a.Significand());
  const auto magB = std::pair(b.SignExponent() & kMaxExponent, b.Significand());
  return signA > 0 ? magA <=> magB : magB <=> magA;
}

SoftExtended Sqrt(SoftExtended x) {
  const Parts a = Decode(x);
  if (a.Kind == ValueKind::Zero)
    return x;
  if (a.Kind == ValueKind::NaN || a.Negative)
    return DefaultNaN();
  if (a.Kind == ValueKind::Infinite)
    return x;

  // value = n × 2^(exponent - 63 - shift) with an even power of two and
  // 2^126 <= n < 2^128; the root is sqrt(n) × 2^((exponent - 63 - shift) / 2).
  const bool odd = (a.Exponent % 2) != 0;
  const U128 n = odd ? U128{a.Significand, 0} : U128{a.Significand >> 1, a.Significand << 63};
  const int halfScale = (a.Exponent - (odd ? 127 : 126)) / 2;
  const std::uint64_t root = FloorSqrt128(n);
  // The remainder n - root² is at most 2·root. A root never lies exactly
  // half-way, so "above half" is remainder > root.
  const U128 square = MultiplyWide(root, root);
  const std::uint64_t remLo = n.Lo - square.Lo;
  const std::uint64_t remHi = n.Hi - square.Hi - (n.Lo < square.Lo ? 1 : 0);
  std::uint64_t fraction = 0;
  if (remHi != 0 || remLo > root)
    fraction = kHalf | 1;
  else if (remLo != 0)
    fraction = 1;
  return Round(false, halfScale + 63, root, fraction);
}

SoftExtended RoundToInteger(SoftExtended x) {
  const Parts a = Decode(x);
  if (a.Kind != ValueKind::Finite || a.Exponent >= 63)
    return x; // zeros, infinities, NaNs and large values are integral already
  if (a.Exponent < -1)
    return Zero(a.Negative);                                        // below one half
  const auto fractionBits = static_cast<unsigned>(63 - a.Exponent); // 1..64
  std::uint64_t integer = fractionBits == 64 ? 0 : a.Significand >> fractionBits;
  const std::uint64_t fraction =
      fractionBits == 64 ? a.Significand : a.Significand << (64 - fractionBits);
  if (RoundsUp(integer, fraction))
    ++integer;
  if (integer == 0)
    return Zero(a.Negative);
  const int zeros = std::countl_zero(integer);
  return Signed(a.Negative, static_cast<std::uint16_t>(kBias + 63 - zeros), integer << zeros);
}

double SoftExtended::ToDouble() const {
  using Double = DoubleFormat;
  const Parts a = Decode(*this);
  const std::uint64_t sign = a.Negative ? Double::kSignBit : 0;
  constexpr std::uint64_t kExponentOne = std::uint64_t{1} << Double::kFractionBits;
  constexpr int kDropped = ExtendedFormat::kDoubleSignificandShift; // 11 bits below a double's
  switch (a.Kind) {
  case ValueKind::Zero:
    return std::bit_cast<double>(sign);
  case ValueKind::Infinite:
    return std::bit_cast<double>(sign | Double::kExponentField);
  case ValueKind::NaN: // quiet, with as much of the payload as fits
    return std::bit_cast<double>(sign | Double::kExponentField | Double::kQuietBit |
                                 ((a.Significand << 2) >> (kDropped + 1)));
  case ValueKind::Finite:
    break;
  }

  int exponent = a.Exponent;
  if (exponent >= Double::kMinExponent) {
    // Normal range: keep 53 of the 64 bits.
    std::uint64_t kept = a.Significand >> kDropped;
    if (RoundsUp(kept, a.Significand << (64 - kDropped))) {
      ++kept;
      if (kept == (kExponentOne << 1)) {
        kept = kExponentOne;
        ++exponent;
      }
    }
    if (exponent > Double::kMaxExponent) {
      overflowRaised = true;
      return std::bit_cast<double>(sign | Double::kExponentField);
    }
    // kept carries the integer bit, which adds one to the exponent field.
    return std::bit_cast<double>(sign | ((static_cast<std::uint64_t>(exponent + Double::kBias - 1)
                                          << Double::kFractionBits) +
                                         kept));
  }
  // Subnormal range: the value in units of 2^-1074, rounded once.
  const auto shift =
      static_cast<unsigned>(kDropped + (Double::kMinExponent - exponent)); // 12 and up
  if (shift > 64)
    return std::bit_cast<double>(sign); // below half of 2^-1074
  std::uint64_t kept = shift == 64 ? 0 : a.Significand >> shift;
  const std::uint64_t fraction = shift == 64 ? a.Significand : a.Significand << (64 - shift);
  if (RoundsUp(kept, fraction))
    ++kept;
  // A carry into bit 52 is the encoding of the smallest normal double.
  return std::bit_cast<double>(sign | kept);
}

int SoftExtended::BinaryExponent() const {
  const Parts a = Decode(*this);
  switch (a.Kind) {
  case ValueKind::Zero:
    return FP_ILOGB0;
  case ValueKind::Infinite:
    return INT_MAX;
  case ValueKind::NaN:
    return FP_ILOGBNAN;
  case ValueKind::Finite:
    break;
  }
  return a.Exponent;
}

std::uint64_t SoftExtended::ToUInt64() const {
  const Parts a = Decode(*this);
  if (a.Kind != ValueKind::Finite || a.Exponent < 0 || a.Exponent > 63)
    return 0;
  return a.Significand >> (63 - a.Exponent);
}

namespace soft_detail {

bool OverflowRaised() {
  return overflowRaised;
}

void ClearOverflow() {
  overflowRaised = false;
}

} // namespace soft_detail

} // namespace gleichung
