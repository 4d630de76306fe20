// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The decimal separator: one character (one UTF-8 code point), taken from the
// user's locale. Whoever converts holds one, hands it to every conversion in
// either direction, and reads it again when the user's locale changes.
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

  // The separator as UTF-8, one to four bytes; a view into this object, so
  // only of a separator that outlives the view: a temporary has none.
  constexpr std::string_view Text() const & { return {bytes_, size_}; }
  std::string_view Text() const && = delete;

  friend constexpr bool operator==(DecimalSeparator a, DecimalSeparator b) {
    return a.Text() == b.Text();
  }

private:
  // Well-formed UTF-8 of one code point: no overlong form (C0, C1, E0 below
  // A0, F0 below 90), no surrogate (ED A0 to ED BF, U+D800 to U+DFFF), nothing
  // past U+10FFFF (F4 above 8F, F5 to FF).
  static constexpr bool IsOneCharacter(std::string_view text) {
    if (text.empty())
      return false;
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    // The range the byte after the lead may take; every later byte is 80-BF.
    unsigned char secondLow = 0x80, secondHigh = 0xBF;
    if (lead < 0x80) {
      length = 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0)
        secondLow = 0xA0;
      else if (lead == 0xED)
        secondHigh = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0)
        secondLow = 0x90;
      else if (lead == 0xF4)
        secondHigh = 0x8F;
    }
    if (length == 0 || text.size() != length)
      return false;
    for (std::size_t i = 1; i < length; ++i) {
      const auto byte = static_cast<unsigned char>(text[i]);
      const unsigned char low = i == 1 ? secondLow : 0x80;
      const unsigned char high = i == 1 ? secondHigh : 0xBF;
      if (byte < low || byte > high)
        return false;
    }
    return true;
  }

  char bytes_[4] = {'.', 0, 0, 0};
  std::uint8_t size_ = 1;
};

} // namespace gleichung
