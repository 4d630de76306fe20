// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

#include "gleichung/FormatRoot.h"

#include "gleichung/DecimalPoint.h"
#include "gleichung/Extended.h"
#include "gleichung/ExtendedEnvironment.h"
#include "gleichung/FormatTraits.h"
#include "gleichung/PowersOfTen.h"

#include <bit>
#include <cmath>

namespace gleichung {

namespace {

constexpr std::int64_t TenTo(int n) {
  std::int64_t power = 1;
  for (int i = 0; i < n; ++i)
    power *= 10;
  return power;
}

// Significant digits of the intermediate decimal form: as many as an
// integer below 2^63 always holds. It is written in two halves.
constexpr int kFormDigits = 18;
constexpr std::int64_t kFormLimit = TenTo(kFormDigits); // the first integer with one digit more
constexpr auto kHalfFormLimit = static_cast<std::uint32_t>(TenTo(kFormDigits / 2));
static_assert(kFormDigits % 2 == 0, "written in two halves");

// The decimal exponent estimate floor(e × 19728 / 2^16) + 1 for a binary
// exponent e: 19728 / 2^16 = 0.301025390625 lies 4.6e-6 below log10 2. The
// floor equals floor(e × log10 2) for every exponent of a double, -1074 to
// 1023, except ±681 and ±877, where e × log10 2 lies that close above or
// below an integer. At 681 and 877 the estimate is one low, which the check
// against 10^kFormDigits below corrects, as it does for every value in the upper part
// of a binade; at -681 and -877 it is one high, for values near 1e-205 and
// 1e-264 that round to zero whatever their digits.
constexpr int kLog10Of2Numerator = 19728;
constexpr int kLog10Of2Shift = 16;

} // namespace

TRootDigits ToRootDigits(double value) {
  // First, so that even the comparisons of a subnormal leave no flag behind.
  ExtendedEnvironment environment;
  TRootDigits result;
  if (value == 0.0 || !std::isfinite(value))
    return result;

  // Stage 1: the value as 0.d1…d18 × 10^E.
  const Extended magnitude = Extended::Widen(value).Abs();
  // Arithmetic shift: rounds towards minus infinity for negative exponents.
  // The widened value is normal even for a subnormal double, so its exponent
  // is the true one (below -1022 for a subnormal).
  int exponent = ((magnitude.BinaryExponent() * kLog10Of2Numerator) >> kLog10Of2Shift) + 1;
  // |shift| is at most 341 (for the smallest subnormal), well within the tables.
  const int shift = kFormDigits - exponent;
  Extended s = magnitude;
  if (shift > 0)
    s = MultiplyByPowerOfTen(s, shift);
  else if (shift < 0)
    s = DivideByPowerOfTen(s, -shift);
  Extended r = RoundToInteger(s);
  if (r >= Extended::FromInteger(kFormLimit)) {
    r = RoundToInteger(r / Extended::FromInteger(10));
    ++exponent;
  }
  std::uint64_t integer = r.ToUInt64();
  // Two halves of nine digits, written independently of each other.
  char digits[kFormDigits];
  auto high = static_cast<std::uint32_t>(integer / kHalfFormLimit);
  auto low = static_cast<std::uint32_t>(integer % kHalfFormLimit);
  for (int i = kFormDigits / 2 - 1; i >= 0; --i) {
    digits[i] = static_cast<char>('0' + high % 10);
    digits[i + kFormDigits / 2] = static_cast<char>('0' + low % 10);
    high /= 10;
    low /= 10;
  }

  // Stage 2: round to the digits up to the second decimal, at most ten.
  int kept = exponent + RootDecimals;
  if (kept < 0)
    return result;
  if (kept > RootPrecision)
    kept = RootPrecision;

  if (digits[kept] >= '5') {
    // Half away from zero, with carry; a carry past the first digit gives "1".
    int last = kept - 1;
    while (last >= 0 && digits[last] == '9')
      --last;
    if (last < 0) {
      // One character filled in, not a literal copied: GCC 12 warns falsely
      // that the inlined copy of a literal may overlap (-Wrestrict at -O2).
      result.Digits.assign(1, '1');
      ++exponent;
    } else {
      ++digits[last];
      result.Digits.assign(digits, static_cast<std::size_t>(last + 1));
    }
  } else {
    int end = kept;
    while (end > 0 && digits[end - 1] == '0')
      --end;
    result.Digits.assign(digits, static_cast<std::size_t>(end));
  }

  result.Negative = !result.Digits.empty() && value < 0.0;
  result.Exponent = static_cast<std::int16_t>(exponent);
  return result;
}

std::string FormatRoot(double value, DecimalSeparator decimalSeparator) {
  // Infinities and NaN are told apart by their encoding: a floating-point
  // comparison could raise a flag, and this part runs outside ToRootDigits's
  // own environment.
  const auto bits = std::bit_cast<std::uint64_t>(value);
  if ((bits & DoubleFormat::kExponentField) == DoubleFormat::kExponentField) {
    if ((bits & DoubleFormat::kFractionMask) != 0)
      return "NAN";
    return (bits & DoubleFormat::kSignBit) == 0 ? "INF" : "-INF";
  }

  const std::string_view separator = decimalSeparator.Text();
  const TRootDigits root = ToRootDigits(value);
  const std::string &digits = root.Digits;
  const int exponent = root.Exponent;

  // At most 16 characters and a separator of up to four bytes.
  char text[24];
  std::size_t length = 0;
  const auto put = [&](char c) { text[length++] = c; };
  const auto putSeparator = [&] {
    separator.copy(text + length, separator.size());
    length += separator.size();
  };
  if (root.Negative)
    put('-');

  if (exponent > RootPrecision) {
    // Scientific: d1[sep d2…dk]E<exponent − 1>; the exponent has two or three digits.
    put(digits[0]);
    if (digits.size() > 1) {
      putSeparator();
      for (std::size_t i = 1; i < digits.size(); ++i)
        put(digits[i]);
    }
    put('E');
    const int shown = exponent - 1;
    if (shown >= 100)
      put(static_cast<char>('0' + shown / 100));
    put(static_cast<char>('0' + shown / 10 % 10));
    put(static_cast<char>('0' + shown % 10));
    return std::string(text, length);
  }

  // Fixed: the integer part, the separator and exactly two decimals; place i
  // (0-based from the first digit) shows d(i+1), or '0' past the end.
  const auto digitAt = [&](int place) {
    return place >= 0 && place < static_cast<int>(digits.size())
               ? digits[static_cast<std::size_t>(place)]
               : '0';
  };
  if (exponent <= 0)
    put('0');
  else
    for (int place = 0; place < exponent; ++place)
      put(digitAt(place));
  putSeparator();
  for (int decimal = 1; decimal <= RootDecimals; ++decimal)
    put(digitAt(exponent + decimal - 1));
  return std::string(text, length);
}

} // namespace gleichung
