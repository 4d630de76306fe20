// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The rules every root text obeys, whatever its value: its characters and
// length, its shape in either notation, and its sign. Shared by the
// formatter's random tests and its fuzz target, which each add what the text
// must say (the exact rounding, or a bound on the error).
#pragma once

#include <cmath>
#include <cstddef>
#include <string_view>

namespace testsupport {

namespace root_text {
inline bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
// The number of digits from `i` on; `i` moves past them.
inline std::size_t SkipDigits(std::string_view text, std::size_t &i) {
  const std::size_t start = i;
  while (i < text.size() && IsDigit(text[i]))
    ++i;
  return i - start;
}
} // namespace root_text

// The first rule that the text FormatRoot gave for `value` with the separator
// `sep` breaks, or nullptr when it keeps them all:
// - NaN is "NAN", the infinities "INF" and "-INF";
// - fixed: [-], one to ten integer digits without a leading zero, the
//   separator, exactly two decimals; at most 14 characters;
// - scientific: [-], a digit 1-9, [separator and one to nine further digits,
//   the last not 0], E, an exponent of two or three digits from 10 to 308
//   without a sign or a leading zero; at most 16 characters;
// - a minus sign for a negative value and for nothing else, but never
//   before a zero.
// Lengths count characters: the separator is one, of one to four bytes.
inline const char *BrokenRootTextRule(double value, std::string_view text, std::string_view sep) {
  using root_text::IsDigit;
  using root_text::SkipDigits;
  if (std::isnan(value))
    return text == "NAN" ? nullptr : "NaN is written NAN";
  if (std::isinf(value))
    return text == (value > 0 ? "INF" : "-INF") ? nullptr : "an infinity is written [-]INF";

  const bool negative = !text.empty() && text[0] == '-';
  std::size_t i = negative ? 1 : 0;
  const std::size_t length =
      text.size() - (text.find(sep) != std::string_view::npos ? sep.size() - 1 : 0);
  // Whether every digit before the exponent is 0.
  bool zero = true;
  for (std::size_t j = 0; j < text.size() && text[j] != 'E'; ++j)
    if (IsDigit(text[j]) && text[j] != '0')
      zero = false;

  if (text.find('E') == std::string_view::npos) {
    const std::size_t integerStart = i;
    const std::size_t integerDigits = SkipDigits(text, i);
    if (integerDigits < 1 || integerDigits > 10)
      return "fixed: one to ten integer digits";
    if (integerDigits > 1 && text[integerStart] == '0')
      return "fixed: no leading zero";
    if (text.substr(i, sep.size()) != sep)
      return "fixed: the separator follows";
    i += sep.size();
    if (text.size() - i != 2 || !IsDigit(text[i]) || !IsDigit(text[i + 1]))
      return "fixed: exactly two decimals";
    if (length > 14)
      return "fixed: at most 14 characters";
  } else {
    if (i >= text.size() || text[i] < '1' || text[i] > '9')
      return "scientific: first digit 1-9";
    ++i;
    if (text.substr(i, sep.size()) == sep) {
      i += sep.size();
      const std::size_t further = SkipDigits(text, i);
      if (further < 1 || further > 9)
        return "scientific: one to nine further digits";
      if (text[i - 1] == '0')
        return "scientific: no trailing zero";
    }
    if (i >= text.size() || text[i] != 'E')
      return "scientific: E follows the digits";
    ++i;
    const std::size_t start = i;
    const std::size_t exponentDigits = SkipDigits(text, i);
    if (i != text.size() || exponentDigits < 2 || exponentDigits > 3 || text[start] == '0')
      return "scientific: bare exponent of two or three digits";
    int exponent = 0;
    for (std::size_t j = start; j < text.size(); ++j)
      exponent = exponent * 10 + (text[j] - '0');
    if (exponent < 10 || exponent > 308)
      return "scientific: exponent 10 to 308";
    if (length > 16)
      return "scientific: at most 16 characters";
  }

  if (negative && !(value < 0))
    return "a minus sign only for a negative value";
  if (negative && zero)
    return "no minus sign before a zero";
  if (!negative && value < 0 && !zero)
    return "a negative value shown non-zero has its sign";
  return nullptr;
}

} // namespace testsupport
