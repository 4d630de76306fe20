// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// FormatRoot against exact decimal rounding, half away from zero, for random
// doubles of the whole range. The two agree for every value whose
// exact expansion is not within one unit of the 18th significant digit of a
// rounding half; the others are skipped (and counted).
#include "ExactDecimal.h"
#include "RootTextRules.h"
#include "TestSupport.h"

#include "gleichung/DecimalPoint.h"
#include "gleichung/FormatRoot.h"
#include "gleichung/FormatTraits.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>
#include <string>

#ifndef GLEICHUNG_SWEEP_SCALE
#define GLEICHUNG_SWEEP_SCALE 1
#endif

namespace {

using testsupport::Hex;

constexpr int kSweepScale = GLEICHUNG_SWEEP_SCALE;

struct Expected {
  bool Skip = false;
  std::string Text;
};

// Rounds the exact expansion at min(two decimals, ten significant digits),
// half away from zero, and writes it in the notation of root texts.
Expected ExactRootText(double value, const std::string &sep) {
  const exact::Decimal x = exact::ExactDecimal(value);
  Expected out;
  if (x.Digits.empty()) {
    out.Text = "0" + sep + "00";
    return out;
  }
  int e = x.Exponent;
  int n = std::min(e + 2, 10); // digits kept
  if (n < 0) {
    out.Text = "0" + sep + "00";
    return out;
  }
  auto digitAt = [&x](int i) { // 1-based; '0' past the end
    return i >= 1 && i <= static_cast<int>(x.Digits.size())
               ? x.Digits[static_cast<std::size_t>(i - 1)]
               : '0';
  };
  // Distance from the half, in units of the 18th significant digit: the digits
  // n+1..18 against 5 followed by zeros.
  bool nearHalf = true;
  {
    long long rest = 0, half = 5;
    for (int i = n + 1; i <= 18; ++i)
      rest = rest * 10 + (digitAt(i) - '0');
    for (int i = n + 2; i <= 18; ++i)
      half *= 10;
    nearHalf = std::llabs(rest - half) <= 1;
  }
  out.Skip = nearHalf;

  std::string kept;
  for (int i = 1; i <= n; ++i)
    kept.push_back(digitAt(i));
  if (digitAt(n + 1) >= '5') {
    int i = n - 1;
    while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9')
      kept[static_cast<std::size_t>(i--)] = '0';
    if (i >= 0)
      ++kept[static_cast<std::size_t>(i)];
    else {
      kept.insert(kept.begin(), '1');
      ++e;
    }
  }
  while (!kept.empty() && kept.back() == '0')
    kept.pop_back();
  if (kept.empty()) {
    out.Text = "0" + sep + "00";
    return out;
  }
  const std::string minus = x.Negative ? "-" : "";
  if (e > 10) {
    out.Text = minus + kept.substr(0, 1) + (kept.size() > 1 ? sep + kept.substr(1) : "") + "E" +
               std::to_string(e - 1);
    return out;
  }
  // Fixed: the rounded value in hundredths is kept · 10^(e + 2 − |kept|) < 10^12.
  unsigned long long hundredths = 0;
  for (char c : kept)
    hundredths = hundredths * 10 + static_cast<unsigned>(c - '0');
  for (int i = static_cast<int>(kept.size()); i < e + 2; ++i)
    hundredths *= 10;
  const unsigned long long fraction = hundredths % 100;
  out.Text = minus + std::to_string(hundredths / 100) + sep + (fraction < 10 ? "0" : "") +
             std::to_string(fraction);
  return out;
}

double RandomDouble(std::mt19937_64 &rng, int family) {
  const double sign = (rng() & 1u) ? -1.0 : 1.0;
  switch (family) {
  case 0: { // any bit pattern but infinities and NaN
    using gleichung::DoubleFormat;
    std::uint64_t bits;
    do
      bits = rng();
    while (DoubleFormat::ExponentField(bits) == DoubleFormat::kExponentMask);
    return std::bit_cast<double>(bits);
  }
  case 1: // fixed notation and its borders: 2^-12 .. 2^37
    return sign * std::ldexp(static_cast<double>(rng() >> 11), static_cast<int>(rng() % 50) - 65);
  case 2: // subnormals
    return sign * std::bit_cast<double>(rng() & gleichung::DoubleFormat::kFractionMask);
  case 3: // decimal-looking values: k/1000, many near halves
    return sign * static_cast<double>(rng() % 100000000000000ull) / 1000.0;
  default: // scientific notation, 10^10 .. 10^308
    return sign * std::ldexp(static_cast<double>(rng() >> 11), static_cast<int>(rng() % 990) - 20);
  }
}

void Sweep(const std::string &sep, std::uint64_t seed, int perFamily) {
  const auto separator = gleichung::DecimalSeparator::FromLocaleSymbol(sep);
  std::mt19937_64 rng(seed);
  int skipped = 0, failures = 0;
  for (int family = 0; family < 5; ++family) {
    for (int i = 0; i < perFamily && failures < 20; ++i) {
      const double v = RandomDouble(rng, family);
      const std::string text = gleichung::FormatRoot(v, separator);
      const char *broken = testsupport::BrokenRootTextRule(v, text, sep);
      EXPECT_EQ(broken, nullptr) << broken << ": \"" << text << "\" for " << v;
      const Expected want = ExactRootText(v, sep);
      if (want.Skip) {
        ++skipped;
        continue;
      }
      if (text != want.Text) {
        ++failures;
        ADD_FAILURE() << "seed " << seed << " family " << family << " sample " << i << ": "
                      << Hex(std::bit_cast<std::uint64_t>(v)) << " (" << v << ") gave \"" << text
                      << "\", exact rounding gives \"" << want.Text << "\"";
      }
    }
  }
  ::testing::Test::RecordProperty("skipped", skipped);
  // Values that close to a half are rare; skipping many would hide failures.
  EXPECT_LT(skipped, perFamily / 20) << "seed " << seed;
}

// Exact halves whose 18-digit form is exact (odd multiples of 1/8, and integers
// ending in 5 at the eleventh digit) must go away from zero: no skipping.
TEST(FormatRootRandom, ExactHalvesGoAwayFromZero) {
  std::mt19937_64 rng(99);
  for (int i = 0; i < 2000 * kSweepScale; ++i) {
    const double sign = (rng() & 1u) ? -1.0 : 1.0;
    const double eighth = sign * static_cast<double>(2 * (rng() % 4000000000ull) + 1) / 8.0;
    const double tens =
        sign * static_cast<double>((rng() % 9000000000ull + 1000000000ull) * 10 + 5);
    for (double v : {eighth, tens}) {
      const exact::Decimal x = exact::ExactDecimal(v);
      ASSERT_LE(x.Digits.size(), 18u);
      std::string want = ExactRootText(v, ".").Text;
      EXPECT_EQ(gleichung::FormatRoot(v, testsupport::kPoint), want)
          << "seed 99 sample " << i << " value " << v;
    }
  }
}

// The rules the sweeps hold every text to catch what they are meant to.
TEST(FormatRootRandom, TheRulesOfARootTextCatchMalformedTexts) {
  struct Row {
    double Value;
    const char *Text;
    const char *Broken; // nullptr: well formed
  };
  const Row rows[] = {
      {0.0, "0,00", nullptr},
      {-1.5e308, "-1,5E308", nullptr},
      {1e10, "1E10", nullptr},
      {1.5, "1,5", "fixed: exactly two decimals"},
      {1.0, "01,00", "fixed: no leading zero"},
      {1e10, "10000000000,00", "fixed: one to ten integer digits"},
      {1.0, "1.00", "fixed: the separator follows"},
      {1e10, "1,0E10", "scientific: no trailing zero"},
      {1e5, "1E5", "scientific: bare exponent of two or three digits"},
      {1e9, "1E09", "scientific: bare exponent of two or three digits"},
      {1e9, "1E9", "scientific: bare exponent of two or three digits"},
      {1e10, "0,1E11", "scientific: first digit 1-9"},
      {2.0, "-2,00", "a minus sign only for a negative value"},
      {-0.001, "-0,00", "no minus sign before a zero"},
      {-2.0, "2,00", "a negative value shown non-zero has its sign"},
      {std::nan(""), "nan", "NaN is written NAN"},
  };
  for (const Row &row : rows) {
    const char *broken = testsupport::BrokenRootTextRule(row.Value, row.Text, ",");
    EXPECT_STREQ(broken, row.Broken) << row.Text;
  }
}

TEST(FormatRootRandom, MatchesExactRoundingPoint) {
  Sweep(".", 1234567, 4000 * kSweepScale);
}
TEST(FormatRootRandom, MatchesExactRoundingComma) {
  Sweep(",", 7654321, 1000 * kSweepScale);
}

} // namespace
