// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The decimal separator: DecimalSeparator::OfUserLocale reads the user's
// numeric locale from the environment, FromLocaleSymbol applies the
// one-character rule. The tests set the locale variables explicitly because
// the separator is what they are about, and restore them afterwards.
#include "gleichung/DecimalPoint.h"
#include "gleichung/FormatRoot.h"
#include "gleichung/ParseCoefficient.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace {

using gleichung::DecimalSeparator;

// The separator of the user's locale as the environment names it now.
std::string UserSeparator() {
  const DecimalSeparator separator = DecimalSeparator::OfUserLocale();
  return std::string(separator.Text());
}

constexpr const char *kVariables[] = {"LC_ALL", "LC_NUMERIC", "LANG"};

class LocaleEnvironment : public ::testing::Test {
protected:
  void SetUp() override {
    for (std::size_t i = 0; i < std::size(kVariables); ++i) {
      const char *v = std::getenv(kVariables[i]);
      saved_[i] = v ? std::optional<std::string>(v) : std::nullopt;
    }
  }
  void TearDown() override {
    for (std::size_t i = 0; i < std::size(kVariables); ++i) {
      if (saved_[i])
        setenv(kVariables[i], saved_[i]->c_str(), 1);
      else
        unsetenv(kVariables[i]);
    }
  }
  // Sets exactly these variables, the others unset.
  static void Set(const char *lcAll, const char *lcNumeric, const char *lang) {
    const char *values[] = {lcAll, lcNumeric, lang};
    for (std::size_t i = 0; i < std::size(kVariables); ++i) {
      if (values[i])
        setenv(kVariables[i], values[i], 1);
      else
        unsetenv(kVariables[i]);
    }
  }
  static bool GermanLocaleInstalled() {
    locale_t l = newlocale(LC_ALL_MASK, "de_DE.UTF-8", static_cast<locale_t>(nullptr));
    if (l == static_cast<locale_t>(nullptr))
      return false;
    freelocale(l);
    return true;
  }

private:
  std::optional<std::string> saved_[std::size(kVariables)];
};

#define REQUIRE_GERMAN_LOCALE()                                                                    \
  if (!GermanLocaleInstalled())                                                                    \
  GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed (newlocale failed); `make test` "       \
                  "generates it with locale-gen"

TEST_F(LocaleEnvironment, GermanFromLcAll) {
  REQUIRE_GERMAN_LOCALE();
  Set("de_DE.UTF-8", nullptr, nullptr);
  const DecimalSeparator separator = DecimalSeparator::OfUserLocale();
  EXPECT_EQ(separator.Text(), ",");
  // Both directions take it.
  EXPECT_EQ(gleichung::FormatRoot(-2.5, separator), "-2,50");
  EXPECT_EQ(gleichung::ParseCoefficient("2,25", separator), 2.25);
}

TEST_F(LocaleEnvironment, GermanFromLcNumericOrLang) {
  REQUIRE_GERMAN_LOCALE();
  Set(nullptr, "de_DE.UTF-8", "C");
  EXPECT_EQ(UserSeparator(), ",");
  Set(nullptr, nullptr, "de_DE.UTF-8");
  EXPECT_EQ(UserSeparator(), ",");
}

TEST_F(LocaleEnvironment, LcAllWins) {
  REQUIRE_GERMAN_LOCALE();
  Set("C", "de_DE.UTF-8", "de_DE.UTF-8");
  EXPECT_EQ(UserSeparator(), ".");
}

TEST_F(LocaleEnvironment, PointFromCAndPosix) {
  for (const char *name : {"C", "POSIX", "C.UTF-8"}) {
    SCOPED_TRACE(name);
    Set(name, nullptr, nullptr);
    EXPECT_EQ(UserSeparator(), ".");
  }
}

TEST_F(LocaleEnvironment, UnknownLocaleGivesPoint) {
  Set("xx_YY.NOPE", nullptr, nullptr);
  EXPECT_EQ(UserSeparator(), ".");
}

