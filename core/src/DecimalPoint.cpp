// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

#include "gleichung/DecimalPoint.h"

#include <clocale>
#include <langinfo.h>
#include <locale.h>

namespace gleichung {

DecimalSeparator DecimalSeparator::OfUserLocale() {
  // The user's numeric locale as the environment names it; a locale that is
  // not installed gives the default ".".
  locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
  if (user == static_cast<locale_t>(nullptr))
    return DecimalSeparator();
  const char *radix = nl_langinfo_l(RADIXCHAR, user);
  const DecimalSeparator separator =
      FromLocaleSymbol(radix != nullptr ? std::string_view(radix) : std::string_view());
  freelocale(user);
  return separator;
}

} // namespace gleichung
