// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// FormatRoot and ToRootDigits on any 64-bit pattern: every finite double,
// both infinities and every NaN. The first input byte picks the separator
// and the caller's floating-point environment, the next eight are the value.
//
// Invariants:
// - the environment is unchanged afterwards and the text does not depend on it;
// - the text has the characters, shape and length of a root text, carries no
//   minus before a zero, and shows the value rounded to two decimals or to
//   ten significant digits;
// - the digit record agrees with the text: at most ten digits, none
//   trailing '0', no sign without digits, exponent between -2 and 309;
// - a value that is an exact half at the shown precision (its exact decimal
//   expansion ends in a '5' just after the second decimal or the tenth
//   significant digit) is rounded away from zero, in the record and the text;
// - a record without digits has the exponent its contract gives: -2 from
//   10^-3 on, 0 for a zero and below.
#include "FuzzSupport.h"

#include "ExactDecimal.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

const char *const kSeparators[] = {".", ",", "\xD9\xAB"};

struct Outcome {
  std::string text;
  gleichung::TRootDigits digits;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size < 9)
    return 0;
  const std::string sep = kSeparators[data[0] % 3];
  const int variant = (data[0] / 3) % fuzz::kCallerEnvironmentCount;
  std::uint64_t bits;
  std::memcpy(&bits, data + 1, sizeof bits);
  const double value = std::bit_cast<double>(bits);
  const std::string input = fuzz::Hex(data, 9);

  const auto separator = gleichung::DecimalSeparator::FromLocaleSymbol(sep);
  auto call = [&] {
    return Outcome{gleichung::FormatRoot(value, separator), gleichung::ToRootDigits(value)};
  };
  const Outcome outcome = fuzz::UnderEnvironment(0, input, call);
  const Outcome again = fuzz::UnderEnvironment(variant, input, call);
  fuzz::Expect(again.text == outcome.text, "the text depends on the caller's environment",
               outcome.text + " vs " + again.text + "; input " + input);

  fuzz::CheckRootText(value, outcome.text, sep);

  const gleichung::TRootDigits &d = outcome.digits;
  const std::string detail = "digits \"" + d.Digits + "\" E " + std::to_string(d.Exponent) +
                             (d.Negative ? " negative" : "") + ", text " + outcome.text +
                             "; input " + input;
  if (!std::isfinite(value)) {
    fuzz::Expect(d.Digits.empty() && !d.Negative, "no digits for a non-finite value", detail);
    return 0;
  }
  fuzz::Expect(d.Digits.size() <= 10, "at most ten digits", detail);
  for (char c : d.Digits)
    fuzz::Expect(fuzz::IsDigit(c), "digits are '0'..'9'", detail);
  fuzz::Expect(d.Digits.empty() || (d.Digits.back() != '0' && d.Digits.front() != '0'),
               "no leading or trailing '0'", detail);
  fuzz::Expect(!d.Digits.empty() || !d.Negative, "no sign without digits", detail);
  fuzz::Expect(d.Negative == (!d.Digits.empty() && value < 0), "the sign is the value's", detail);
  fuzz::Expect(d.Exponent >= -2 && d.Exponent <= 309, "exponent between -2 and 309", detail);
  fuzz::Expect((d.Exponent > 10) == (outcome.text.find('E') != std::string::npos),
               "scientific notation exactly from 10^10 on", detail);

  // |value| = 0.Digits × 10^Exponent exactly.
  const exact::Decimal ex = exact::ExactDecimal(value);
  if (d.Digits.empty())
    fuzz::Expect(d.Exponent == (!ex.Digits.empty() && ex.Exponent >= -2 ? -2 : 0),
                 "no digits: exponent -2 from 10^-3 on, else 0", detail);

  // The last place shown: the second decimal, or the tenth significant digit.
  const int shown = std::min(ex.Exponent + gleichung::RootDecimals, gleichung::RootPrecision);
  if (shown >= 0 && ex.Digits.size() == static_cast<std::size_t>(shown) + 1 &&
      ex.Digits.back() == '5') {
    // An exact half: one unit is added to the last place shown, with carry.
    std::string up = ex.Digits.substr(0, static_cast<std::size_t>(shown));
    int exponent = ex.Exponent;
    while (!up.empty() && up.back() == '9')
      up.pop_back();
    if (up.empty()) {
      up = "1";
      ++exponent;
    } else {
      ++up.back();
    }
    fuzz::Expect(d.Digits == up && d.Exponent == exponent && d.Negative == (value < 0),
                 "an exact half is rounded away from zero",
                 "expected \"" + up + "\" E " + std::to_string(exponent) + "; " + detail);
    fuzz::Expect(std::fabs(fuzz::ShownValue(outcome.text, sep)) > std::fabs(value),
                 "the text of an exact half is rounded away from zero", detail);
  }
  return 0;
}
