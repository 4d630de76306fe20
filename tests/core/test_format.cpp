// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// FormatRoot and ToRootDigits: the edge table of root texts with
// both separators, the 18-digit record, infinities and NaN.
#include "TestSupport.h"

#include "gleichung/DecimalPoint.h"
#include "gleichung/FormatRoot.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

namespace {

using gleichung::DecimalSeparator;
using gleichung::FormatRoot;
using gleichung::ToRootDigits;
using testsupport::kComma;
using testsupport::kPoint;

// One value and its expected text, shared by the tests for both separators.
struct Row {
  double Value;
  const char *Point; // the text with "."; the "," text is the same with "," for "."
  // Appears in the failure trace alone; empty where the row explains itself.
  const char *What;
};

const Row kRows[] = {
    {0.0, "0.00", "zero"},
    {-0.0, "0.00", "the sign of a zero is never shown"},
    {1.0, "1.00", ""},
    {-1.0, "-1.00", ""},
    {0.5, "0.50", ""},
    {0.125, "0.13", "an exact half goes away from zero"},
    {-0.125, "-0.13", ""},
    {0.375, "0.38", ""},
    {2.675, "2.67", "the double is 2.67499999999999982..."},
    {1.005, "1.00", "the double is 1.00499999999999989..."},
    {1.115, "1.11", "the double is 1.11499999999999999..."},
    {99.995, "100.00", "carry into a new digit"},
    {1002.005, "1002.01", "the 18-digit form decides"},
    {0.005, "0.01", "N = 0, rounded up"},
    {-0.005, "-0.01", ""},
    {-0.001, "0.00", "rounded to zero: no minus sign"},
    {-0.0049, "0.00", ""},
    {-0.00999, "-0.01", ""},
    {0.00001, "0.00", "N < 0"},
    {4.9e-324, "0.00", "smallest subnormal"},
    {-4.9e-324, "0.00", ""},
    {-9.999, "-10.00", "carry through every digit"},
    {12345.678, "12345.68", ""},
    {12345678.125, "12345678.13", "ten significant digits, exact half"},
    {99999999.995, "100000000.00", ""},
    {123456789.126, "123456789.10", "rounded to ten digits, second decimal 0"},
    {123456789.15, "123456789.20", ""},
    {1234567890.126, "1234567890.00", "rounded to a whole number"},
    {1234567890.5, "1234567891.00", ""},
    {999999999.999, "1000000000.00", "carry to ten integer digits, still fixed"},
    {9999999999.4, "9999999999.00", "largest fixed-notation text"},
    {-9999999999.4, "-9999999999.00", "longest fixed-notation text"},
    {9999999999.5, "1E10", "carry to 10^10: scientific"},
    {9999999999.995, "1E10", ""},
    {10000000000.0, "1E10", ""},
    {12345678901.0, "1.23456789E10", "trailing zero of the ten digits dropped"},
    {-12345678901.0, "-1.23456789E10", ""},
    {12345678905.0, "1.234567891E10", "an exact half of the tenth digit"},
    {1.5e300, "1.5E300", ""},
    {DBL_MAX, "1.797693135E308", "the largest double"},
    {-DBL_MAX, "-1.797693135E308", ""},
    {-1.2345678912e-1, "-0.12", ""},
    {1e100, "1E100", ""},
    {-1.573605838099989e137, "-1.573605838E137", ""},
    // Near a half of the tenth digit, at shifts of two factors (10^(n mod 32),
    // then 10^(32·k)): the last bits of the 18-digit form decide the side.
    // Worked out by the same steps done directly on the x87 unit.
    {6.8731919955e91, "6.873191996E91", "shift -74, rounded up"},
    {2.5690971485e50, "2.569097149E50", "shift -33"},
    {5.5246959525e50, "5.524695952E50", "shift -33, rounded down"},
    {-6.8986400185e149, "-6.898640018E149", "shift -132"},
    {4.5886695195e200, "4.58866952E200", "shift -183, trailing zero dropped"},
    {7.8477239525e279, "7.847723953E279", "shift -262"},
    {1.0630231815e308, "1.063023181E308", "shift -290, one digit dropped after"},
};

// Works on its own copy, so the table stays unchanged. A text without a point, such as "1E10",
// comes back as it is.
std::string WithComma(std::string s) {
  for (auto &c : s)
    if (c == '.')
      c = ',';
  return s;
}

TEST(FormatRoot, TableWithPoint) {
  for (const auto &row : kRows) {
    // Names the row in a failure, since the loop runs through the whole table in one test.
    SCOPED_TRACE(std::string(row.Point) + " " + row.What);
    EXPECT_EQ(FormatRoot(row.Value, kPoint), row.Point);
  }
}

// The expected texts are derived from the same rows, so a row that fails here but passes with the
// point indicates a fault in handling the separator.
TEST(FormatRoot, TableWithComma) {
  for (const auto &row : kRows) {
    SCOPED_TRACE(std::string(row.Point) + " " + row.What);
    EXPECT_EQ(FormatRoot(row.Value, kComma), WithComma(row.Point));
  }
}

TEST(FormatRoot, MultiByteSeparator) {
  // The symbol takes two bytes in UTF-8, so code that writes a separator as a single char would
  // fail here.
  constexpr auto kArabic = DecimalSeparator::FromLocaleSymbol("\xD9\xAB"); // U+066B
  // The literal is split after the symbol because a hex escape takes in every hex digit that
  // follows: "\xAB50" would be one escape.
  EXPECT_EQ(FormatRoot(-1.5, kArabic), "-1\xD9\xAB"
                                       "50");
  EXPECT_EQ(FormatRoot(12345678901.0, kArabic), "1\xD9\xAB"
                                                "23456789E10");
  // A single significant digit has no fraction, so no separator may be written.
  EXPECT_EQ(FormatRoot(1e10, kArabic), "1E10");
}

TEST(FormatRoot, InfinitiesAndNaN) {
  // Neither separator may leave a trace in these texts.
  for (const DecimalSeparator sep : {kPoint, kComma}) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(FormatRoot(inf, sep), "INF");
    EXPECT_EQ(FormatRoot(-inf, sep), "-INF");
    EXPECT_EQ(FormatRoot(nan, sep), "NAN");
    // Negating flips the sign bit of the NaN, which must not show, unlike the sign of an infinity.
    EXPECT_EQ(FormatRoot(-nan, sep), "NAN");
    EXPECT_EQ(FormatRoot(std::numeric_limits<double>::signaling_NaN(), sep), "NAN");
  }
}

