// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// ParseCoefficient on any bytes, under the separators "." and "," (and a
// two-byte one). The first input byte picks the separator and the caller's
// floating-point environment; the rest is the text. Texts of thousands of
// digits are meant: fuzz/run.sh lets this target read 8 KiB, and the seeds
// include texts past the extended range and past the -5120 cut.
//
// Invariants:
// - only EConvertError (naming the whole text) or EOverflow leave the call;
// - the environment is unchanged afterwards, and the outcome does not
//   depend on it;
// - for every text the outcome is the one the reader's steps give, followed
//   here with integer arithmetic only: the syntax read independently, each
//   digit step and each table product or quotient rounded to 64 bits (table
//   entries rounded from exact powers of ten), the sticky overflow, the cut
//   at scale -5120, and the rounding to double with its range check;
// - a value that is returned formats without error.
#include "FuzzSupport.h"

#include "ExactDecimal.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

using u128 = unsigned __int128;

const char *const kSeparators[] = {".", ",", "\xD9\xAB"}; // U+066B, an Arabic decimal separator

// ---------------------------------------------------------------------------
// An independent reading of the syntax.

struct Reading {
  bool valid = false;
  bool negative = false;
  std::string digits;     // integer and fraction digits, in order
  std::int64_t scale = 0; // exponent minus fraction digits
};

Reading Read(std::string_view text, std::string_view sep) {
  Reading r;
  std::size_t i = 0;
  auto digitAt = [&](std::size_t at) { return at < text.size() && fuzz::IsDigit(text[at]); };
  while (i < text.size() && text[i] == ' ')
    ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-'))
    r.negative = text[i++] == '-';
  const std::size_t start = i;
  std::int64_t fraction = 0;
  while (digitAt(i))
    r.digits += text[i++];
  if (text.substr(i).starts_with(sep)) {
    i += sep.size();
    while (digitAt(i)) {
      r.digits += text[i++];
      ++fraction;
    }
  }
  if (i == start)
    return r;
  std::int64_t exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
      negativeExponent = text[i++] == '-';
    // Digits are read until the exponent reaches 500.
    while (digitAt(i) && exponent < 500)
      exponent = exponent * 10 + (text[i++] - '0');
    if (negativeExponent)
      exponent = -exponent;
  }
  while (i < text.size() && text[i] == ' ')
    ++i;
  r.valid = i == text.size();
  r.scale = exponent - fraction;
  return r;
}

// ---------------------------------------------------------------------------
// The reader's steps in exact integer arithmetic. A value is
// mantissa × 2^exponent with an unbounded exponent, so an overflow shows as
// a rounded value of 2^16384 or more. Gradual underflow of the extended
// format is not followed: below 2^-16382 every value ends as a zero double.

int BitLength(u128 x) {
  const auto high = static_cast<std::uint64_t>(x >> 64);
  return high != 0 ? 128 - std::countl_zero(high)
                   : 64 - std::countl_zero(static_cast<std::uint64_t>(x));
}

// (mantissa + a little when sticky) × 2^exponent
struct Binary {
  u128 mantissa;
  int exponent;
  bool sticky;
};

// Rounds to `bits` significant bits, to nearest, ties to even.
Binary Round(Binary b, int bits) {
  const int length = BitLength(b.mantissa);
  if (length <= bits) {
    if (b.sticky)
      fuzz::Fail("reference: too few bits before rounding", "");
    return b;
  }
  const int drop = length - bits;
  const u128 low = b.mantissa & ((u128(1) << drop) - 1);
  const u128 half = u128(1) << (drop - 1);
  Binary r{b.mantissa >> drop, b.exponent + drop, false};
  if (low > half || (low == half && (b.sticky || (r.mantissa & 1) != 0)))
    ++r.mantissa;
  if (r.mantissa == (u128(1) << bits)) {
    r.mantissa >>= 1;
    ++r.exponent;
  }
  return r;
}