TEST(DecimalSeparatorFromLocaleSymbol, OneCharacterRule) {
  struct Row {
    const char *Symbol;
    const char *Separator;
  };
  const Row rows[] = {
      {",", ","},
      {".", "."},
      {"", "."},                                // none
      {",,", "."},                              // two characters
      {"\xD9\xAB", "\xD9\xAB"},                 // U+066B: one character, two bytes
      {"\xC2\xB7", "\xC2\xB7"},                 // U+00B7
      {"\xE2\x80\xA4", "\xE2\x80\xA4"},         // U+2024 ONE DOT LEADER: three bytes
      {"\xF0\x9D\x9F\x8E", "\xF0\x9D\x9F\x8E"}, // U+1D7CE: four bytes
      {"\xD9\xAB\xD9\xAB", "."},                // two characters of two bytes
      {",.", "."},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(testing::Message() << "symbol of " << std::string(row.Symbol).size() << " bytes");
    const DecimalSeparator separator = DecimalSeparator::FromLocaleSymbol(row.Symbol);
    EXPECT_EQ(separator.Text(), row.Separator);
  }
}

// One character means one well-formed UTF-8 sequence: the shortest form of
// a code point up to U+10FFFF that is no surrogate. Anything else gives ".".
TEST(DecimalSeparatorFromLocaleSymbol, OnlyWellFormedUtf8) {
  struct Row {
    const char *Name;
    std::string_view Symbol;
    bool Taken;
  };
  using namespace std::string_view_literals;
  const Row rows[] = {
      // Overlong forms: a shorter sequence holds the same code point.
      {"C0 AE: '.' in two bytes", "\xC0\xAE"sv, false},
      {"C1 BF: U+007F in two bytes", "\xC1\xBF"sv, false},
      {"E0 80 80: U+0000 in three bytes", "\xE0\x80\x80"sv, false},
      {"E0 9F BF: U+07FF in three bytes", "\xE0\x9F\xBF"sv, false},
      {"E0 A0 80: U+0800, the first of three bytes", "\xE0\xA0\x80"sv, true},
      {"F0 80 80 80: U+0000 in four bytes", "\xF0\x80\x80\x80"sv, false},
      {"F0 8F BF BF: U+FFFF in four bytes", "\xF0\x8F\xBF\xBF"sv, false},
      {"F0 90 80 80: U+10000, the first of four bytes", "\xF0\x90\x80\x80"sv, true},
      // Surrogates, which UTF-8 never carries.
      {"ED 9F BF: U+D7FF, below the surrogates", "\xED\x9F\xBF"sv, true},
      {"ED A0 80: U+D800", "\xED\xA0\x80"sv, false},
      {"ED BF BF: U+DFFF", "\xED\xBF\xBF"sv, false},
      {"EE 80 80: U+E000, above the surrogates", "\xEE\x80\x80"sv, true},
      // Past the last code point.
      {"F4 8F BF BF: U+10FFFF", "\xF4\x8F\xBF\xBF"sv, true},
      {"F4 90 80 80: U+110000", "\xF4\x90\x80\x80"sv, false},
      {"F5 80 80 80: U+140000", "\xF5\x80\x80\x80"sv, false},
      {"FF", "\xFF"sv, false},
      // Cut short, or no lead byte.
      {"E2 80: three-byte lead with one continuation", "\xE2\x80"sv, false},
      {"80: a continuation alone", "\x80"sv, false},
      {"E2 2C 80: a comma where a continuation belongs", "\xE2\x2C\x80"sv, false},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.Name);
    const DecimalSeparator separator = DecimalSeparator::FromLocaleSymbol(row.Symbol);
    EXPECT_EQ(separator.Text(), row.Taken ? row.Symbol : "."sv);
  }
}

// The text is a view into the separator, so a temporary separator has none
// to give: `FromLocaleSymbol(",").Text()` would dangle once the statement ends.
// Written out by hand: clang-format 14 and 19 disagree on how to wrap a requires-expression.
// clang-format off
template <class Separator>
concept HasText = requires(Separator &separator) { separator.Text(); };
template <class Separator>
concept TemporaryHasText = requires(Separator &&separator) { std::move(separator).Text(); };
// clang-format on

TEST(DecimalSeparatorText, OnlyOfASeparatorThatOutlivesIt) {
  EXPECT_TRUE(HasText<DecimalSeparator>);
  EXPECT_TRUE(HasText<const DecimalSeparator>);
  EXPECT_FALSE(TemporaryHasText<DecimalSeparator>);
  EXPECT_FALSE(TemporaryHasText<const DecimalSeparator>);
}

} // namespace
