// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// Writing a root as the text a result box shows: two decimals in fixed
// notation, at most ten significant digits, scientific notation from 10^10 on,
// halves rounded away from zero on an 18-digit decimal form.
#pragma once

#include "gleichung/DecimalPoint.h"

#include <cstdint>
#include <string>

namespace gleichung {

constexpr int RootDecimals = 2;   // digits after the separator in fixed notation
constexpr int RootPrecision = 10; // most significant digits a root text shows

// A root after rounding: |value| = 0.Digits × 10^Exponent, rounded. Exponent is
// the decimal exponent of the 18-digit form, one more when the rounding carried
// past the first digit; it lies between -2 and 309.
//
// An empty Digits means the root is shown as zero; Negative is then false and
// Exponent says why nothing is left:
//   -2  the magnitude is at least 10^-3 but its 18-digit form is below 0.005:
//       the first digit stood at the second decimal and was rounded off;
//    0  a zero of either sign, or a magnitude below 10^-3, which has no digit
//       up to the second decimal to round.
struct TRootDigits {
  std::int16_t Exponent = 0;
  bool Negative = false; // never true when Digits is empty
  std::string Digits;    // '0'..'9', at most RootPrecision, never ending in '0'
};

// The 18-digit decimal form of the value rounded to the digits a root text shows.
TRootDigits ToRootDigits(double value);

// The root text with the decimal separator `separator`, e.g. "12345.68", "-0.13", "1.23456789E10".
// Infinities and NaN give "INF", "-INF" and "NAN".
std::string FormatRoot(double value, DecimalSeparator separator);

} // namespace gleichung
