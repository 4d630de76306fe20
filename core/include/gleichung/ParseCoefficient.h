// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// Reading a coefficient text as a double.
#pragma once

#include "gleichung/DecimalPoint.h"

#include <string_view>

namespace gleichung {

// Converts the whole text of a coefficient box (UTF-8, any length) with the
// decimal separator `separator`: optional spaces, an optional sign,
// digits with at most one separator, an optional exponent, optional spaces.
// The digits and the scaling are rounded to the extended format, the result
// once more to double.
// Throws EConvertError ("'<text>' ist kein gültiger Gleitkommawert") for a
// text that is no number or exceeds the extended range, EOverflow
// ("Gleitkommaüberlauf") for a value beyond the double range.
// Leaves the floating-point environment as it found it, on every path.
double ParseCoefficient(std::string_view text, DecimalSeparator separator);

} // namespace gleichung
