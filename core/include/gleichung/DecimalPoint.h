// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The decimal separator: one character (one UTF-8 code point) for the whole
// process, taken from the user's locale. Read at the start of every
// conversion in either direction.
#pragma once

#include <string>
#include <string_view>

namespace gleichung {

// The current separator as UTF-8 (one code point, one to four bytes).
std::string_view LocaleDecimalPoint();

// Reads the decimal symbol of the user's numeric locale (the LC_ALL /
// LC_NUMERIC / LANG of the environment) into LocaleDecimalPoint.
void LoadLocaleDecimalPoint();

// The rule behind LoadLocaleDecimalPoint, and the one seam through which
// tests switch the separator: the locale's decimal symbol becomes the
// separator when it is exactly one character, otherwise "." is used.
void LoadDecimalPointFrom(std::string_view localeDecimalSymbol);

} // namespace gleichung
