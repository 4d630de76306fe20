// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// ParseCoefficient: the syntax, the exponent limits, the double
// range, the double rounding and the messages, row by row.
#include "TestSupport.h"

#include "gleichung/DecimalPoint.h"
#include "gleichung/Exceptions.h"
#include "gleichung/ParseCoefficient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using gleichung::DecimalSeparator;
using gleichung::ParseCoefficient;
using testsupport::Bits;
using testsupport::Hex;
using testsupport::InvalidMessage;
using testsupport::kComma;
using testsupport::kPoint;
using testsupport::Visible;

enum class Outcome { Value, Invalid, Overflow };

struct Case {
  std::string Text;
  Outcome Expected = Outcome::Value;
  std::uint64_t ValueBits = 0; // for Outcome::Value
  std::string Rule;            // the rule a row pins, where its text does not say
};

Case Value(std::string text, double v) {
  return {std::move(text), Outcome::Value, Bits(v), {}};
}
Case ValueBits(std::string text, std::uint64_t bits) {
  return {std::move(text), Outcome::Value, bits, {}};
}
Case Invalid(std::string text) {
  return {std::move(text), Outcome::Invalid, 0, {}};
}
Case Overflow(std::string text) {
  return {std::move(text), Outcome::Overflow, 0, {}};
}
Case Pins(std::string rule, Case c) {
  c.Rule = std::move(rule);
  return c;
}

constexpr std::uint64_t kNegativeZero = 0x8000000000000000;

void Check(const Case &c, DecimalSeparator separator) {
  SCOPED_TRACE((c.Rule.empty() ? "" : c.Rule + ": ") + "input \"" + Visible(c.Text) + "\"");
  try {
    const double d = ParseCoefficient(c.Text, separator);
    if (c.Expected == Outcome::Value)
      EXPECT_EQ(Hex(Bits(d)), Hex(c.ValueBits)) << "value " << d;
    else
      ADD_FAILURE() << "returned " << d << " (bits " << Hex(Bits(d)) << ") instead of raising";
  } catch (const gleichung::EConvertError &e) {
    EXPECT_EQ(c.Expected, Outcome::Invalid) << "EConvertError: " << Visible(e.Message());
    if (c.Expected == Outcome::Invalid) {
      EXPECT_TRUE(e.Message() == InvalidMessage(c.Text)) << "message " << Visible(e.Message());
    }
  } catch (const gleichung::EOverflow &e) {
    EXPECT_EQ(c.Expected, Outcome::Overflow) << "EOverflow: " << e.Message();
    EXPECT_EQ(e.Message(), "Gleitkommaüberlauf");
  } catch (const gleichung::Exception &e) {
    ADD_FAILURE() << "unexpected " << e.ClassName() << ": " << Visible(e.Message());
  }
}

void CheckAll(const std::vector<Case> &cases, DecimalSeparator separator) {
  for (const auto &c : cases)
    Check(c, separator);
}

class ParseComma : public ::testing::Test {
protected:
  static void CheckAll(const std::vector<Case> &cases) { ::CheckAll(cases, kComma); }
  static double Parse(std::string_view text) { return ParseCoefficient(text, kComma); }
};
class ParsePoint : public ::testing::Test {
protected:
  static void CheckAll(const std::vector<Case> &cases) { ::CheckAll(cases, kPoint); }
};