// 2^Top(b) ≤ b < 2^(Top(b)+1) for a non-zero b.
int Top(const Binary &b) {
  return BitLength(b.mantissa) - 1 + b.exponent;
}
bool Overflowed(const Binary &b) {
  return b.mantissa != 0 && Top(b) >= 16384;
}

// The extended value nearest to 10^k, from the exact power.
Binary NearestPowerOfTen(unsigned k) {
  const exact::Rounded64 r = exact::RoundTo64Bits(exact::BigUInt::Power(10, k));
  return {r.Significand, r.Exponent - 63, false};
}

// The three tables: low 10^k (k < 32), middle 10^(32k) (k < 16), high 10^(512k) (k < 10).
struct Tables {
  std::array<Binary, 32> low;
  std::array<Binary, 16> middle;
  std::array<Binary, 10> high;
};
const Tables &PowersOfTen() {
  static const Tables tables = [] {
    Tables t{};
    for (unsigned k = 0; k < 32; ++k)
      t.low[k] = NearestPowerOfTen(k);
    for (unsigned k = 0; k < 16; ++k)
      t.middle[k] = NearestPowerOfTen(32 * k);
    for (unsigned k = 0; k < 10; ++k)
      t.high[k] = NearestPowerOfTen(512 * k);
    return t;
  }();
  return tables;
}

Binary Multiply(Binary a, Binary b) {
  if (a.mantissa == 0)
    return a;
  return Round({a.mantissa * b.mantissa, a.exponent + b.exponent, false}, 64);
}

Binary Divide(Binary a, Binary b) {
  if (a.mantissa == 0)
    return a;
  // Long division to 66 significant bits and a sticky rest.
  const u128 divisor = b.mantissa;
  u128 quotient = a.mantissa / divisor;
  u128 rest = a.mantissa % divisor;
  int exponent = a.exponent - b.exponent;
  while (BitLength(quotient) < 66) {
    rest <<= 1;
    quotient <<= 1;
    --exponent;
    if (rest >= divisor) {
      rest -= divisor;
      quotient |= 1;
    }
  }
  return Round({quotient, exponent, rest != 0}, 64);
}

enum class Kind { Value, Invalid, Overflow };

struct Expectation {
  Kind kind = Kind::Value;
  double value = 0.0;
};

Expectation Expected(const Reading &reading) {
  if (!reading.valid)
    return {Kind::Invalid};
  // v := v × 10 + digit, each step rounded; the overflow is sticky.
  Binary v{0, 0, false};
  bool overflow = false;
  for (char c : reading.digits) {
    v = Round({v.mantissa * 10, v.exponent, false}, 64);
    const auto digit = static_cast<unsigned>(c - '0');
    // Once a unit in the last place exceeds 2 × 9, adding a digit rounds back.
    if (v.exponent <= 60)
      v = Round({(v.mantissa << v.exponent) + digit, 0, false}, 64);
    if (Overflowed(v)) {
      overflow = true;
      break;
    }
  }
  if (!overflow) {
    const Tables &p = PowersOfTen();
    if (reading.scale > 0) {
      const auto s = static_cast<std::size_t>(reading.scale);
      v = Multiply(v, p.low[s % 32]);
      if ((s / 32) % 16 != 0)
        v = Multiply(v, p.middle[(s / 32) % 16]);
      if (s / 512 != 0)
        v = Multiply(v, p.high[s / 512]);
      // The products only grow: an overflow in any of them shows in the last.
      overflow = Overflowed(v);
    } else if (reading.scale < 0) {
      const auto t = static_cast<std::size_t>(-reading.scale);
      if (t >= 5120) {
        v = {0, 0, false};
      } else {
        v = Divide(v, p.low[t % 32]);
        if ((t / 32) % 16 != 0)
          v = Divide(v, p.middle[(t / 32) % 16]);
        if (t / 512 != 0)
          v = Divide(v, p.high[t / 512]);
      }
    }
  }
  if (overflow)
    return {Kind::Invalid};

  // Rounding to double: an overflow from (2 - 2^-53) × 2^1023 on, the
  // subnormal grid 2^-1074 below 2^-1022 (ties to even), else 53 bits.
  double magnitude = 0.0;
  if (v.mantissa != 0) {
    if (Top(v) >= -1022) {
      const Binary d = Round(v, 53);
      if (Top(d) >= 1024)
        return {Kind::Overflow};
      magnitude =
          std::ldexp(static_cast<double>(static_cast<std::uint64_t>(d.mantissa)), d.exponent);
    } else {
      const int drop = -1074 - v.exponent; // v.mantissa has 64 bits here, so drop > 11
      if (drop < 66) {
        u128 units = v.mantissa >> drop;
        const u128 low = v.mantissa & ((u128(1) << drop) - 1);
        const u128 half = u128(1) << (drop - 1);
        if (low > half || (low == half && (units & 1) != 0))
          ++units;
        magnitude = std::ldexp(static_cast<double>(static_cast<std::uint64_t>(units)), -1074);
      }
    }
  }
  return {Kind::Value, reading.negative ? -magnitude : magnitude};
}

