#include "gleichung/FormatRoot.h"

#include "gleichung/DecimalPoint.h"
#include "gleichung/Extended.h"
#include "gleichung/PowerTables.h"

#include <cmath>
#include <cstdlib>

namespace gleichung {

namespace {

// Significant digits of the intermediate decimal form.
constexpr int kFormDigits = 18;
constexpr std::int64_t kTenTo18 = 1000000000000000000;

// 19728 / 65536 ≈ log10 2 (error < 5e-6): the decimal exponent estimate.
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
  int exponent = ((magnitude.BinaryExponent() * kLog10Of2Numerator) >> kLog10Of2Shift) + 1;
  const int shift = kFormDigits - exponent;
  const auto n = static_cast<std::size_t>(std::abs(shift));
  Extended s = magnitude;
  if (shift > 0) {
    s = s * PowLow[n % 32];
    if (n >= 32)
      s = s * PowMiddle[n / 32];
  } else if (shift < 0) {
    s = s / PowLow[n % 32];
    if (n >= 32)
      s = s / PowMiddle[n / 32];
  }
  Extended r = RoundToInteger(s);
  if (r >= Extended::FromInteger(kTenTo18)) {
    r = RoundToInteger(r / Extended::FromInteger(10));
    ++exponent;
  }
  std::uint64_t integer = r.ToUInt64();
  char digits[kFormDigits];
  for (int i = kFormDigits - 1; i >= 0; --i) {
    digits[i] = static_cast<char>('0' + integer % 10);
    integer /= 10;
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
      result.Digits = "1";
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

std::string FormatRoot(double value) {
  ExtendedEnvironment environment;
  if (std::isnan(value))
    return "NAN";
  if (std::isinf(value))
    return value > 0.0 ? "INF" : "-INF";

  const std::string separator(LocaleDecimalPoint());
  const TRootDigits root = ToRootDigits(value);
  const std::string& digits = root.Digits;
  const int exponent = root.Exponent;

  std::string text;
  text.reserve(20);
  if (root.Negative)
    text += '-';

  if (exponent > RootPrecision) {
    // Scientific: d1[sep d2…dk]E<exponent − 1>
    text += digits[0];
    if (digits.size() > 1) {
      text += separator;
      text.append(digits, 1, std::string::npos);
    }
    text += 'E';
    text += std::to_string(exponent - 1);
    return text;
  }

  // Fixed: the integer part, the separator and exactly two decimals; place i
  // (0-based from the first digit) shows d(i+1), or '0' past the end.
  auto digitAt = [&](int place) {
    return place >= 0 && place < static_cast<int>(digits.size())
               ? digits[static_cast<std::size_t>(place)]
               : '0';
  };
  if (exponent <= 0)
    text += '0';
  else
    for (int place = 0; place < exponent; ++place)
      text += digitAt(place);
  text += separator;
  for (int decimal = 1; decimal <= RootDecimals; ++decimal)
    text += digitAt(exponent + decimal - 1);
  return text;
}

} // namespace gleichung
