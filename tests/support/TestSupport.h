// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// Small helpers shared by the tests of the core, the window and the shell:
// the two separators most numbers are written with, bit patterns in hex, the
// message for a text that is no number, and printable forms of test inputs.
#pragma once

#include "gleichung/DecimalPoint.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace testsupport {

// The two separators most tests write numbers with.
inline constexpr gleichung::DecimalSeparator kComma =
    gleichung::DecimalSeparator::FromLocaleSymbol(",");
inline constexpr gleichung::DecimalSeparator kPoint;

inline std::uint64_t Bits(double d) {
  return std::bit_cast<std::uint64_t>(d);
}

inline std::string Hex(std::uint64_t v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%016llX", static_cast<unsigned long long>(v));
  return buf;
}

// The message for a text that is no number, with the whole text.
inline std::string InvalidMessage(std::string_view text) {
  // Appended piece by piece: a literal put in front of a string makes GCC 12
  // warn falsely, at -O2, that the inlined copy may overlap (-Wrestrict).
  std::string message(1, '\'');
  message += text;
  message += "' ist kein gültiger Gleitkommawert";
  return message;
}

// Printable form of a test input for row names and failure messages.
inline std::string Visible(std::string_view text, std::size_t limit = 60) {
  std::string out;
  for (unsigned char c : text.substr(0, limit)) {
    if (c >= 0x20 && c < 0x7F) {
      out.push_back(static_cast<char>(c));
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    }
  }
  if (text.size() > limit)
    out += "...(" + std::to_string(text.size()) + " bytes)";
  return out;
}

} // namespace testsupport
