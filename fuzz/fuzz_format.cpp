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
//   trailing '0', no sign without digits, exponent between -2 and 309.
#include "FuzzSupport.h"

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

  gleichung::LoadDecimalPointFrom(sep);
  auto call = [&] {
    return Outcome{gleichung::FormatRoot(value), gleichung::ToRootDigits(value)};
  };
  const Outcome outcome = fuzz::UnderEnvironment(0, input, call);
  const Outcome again = fuzz::UnderEnvironment(variant, input, call);
  fuzz::Expect(again.text == outcome.text,
               "the text depends on the caller's environment",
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
  fuzz::Expect(d.Negative == (!d.Digits.empty() && value < 0), "the sign is the value's",
               detail);
  fuzz::Expect(d.Exponent >= -2 && d.Exponent <= 309, "exponent between -2 and 309", detail);
  fuzz::Expect((d.Exponent > 10) == (outcome.text.find('E') != std::string::npos),
               "scientific notation exactly from 10^10 on", detail);
  return 0;
}
