// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

#include "gleichung/DecimalPoint.h"

#include <clocale>
#include <langinfo.h>
#include <locale.h>

namespace gleichung {

namespace {

std::string &CurrentDecimalPoint() {
  static std::string separator = ".";
  return separator;
}

// True when text is exactly one well-formed UTF-8 code point.
bool IsOneCharacter(std::string_view text) {
  if (text.empty())
    return false;
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  if (lead < 0x80)
    length = 1;
  else if (lead >= 0xC2 && lead <= 0xDF)
    length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF)
    length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4)
    length = 4;
  if (length == 0 || text.size() != length)
    return false;
  for (std::size_t i = 1; i < length; ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
      return false;
  return true;
}

} // namespace

std::string_view LocaleDecimalPoint() {
  return CurrentDecimalPoint();
}

void LoadDecimalPointFrom(std::string_view localeDecimalSymbol) {
  CurrentDecimalPoint() =
      IsOneCharacter(localeDecimalSymbol) ? std::string(localeDecimalSymbol) : std::string(".");
}

void LoadLocaleDecimalPoint() {
  // The user's numeric locale as the environment names it; a locale that is
  // not installed gives the default ".".
  locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
  if (user == static_cast<locale_t>(nullptr)) {
    LoadDecimalPointFrom("");
    return;
  }
  const char *radix = nl_langinfo_l(RADIXCHAR, user);
  LoadDecimalPointFrom(radix != nullptr ? std::string_view(radix) : std::string_view());
  freelocale(user);
}

} // namespace gleichung
