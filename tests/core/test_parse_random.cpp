// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// ParseCoefficient against exact arithmetic and against arbitrary bytes.
//
// 1. Texts of at most 19 digits with a scale of at most 27 in magnitude: the
//    digits accumulate exactly (below 2^64) and the one scaling step uses an
//    exact power of ten, so the parser rounds exactly twice: the exact value
//    to 64 bits, then to 53. The test computes both roundings with integers.
// 2. Random byte strings: a value, EConvertError or EOverflow, never anything
//    else, and a value only for a text of the coefficient syntax.
#include "ExactDecimal.h"
#include "TestSupport.h"

#include "gleichung/DecimalPoint.h"
#include "gleichung/Exceptions.h"
#include "gleichung/FormatTraits.h"
#include "gleichung/ParseCoefficient.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <string_view>

#ifndef GLEICHUNG_SWEEP_SCALE
#define GLEICHUNG_SWEEP_SCALE 1
#endif

namespace {

using exact::BigUInt;
using testsupport::Bits;
using testsupport::Hex;
using testsupport::Visible;

constexpr int kSweepScale = GLEICHUNG_SWEEP_SCALE;

// Rounds significand·2^exponent2 (significand < 2^64 with its top bit set) to
// 53 bits, ties to even; the result is a normal double.
double RoundTo53(std::uint64_t significand, int exponent2) {
  // The 11 bits an extended significand has beyond a double's.
  constexpr int kDropped = gleichung::ExtendedFormat::kDoubleSignificandShift;
  constexpr std::uint64_t kHalf = std::uint64_t{1} << (kDropped - 1);
  std::uint64_t m = significand >> kDropped;
  const std::uint64_t dropped = significand & ((std::uint64_t{1} << kDropped) - 1);
  if (dropped > kHalf || (dropped == kHalf && (m & 1u) != 0))
    ++m;
  return std::ldexp(static_cast<double>(m), exponent2 + kDropped);
}

// digits · 10^scale rounded to 64 bits and then to 53 bits (ties to even both times).
double DoubleRounded(std::uint64_t digits, int scale) {
  if (digits == 0)
    return 0.0;
  if (scale >= 0) {
    BigUInt x(digits);
    for (int i = 0; i < scale; ++i)
      x.MulSmall(10);
    const auto r = exact::RoundTo64Bits(x);
    return RoundTo53(r.Significand, r.Exponent - 63);
  }
  const BigUInt divisor = BigUInt::Power(10, static_cast<unsigned>(-scale));
  // Find s with 2^63 <= digits·2^s / divisor < 2^64.
  int s = 63 - (BigUInt(digits).BitLength() - divisor.BitLength());
  for (;;) {
    BigUInt numerator(digits);
    numerator.ShiftLeft(static_cast<unsigned>(s));
    BigUInt rem;
    BigUInt q = BigUInt::Divide(numerator, divisor, &rem);
    if (q.BitLength() > 64) {
      --s;
      continue;
    }
    if (q.BitLength() < 64) {
      ++s;
      continue;
    }
    std::uint64_t m = q.Bits64(0);
    BigUInt twice = rem;
    twice.ShiftLeft(1);
    const auto cmp = twice <=> divisor;
    int exponent2 = -s;
    if (cmp > 0 || (cmp == 0 && (m & 1u) != 0)) {
      if (++m == 0) {
        m = std::uint64_t{1} << 63;
        ++exponent2;
      }
    }
    return RoundTo53(m, exponent2);
  }
}

TEST(ParseRandom, ShortTextsRoundExactlyTwice) {
  const std::uint32_t seed = 20240611;
  std::mt19937_64 rng(seed);
  const int count = 4000 * kSweepScale;
  for (int i = 0; i < count; ++i) {
    const int length = static_cast<int>(rng() % 19) + 1;
    std::string digitText;
    std::uint64_t digits = 0;
    for (int k = 0; k < length; ++k) {
      const int d = static_cast<int>(rng() % 10);
      digitText.push_back(static_cast<char>('0' + d));
      digits = digits * 10 + static_cast<std::uint64_t>(d);
    }
    const int fraction = static_cast<int>(rng() % static_cast<std::uint64_t>(length + 1));
    const int scale = static_cast<int>(rng() % 55) - 27;
    const int exponent = scale + fraction;
    const bool negative = (rng() & 1u) != 0;

    std::string text(static_cast<std::size_t>(rng() % 3), ' ');
    if (negative)
      text += "-";
    else if (rng() % 4 == 0)
      text += "+";
    text += digitText.substr(0, static_cast<std::size_t>(length - fraction));
    if (fraction > 0 || rng() % 8 == 0)
      text += ",";
    text += digitText.substr(static_cast<std::size_t>(length - fraction));
    if (exponent != 0 || rng() % 8 == 0) {
      text += (rng() & 1u) ? "e" : "E";
      if (exponent < 0)
        text += "-";
      else if (rng() % 3 == 0)
        text += "+";
      text += std::string(rng() % 2, '0') + std::to_string(std::abs(exponent));
    }
    text += std::string(static_cast<std::size_t>(rng() % 3), ' ');

    double expected = DoubleRounded(digits, scale);
    if (negative)
      expected = -expected;
    double actual = 0;
    try {
      actual = gleichung::ParseCoefficient(text, testsupport::kComma);
    } catch (const gleichung::Exception &e) {
      ADD_FAILURE() << "seed " << seed << " sample " << i << " \"" << text
                    << "\": " << e.ClassName() << " " << e.Message();
      continue;
    }
    if (Bits(actual) != Bits(expected)) {
      ADD_FAILURE() << "seed " << seed << " sample " << i << " \"" << text << "\": got "
                    << Hex(Bits(actual)) << ", exact double rounding gives " << Hex(Bits(expected));
    }
  }
}

// The coefficient grammar over bytes:
//   blank* [+-]? (digit+ (sep digit*)? | sep digit*) ([eE] [+-]? digit*)? blank*
bool Grammatical(std::string_view t, std::string_view sep) {
  std::size_t i = 0;
  auto digits = [&] {
    const std::size_t start = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9')
      ++i;
    return i > start;
  };
  while (i < t.size() && t[i] == ' ')
    ++i;
  if (i < t.size() && (t[i] == '+' || t[i] == '-'))
    ++i;
  bool number = digits();
  if (t.substr(i, sep.size()) == sep) {
    i += sep.size();
    number = true;
    digits();
  }
  if (!number)
    return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
      ++i;
    digits();
  }
  while (i < t.size() && t[i] == ' ')
    ++i;
  return i == t.size();
}

