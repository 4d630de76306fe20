// Writing a root as the text a result box shows: two decimals in fixed
// notation, at most ten significant digits, scientific notation from 10^10 on,
// halves rounded away from zero on an 18-digit decimal form.
#pragma once

#include <cstdint>
#include <string>

namespace gleichung {

constexpr int RootDecimals = 2;   // digits after the separator in fixed notation
constexpr int RootPrecision = 10; // most significant digits a root text shows

// A root after rounding: |value| = 0.Digits × 10^Exponent.
struct TRootDigits {
  std::int16_t Exponent = 0;
  bool Negative = false; // never true when Digits is empty
  std::string Digits;    // '0'..'9', at most RootPrecision, never ending in '0'
};

// The 18-digit decimal form of the value rounded to the digits a root text shows.
TRootDigits ToRootDigits(double value);

// The root text with LocaleDecimalPoint, e.g. "12345.68", "-0.13", "1.23456789E10".
// Infinities and NaN give "INF", "-INF" and "NAN".
std::string FormatRoot(double value);

} // namespace gleichung
