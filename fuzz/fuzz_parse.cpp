// ParseCoefficient on any bytes, under the separators "." and "," (and a
// two-byte one). The first input byte picks the separator and the caller's
// floating-point environment; the rest is the text.
//
// Invariants:
// - only EConvertError (naming the whole text) or EOverflow leave the call;
// - the environment is unchanged afterwards, and the outcome does not
//   depend on it;
// - the text is valid exactly when an independent reading of the syntax
//   says so (EOverflow only for valid texts);
// - for texts with at most 19 significant digits and a scale of at most 31
//   in magnitude, the value is bit for bit the one the described steps give,
//   computed here with exact integer arithmetic: the digits as a 64-bit
//   integer (exact), one product or quotient with the nearest extended value
//   of 10^|scale| rounded to 64 bits, then rounded to 53 bits;
// - a value that is returned formats without error.
#include "FuzzSupport.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

namespace {

using u128 = unsigned __int128;

const char *const kSeparators[] = {".", ",", "\xD9\xAB"}; // U+066B, an Arabic decimal separator

// ---------------------------------------------------------------------------
// An independent reading of the syntax.

struct Reading {
  bool valid = false;
  bool negative = false;
  int significantDigits = 0;     // digits from the first non-zero one on
  std::uint64_t digits = 0;      // their value, while there are at most 19
  std::int64_t scale = 0;        // exponent minus fraction digits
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
  auto take = [&](char c) {
    if (r.significantDigits > 0 || c != '0')
      ++r.significantDigits;
    if (r.significantDigits <= 19)
      r.digits = r.digits * 10 + static_cast<std::uint64_t>(c - '0');
  };
  while (digitAt(i))
    take(text[i++]);
  if (text.substr(i).starts_with(sep)) {
    i += sep.size();
    while (digitAt(i)) {
      take(text[i++]);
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
// Exact binary rounding.

int BitLength(u128 x) {
  int n = 0;
  while (x != 0) {
    x >>= 1;
    ++n;
  }
  return n;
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

// The nearest extended value to 10^k (k ≤ 31: 10^31 < 2^104).
Binary PowerOfTen(int k) {
  u128 p = 1;
  for (int i = 0; i < k; ++i)
    p *= 10;
  return Round({p, 0, false}, 64);
}

// The double the described steps give for `digits` × 10^scale, |scale| ≤ 31.
double Expected(std::uint64_t digits, int scale, bool negative) {
  double magnitude = 0.0;
  if (digits != 0) {
    Binary extended;
    if (scale == 0) {
      extended = {digits, 0, false};
    } else {
      const Binary power = PowerOfTen(scale > 0 ? scale : -scale);
      if (scale > 0) {
        extended = Round({u128(digits) * power.mantissa, power.exponent, false}, 64);
      } else {
        // digits / mantissa by long division to 66 significant bits and a sticky rest.
        const u128 divisor = power.mantissa;
        u128 quotient = digits / divisor;
        u128 rest = digits % divisor;
        int exponent = -power.exponent;
        while (BitLength(quotient) < 66) {
          rest <<= 1;
          quotient <<= 1;
          --exponent;
          if (rest >= divisor) {
            rest -= divisor;
            quotient |= 1;
          }
        }
        extended = Round({quotient, exponent, rest != 0}, 64);
      }
    }
    const Binary stored = Round(extended, 53);
    magnitude = std::ldexp(static_cast<double>(static_cast<std::uint64_t>(stored.mantissa)),
                           stored.exponent);
  }
  return negative ? -magnitude : magnitude;
}

// ---------------------------------------------------------------------------

enum class Kind { Value, Invalid, Overflow };

struct Outcome {
  Kind kind = Kind::Value;
  double value = 0.0;
  std::string message;

  bool operator==(const Outcome &other) const {
    return kind == other.kind && message == other.message &&
           std::bit_cast<std::uint64_t>(value) == std::bit_cast<std::uint64_t>(other.value);
  }
};

Outcome Parse(std::string_view text) {
  Outcome outcome;
  try {
    outcome.value = gleichung::ParseCoefficient(text);
  } catch (const gleichung::EConvertError &e) {
    outcome.kind = Kind::Invalid;
    outcome.message = e.Message();
  } catch (const gleichung::EOverflow &e) {
    outcome.kind = Kind::Overflow;
    outcome.message = e.Message();
  }
  return outcome;
}

std::string Describe(const Outcome &o) {
  switch (o.kind) {
  case Kind::Value:
    return "value " + fuzz::BitsOf(o.value);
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

  gleichung::LoadDecimalPointFrom(sep);
  const Outcome outcome = fuzz::UnderEnvironment(0, input, [&] { return Parse(text); });
  const Outcome again = fuzz::UnderEnvironment(variant, input, [&] { return Parse(text); });
  fuzz::Expect(again == outcome, "the outcome depends on the caller's environment",
               Describe(outcome) + " vs " + Describe(again) + "; input " + input);

  const Reading reading = Read(text, sep);
  const std::string detail = Describe(outcome) + "; input " + input;
  switch (outcome.kind) {
  case Kind::Invalid:
    fuzz::Expect(outcome.message ==
                     "'" + std::string(text) + "' ist kein gültiger Gleitkommawert",
                 "EConvertError names the whole text", detail);
    break;
  case Kind::Overflow:
    fuzz::Expect(outcome.message == "Gleitkommaüberlauf", "EOverflow message", detail);
    fuzz::Expect(reading.valid, "EOverflow only for a valid text", detail);
    break;
  case Kind::Value:
    fuzz::Expect(reading.valid, "a value only for a valid text", detail);
    fuzz::Expect(std::signbit(outcome.value) == reading.negative, "the sign is the text's",
                 detail);
    fuzz::CheckRootText(outcome.value, gleichung::FormatRoot(outcome.value), sep);
    break;
  }

  // Where the exact steps can be followed here, they decide the outcome.
  const bool covered = reading.valid && reading.significantDigits <= 19 &&
                       (reading.digits == 0 || (reading.scale >= -31 && reading.scale <= 31));
  if (covered) {
    const double expected =
        Expected(reading.digits, static_cast<int>(reading.scale), reading.negative);
    fuzz::Expect(outcome.kind == Kind::Value &&
                     std::bit_cast<std::uint64_t>(outcome.value) ==
                         std::bit_cast<std::uint64_t>(expected),
                 "the value is the exact result of the described roundings",
                 "expected " + fuzz::BitsOf(expected) + ", got " + detail);
  } else if (reading.valid && outcome.kind == Kind::Invalid) {
    // A valid text is rejected only when its digits or its value leave the
    // extended range, whose largest value has 4933 decimal digits.
    fuzz::Expect(reading.significantDigits > 4900 ||
                     reading.significantDigits + reading.scale > 4900,
                 "a valid text inside the extended range is rejected", detail);
  }
  return 0;
}