// ---------------------------------------------------------------------------

struct Outcome {
  Kind kind = Kind::Value;
  double value = 0.0;
  std::string message;

  bool operator==(const Outcome &other) const {
    return kind == other.kind && message == other.message &&
           std::bit_cast<std::uint64_t>(value) == std::bit_cast<std::uint64_t>(other.value);
  }
};

Outcome Parse(std::string_view text, gleichung::DecimalSeparator separator) {
  Outcome outcome;
  try {
    outcome.value = gleichung::ParseCoefficient(text, separator);
  } catch (const gleichung::EConvertError &e) {
    outcome.kind = Kind::Invalid;
    outcome.message = e.Message();
  } catch (const gleichung::EOverflow &e) {
    outcome.kind = Kind::Overflow;
    outcome.message = e.Message();
  }
  return outcome;
}

std::string Describe(Kind kind, double value) {
  switch (kind) {
  case Kind::Value:
    return "value " + fuzz::BitsOf(value);
  case Kind::Invalid:
    return "EConvertError";
  case Kind::Overflow:
    return "EOverflow";
  }
  return "?";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size == 0)
    return 0;
  const std::string sep = kSeparators[data[0] % 3];
  const int variant = (data[0] / 3) % fuzz::kCallerEnvironmentCount;
  const std::string_view text(reinterpret_cast<const char *>(data + 1), size - 1);
  const std::string input = fuzz::Hex(data, size);

  const auto separator = gleichung::DecimalSeparator::FromLocaleSymbol(sep);
  const Outcome outcome = fuzz::UnderEnvironment(0, input, [&] { return Parse(text, separator); });
  const Outcome again =
      fuzz::UnderEnvironment(variant, input, [&] { return Parse(text, separator); });
  fuzz::Expect(again == outcome, "the outcome depends on the caller's environment",
               Describe(outcome.kind, outcome.value) + " vs " + Describe(again.kind, again.value) +
                   "; input " + input);

  const std::string detail = Describe(outcome.kind, outcome.value) + "; input " + input;
  switch (outcome.kind) {
  case Kind::Invalid:
    fuzz::Expect(outcome.message == "'" + std::string(text) + "' ist kein gültiger Gleitkommawert",
                 "EConvertError names the whole text", detail);
    break;
  case Kind::Overflow:
    fuzz::Expect(outcome.message == "Gleitkommaüberlauf", "EOverflow message", detail);
    break;
  case Kind::Value:
    fuzz::CheckRootText(outcome.value, gleichung::FormatRoot(outcome.value, separator), sep);
    break;
  }

  const Expectation expected = Expected(Read(text, sep));
  fuzz::Expect(outcome.kind == expected.kind && std::bit_cast<std::uint64_t>(outcome.value) ==
                                                    std::bit_cast<std::uint64_t>(expected.value),
               "the outcome is the one the reader's steps give",
               "expected " + Describe(expected.kind, expected.value) + ", got " + detail);
  return 0;
}