struct DigitsRow {
  double Value;
  // Counted after rounding: 99.995 carries to 100, so it is 3 and not 2. A scientific text shows
  // one less, as DBL_MAX has 309 here and E308 in its text.
  int Exponent;
  // False for whatever is shown as zero, also when the value itself is below zero, as with -0.001.
  bool Negative;
  // Without trailing zeros, so 100.00 is just "1"; empty when the value is shown as zero.
  const char *Digits;
};

TEST(ToRootDigits, Fields) {
  const DigitsRow rows[] = {
      {0.0, 0, false, ""},
      {-0.0, 0, false, ""},
      {1.0, 1, false, "1"},
      {-0.125, 0, true, "13"},
      {12345.678, 5, false, "1234568"},
      {0.005, -1, false, "1"}, // carry past d1 with N = 0
      // Shown as zero: Exponent -2 from 10^-3 on, where the first digit stands
      // at the second decimal and is rounded off; 0 below, and for zeros.
      {0.001, -2, false, ""},
      {-0.001, -2, false, ""},
      {-0.0049, -2, false, ""},
      {std::nextafter(0.005, 0.0), -2, false, ""}, // 0.00499999999999999924...
      {std::nextafter(0.001, 0.0), 0, false, ""},  // 0.000999999999999999804...
      {-0.00099, 0, false, ""},
      {0.00001, 0, false, ""},
      {4.9e-324, 0, false, ""},
      {-4.9e-324, 0, false, ""},
      {99.995, 3, false, "1"},
      {-9.999, 2, true, "1"},
      {1002.005, 4, false, "100201"},
      {123456789.126, 9, false, "1234567891"},
      {9999999999.5, 11, false, "1"},
      {12345678901.0, 11, false, "123456789"},
      {DBL_MAX, 309, false, "1797693135"},
      {-DBL_MAX, 309, true, "1797693135"},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(testing::Message() << row.Value << " (" << row.Digits << ")");
    const auto r = ToRootDigits(row.Value);
    // The texts cannot stand in for this check: 0.001 and 0.00001 both read "0.00", yet their
    // exponents are -2 and 0.
    EXPECT_EQ(r.Exponent, row.Exponent);
    EXPECT_EQ(r.Negative, row.Negative);
    EXPECT_EQ(r.Digits, row.Digits);
  }
}

} // namespace