TEST_F(ParseComma, Syntax) {
  CheckAll({
      Invalid(""),
      Invalid("   "),
      Invalid("+"),
      Invalid("-"),
      Value(",", 0.0),
      ValueBits("-,", kNegativeZero),
      Value("+,", 0.0),
      Value(",5", 0.5),
      Value("5,", 5.0),
      Value("+5", 5.0),
      Value("  -2,5  ", -2.5),
      Value("007", 7.0),
      Invalid("- 5"),
      Invalid("+-5"),
      Invalid("--5"),
      Invalid("5-"),
      Invalid("1.5"),
      Invalid("1.000,5"),
      Invalid("1,2,3"),
      Invalid("\t5"),
      Invalid("5\t"),
      Invalid("\xC2\xA0"
              "5"), // a no-break space is no blank
      Invalid("1 2"),
      Value("1E", 1.0),
      Value("1e+", 1.0),
      Value("1e-", 1.0),
      Value("1,e5", 100000.0),
      Invalid("E5"),
      Value(",E5", 0.0),
      ValueBits("-,e5", kNegativeZero),
      Invalid("1 e5"),
      Invalid("1e 5"),
      Invalid("1e+ 5"),
      Value("1e5 ", 100000.0),
      Value("1E-2", 0.01),
      Value("1e+5", 100000.0),
      Invalid("1e5e5"),
      Invalid("1e5,"),
      Invalid("1e,5"),
      Invalid("0x10"),
      Invalid("$10"),
      Invalid("INF"),
      Invalid("NAN"),
      Invalid("inf"),
      Invalid("1f"),
  });
}

TEST_F(ParseComma, DigitsAreNotLimited) {
  // Accumulated digit by digit, "1" and 4932 zeros is the extended value
  // nearest to 10^4932 (significand D72CB2A95C7EF6CD); one more digit overflows.
  const std::string tenTo4932 = "1" + std::string(4932, '0');
  CheckAll({
      Value("123456789012345678901234567890", 1.2345678901234568e29),
      // The accumulation of 10^4932 stays in the extended range; 10^4933 does not.
      Value("1" + std::string(4932, '0') + "e-4932", 1.0),
      Invalid("1" + std::string(4933, '0') + "e-4933"),
      Value("1," + std::string(4931, '0'), 1.0),
      Invalid("1," + std::string(5000, '0')),
      Value(std::string(400, '9') + "e-400", 1.0),
      // Through the high table (10^512·k) on the way down.
      ValueBits("1" + std::string(300, '0') + "e-600", 0x01A56E1FC2F8F359),
      ValueBits("1" + std::string(4000, '0') + "e-4300", 0x01A56E1FC2F8F359),
      ValueBits("0," + std::string(700, '0') + "123456789e700", 0x3FBF9ADD3739635F),
      // Scale −5120 and beyond gives +0 without any division.
      Value("0," + std::string(5119, '0') + "1", 0.0),
      ValueBits("-0," + std::string(5119, '0') + "1", kNegativeZero),
      Value("0," + std::string(5118, '0') + "1", 0.0),
      // With the largest digits that fit, the cut is seen: 10^4932 / 10^5119
      // rounds (each division to 64 bits, then to 53) to the double nearest
      // 10^-187, and 10^4932 / 10^5120 would still be a normal double.
      Pins("scale -5119 is divided, not cut",
           ValueBits("0," + std::string(186, '0') + tenTo4932, 0x191BD8D03F3E9864)),
      Pins("scale -5120 is cut to +0", Value("0," + std::string(187, '0') + tenTo4932, 0.0)),
      // Digits that overflowed leave the text invalid even where the cut
      // replaces the infinity by +0.
      Pins("overflow in the fraction digits outlives the cut",
           Invalid("1," + std::string(5120, '0'))),
      Pins("overflow in the integer digits outlives the cut",
           Invalid("-" + tenTo4932 + "0," + std::string(5120, '0'))),
  });
}

TEST_F(ParseComma, ExponentLimits) {
  CheckAll({
      Overflow("1e999"),
      Overflow("1e1000"),
      Overflow("1e501"),
      Overflow("1e0500"),
      Overflow("1e499"),
      Overflow("1e400"),
      Overflow("-1e400"),
      Overflow("1e4932"),
      Invalid("1,2e4932"),
      Invalid("1e4999"),
      Invalid("1e5000"),
      Invalid("1e-5000"),
      Invalid("1e10000"),
      Value("1e000000000000000000000005", 1e5),
      Value("1e-400", 0.0),
      Value("1e-1000", 0.0),
      Value("1e-4999", 0.0),
      ValueBits("-1e-400", kNegativeZero),
  });
}