void FuzzWith(const std::string &sep, std::uint32_t seed, int count) {
  const auto separator = gleichung::DecimalSeparator::FromLocaleSymbol(sep);
  const std::string tokens[] = {
      "0",    "1",        "5",    "9",        "9",  ",", ".",
      "e",    "E",        "+",    "-",        " ",  " ", std::string(1, '\0'),
      "\xFF", "\xD9\xAB", "\xD9", "\xC2\xB7", "\t", "x", sep,
      sep};
  std::mt19937 rng(seed);
  for (int i = 0; i < count; ++i) {
    std::string text;
    const int pieces = static_cast<int>(rng() % 24);
    for (int k = 0; k < pieces; ++k) {
      const auto pick = rng() % 40;
      if (pick < std::size(tokens))
        text += tokens[pick];
      else if (pick < 36)
        text.push_back(static_cast<char>('0' + rng() % 10));
      else if (pick < 39)
        text.push_back(static_cast<char>(rng() % 256));
      else
        text += std::string(rng() % 6000, static_cast<char>('0' + rng() % 10));
    }
    const bool grammatical = Grammatical(text, sep);
    try {
      const double d = gleichung::ParseCoefficient(text, separator);
      EXPECT_TRUE(grammatical) << "seed " << seed << " sample " << i << ": \"" << Visible(text)
                               << "\" gave " << d << " but breaks the syntax";
      EXPECT_FALSE(std::isnan(d) || std::isinf(d)) << "\"" << Visible(text) << "\"";
    } catch (const gleichung::EConvertError &e) {
      EXPECT_TRUE(e.Message() == testsupport::InvalidMessage(text))
          << "seed " << seed << " sample " << i << ": \"" << Visible(text) << "\"";
    } catch (const gleichung::EOverflow &) {
      EXPECT_TRUE(grammatical) << "seed " << seed << " sample " << i << ": \"" << Visible(text)
                               << "\" overflowed but breaks the syntax";
    } catch (const std::exception &e) {
      ADD_FAILURE() << "seed " << seed << " sample " << i << ": \"" << Visible(text) << "\" threw "
                    << e.what();
    }
  }
}

TEST(ParseRandom, ArbitraryBytesComma) {
  FuzzWith(",", 77, 3000 * kSweepScale);
}
TEST(ParseRandom, ArbitraryBytesArabicSeparator) {
  FuzzWith("\xD9\xAB", 78, 1500 * kSweepScale);
}

} // namespace
