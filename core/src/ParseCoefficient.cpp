// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

#include "gleichung/ParseCoefficient.h"

#include "gleichung/DecimalPoint.h"
#include "gleichung/Exceptions.h"
#include "gleichung/Extended.h"
#include "gleichung/ExtendedEnvironment.h"
#include "gleichung/PowersOfTen.h"

#include <cstdint>
#include <string>

namespace gleichung {

namespace {

// Only the space is a blank: a tab or a no-break space is an ordinary character.
constexpr char kBlank = ' ';

// The exponent stops taking digits once it reaches this, so its magnitude
// never exceeds 4999.
constexpr int kExponentLimit = 500;

// From a scale of -5120 on, the digits are taken to be zero without dividing.
// 5120 is the first power past the tables (10^5119 is the largest they
// reach). It is the reader's cut, not a mathematical bound: the digits may be
// worth up to the extended range, about 1.2e4932, so a value as large as
// about 1.2e-188 can be cut to zero here.
constexpr std::int64_t kUnderflowScale = kMaxTabledPowerOfTen + 1;
static_assert(kUnderflowScale == 5120);

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

struct Cursor {
  std::string_view Text;
  std::size_t Pos = 0;

  bool AtEnd() const { return Pos >= Text.size(); }
  char Current() const { return AtEnd() ? '\0' : Text[Pos]; }
  bool AtDigit() const { return !AtEnd() && IsDigit(Text[Pos]); }
  void SkipBlanks() {
    while (!AtEnd() && Text[Pos] == kBlank)
      ++Pos;
  }
};

// v := v × 10 + digit for every digit at the cursor, each step rounded.
Extended ReadDigits(Cursor &at, Extended v, std::int64_t *count) {
  const Extended ten = Extended::FromInteger(10);
  while (at.AtDigit()) {
    v = v * ten;
    v = v + Extended::FromInteger(at.Text[at.Pos] - '0');
    ++at.Pos;
    if (count != nullptr)
      ++*count;
  }
  return v;
}

// v × 10^scale (or ÷ 10^-scale), each step rounded.
Extended Scale(Extended v, std::int64_t scale) {
  if (scale > 0) {
    // scale is at most 4999 here, within the tables: the exponent is, and the
    // fraction count is not negative.
    return MultiplyByPowerOfTen(v, static_cast<int>(scale));
  }
  if (scale < 0) {
    if (-scale >= kUnderflowScale)
      return Extended();
    return DivideByPowerOfTen(v, static_cast<int>(-scale));
  }
  return v;
}

} // namespace

double ParseCoefficient(std::string_view text, DecimalSeparator decimalSeparator) {
  const std::string_view separator = decimalSeparator.Text();
  ExtendedEnvironment environment;

  Cursor at{text};
  at.SkipBlanks();

  bool negative = false;
  if (at.Current() == '+' || at.Current() == '-') {
    negative = at.Current() == '-';
    ++at.Pos;
  }

  const std::size_t numberStart = at.Pos;
  std::int64_t fractionDigits = 0;
  Extended v = ReadDigits(at, Extended(), nullptr);
  if (text.substr(at.Pos).starts_with(separator)) {
    at.Pos += separator.size();
    v = ReadDigits(at, v, &fractionDigits);
  }
  if (at.Pos == numberStart)
    throw InvalidFloatError(text);
  // An infinity here is sticky: multiplying or dividing by powers of ten
  // keeps it, and the underflow cut below must not hide it.
  bool overflow = v.IsInfinite();

  int exponent = 0;
  if (at.Current() == 'E' || at.Current() == 'e') {
    ++at.Pos;
    bool negativeExponent = false;
    if (at.Current() == '+' || at.Current() == '-') {
      negativeExponent = at.Current() == '-';
      ++at.Pos;
    }
    while (at.AtDigit() && exponent < kExponentLimit) {
      exponent = exponent * 10 + (at.Text[at.Pos] - '0');
      ++at.Pos;
    }
    if (negativeExponent)
      exponent = -exponent;
  }

  at.SkipBlanks();
  if (!at.AtEnd())
    throw InvalidFloatError(text);

  v = Scale(v, exponent - fractionDigits);
  overflow = overflow || v.IsInfinite();
  if (negative)
    v = -v;
  if (overflow)
    throw InvalidFloatError(text);

  // A finite extended value beyond the double range is a floating-point overflow.
  return Store(v);
}

} // namespace gleichung