TEST_F(ParseComma, DoubleRange) {
  CheckAll({
      ValueBits("1,7976931348623158e308", 0x7FEFFFFFFFFFFFFF),
      ValueBits("-1,7976931348623158e308", 0xFFEFFFFFFFFFFFFF),
      Overflow("1,7976931348623159e308"),
      Overflow("-1,7976931348623159e308"),
      ValueBits("2,2250738585072014e-308", 0x0010000000000000), // smallest normal
      ValueBits("2,2250738585072011e-308", 0x000FFFFFFFFFFFFF), // largest subnormal
      ValueBits("1e-320", 0x00000000000007E8),                  // 2024 · 2^−1074
      ValueBits("3e-324", 0x0000000000000001),
      ValueBits("-3e-324", 0x8000000000000001),
      Value("2e-324", 0.0),
      ValueBits("-2e-324", kNegativeZero),
  });
}

// The digits and each scaling step are rounded to 64 bits, the result once
// more to 53, so the result is not always the nearest double. The patterns
// from 628007132,8e-80 on were derived by evaluating the steps by hand on the
// x87 unit in long double, apart from this library.
TEST_F(ParseComma, DoubleRounding) {
  CheckAll({
      ValueBits("1e126", 0x5A17A2ECC414A040),    // nearest double: ...A03F
      ValueBits("0,097684", 0x3FB901D19157ABB8), // nearest double: ...ABB9
      ValueBits("628007132,8e-80", 0x3126311D28C510A6),
      ValueBits("1534276174682,143229e116", 0x5A8C54F5F8BCD366),
      // Scales of two and three factors (10^(t mod 32), then 10^(32·k), then
      // 10^(512·m)), each text the half-way point between two doubles to 19
      // digits: the last bits of the scaling decide the side, and the same
      // factors applied in another order give the other double.
      ValueBits("6,118907748243487146e51", 0x4AB05ABA00FD9D5B),   // scale 33
      ValueBits("8027568334186252525e73", 0x5303B43C126DCD01),    // 73
      ValueBits("-2374007014135013306e150", 0xE2E4212B372B21B2),  // 150
      ValueBits("1,523092742065475890e308", 0x7FEB1CA8CE022197),  // 290
      ValueBits("-8622028015449080887e-45", 0xBA8558DC07D49D3E),  // -45
      ValueBits("0,5230450418360276868e-81", 0x2F0FC0D39FBB4F89), // -100
      ValueBits("3583492297777738750e-250", 0x0FE1CD9139856D29),  // -250
      ValueBits("2349792620345912572" + std::string(300, '0') + "e-600",
                0x0575D6B0AF26ABF7), // -600: all three factors
      ValueBits("1347316312993673958" + std::string(800, '0') + "e-1100",
                0x05690B24915EA8AC), // -1100
      // Ordinary inputs give the nearest double.
      Value("0,1", 0.1), Value("4,35", 4.35), Value("1e23", 1e23), Value("1e22", 1e22),
      Value("1e-126", 1e-126), Value("1,5e300", 1.5e300),
      Value("9007199254740993", 9007199254740992.0), // a tie at 53 bits goes to even
  });
}

TEST_F(ParsePoint, PointRows) {
  CheckAll({
      Value("1.5", 1.5),
      Invalid("1,5"),
      Value(".5", 0.5),
      Value("5.", 5.0),
      ValueBits("-.", kNegativeZero),
      Value(".E5", 0.0),
      Value("  -2.5  ", -2.5),
      Invalid("1.2.3"),
      Invalid("1,000.5"),
      ValueBits("1e126", 0x5A17A2ECC414A040),
      ValueBits("0.097684", 0x3FB901D19157ABB8),
      Value("0." + std::string(5119, '0') + "1", 0.0),
  });
}

