// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The decimal separator: one character (one UTF-8 code point), taken from the
// user's locale. Whoever converts holds one and hands it to every conversion
// in either direction; the main window refreshes its own when the user's
// locale changes.
#pragma once

#include <cstdint>
#include <string_view>

namespace gleichung {

class DecimalSeparator {
public:
  // ".".
  constexpr DecimalSeparator() = default;

  // The locale's decimal symbol when it is exactly one well-formed UTF-8
  // character, otherwise ".".
  static constexpr DecimalSeparator FromLocaleSymbol(std::string_view symbol) {
    DecimalSeparator separator;
    if (IsOneCharacter(symbol)) {
      symbol.copy(separator.bytes_, symbol.size());
      separator.size_ = static_cast<std::uint8_t>(symbol.size());
    }
    return separator;
  }

  // The decimal symbol of the user's numeric locale (the LC_ALL / LC_NUMERIC /
  // LANG of the environment) by the same rule; "." when that locale is not
  // installed.
  static DecimalSeparator OfUserLocale();

  // The separator as UTF-8, one to four bytes; a view into this object.
  constexpr std::string_view Text() const { return {bytes_, size_}; }

  friend constexpr bool operator==(DecimalSeparator a, DecimalSeparator b) {
    return a.Text() == b.Text();
  }

private:
  static constexpr bool IsOneCharacter(std::string_view text) {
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

  char bytes_[4] = {'.', 0, 0, 0};
  std::uint8_t size_ = 1;
};

} // namespace gleichung