// A separator of several UTF-8 bytes is one character: all its bytes or none.
TEST(ParseSeparator, ArabicDecimalSeparator) {
  // U+066B ARABIC DECIMAL SEPARATOR
  constexpr auto kArabic = DecimalSeparator::FromLocaleSymbol("\xD9\xAB");
  CheckAll(
      {
          Value("1\xD9\xAB"
                "5",
                1.5),
          Value("\xD9\xAB"
                "5",
                0.5),
          ValueBits("-\xD9\xAB", kNegativeZero),
          Value("2\xD9\xAB"
                "5e1",
                25.0),
          Invalid("1.5"),
          Invalid("1,5"),
          Invalid("1\xD9"),
          Invalid("1\xD9"
                  "5"),
          Invalid("1\xAB"
                  "5"),
          Invalid("1\xD9\xAB\xAB"),
          Invalid("1\xD9\xAB\xD9\xAB"
                  "5"),
      },
      kArabic);
}

TEST(ParseSeparator, MiddleDot) {
  constexpr auto kMiddleDot = DecimalSeparator::FromLocaleSymbol("\xC2\xB7"); // U+00B7
  CheckAll(
      {
          Value("2\xC2\xB7"
                "25",
                2.25),
          Invalid("2\xC2"
                  "25"),
          Invalid("2\xB7"
                  "25"),
          Invalid("2.25"),
      },
      kMiddleDot);
}

// The message quotes the whole text as passed in: blanks, length and bytes.
TEST_F(ParseComma, MessageQuotesTheWholeText) {
  const std::vector<std::string> texts = {
      "",
      "   ",
      "  1,2,3  ",
      "abc",
      std::string(1000, 'x') + "y",
      std::string("1\0"
                  "2",
                  3),
      "\xFF\xFE",
      "1\xD9",
      "1" + std::string(5000, ' ') + "x",
  };
  for (const auto &text : texts) {
    SCOPED_TRACE("input \"" + Visible(text) + "\"");
    try {
      (void)Parse(text);
      ADD_FAILURE() << "no exception";
    } catch (const gleichung::EConvertError &e) {
      EXPECT_TRUE(e.Message() == InvalidMessage(text))
          << "message \"" << Visible(e.Message(), 200) << "\"";
      EXPECT_STREQ(e.ClassName(), "EConvertError");
    }
  }
  // The empty text spelled out, in the message and in what().
  try {
    (void)Parse("");
    ADD_FAILURE() << "no exception for the empty text";
  } catch (const gleichung::EConvertError &e) {
    EXPECT_EQ(e.Message(), "'' ist kein gültiger Gleitkommawert");
    EXPECT_STREQ(e.what(), "'' ist kein gültiger Gleitkommawert");
  }
}

TEST_F(ParseComma, OverflowMessage) {
  try {
    (void)Parse("1e400");
    ADD_FAILURE() << "no exception";
  } catch (const gleichung::EOverflow &e) {
    EXPECT_EQ(e.Message(), "Gleitkommaüberlauf");
    EXPECT_STREQ(e.ClassName(), "EOverflow");
  }
}

// Texts of a megabyte: each is read in one pass (a quadratic reader would not
// finish). No time is measured.
TEST_F(ParseComma, MegabyteTexts) {
  constexpr std::size_t kMega = 1000000;
  CheckAll({
      Invalid(std::string(kMega, '1')), // accumulation overflows: invalid
      Invalid(std::string(kMega, ' ')),
      Value(std::string(kMega - 1, '0') + "1", 1.0),
      Value("0," + std::string(kMega, '0') + "1", 0.0),
      Value(std::string(kMega / 2, ' ') + "5" + std::string(kMega / 2, ' '), 5.0),
      Value("1e" + std::string(kMega, '0'), 1.0), // the exponent stays 0
      Invalid("1e5" + std::string(kMega, '0')),   // digits left over after 500
      Invalid("1,5" + std::string(kMega, ' ') + "x"),
  });
}

} // namespace
