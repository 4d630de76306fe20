// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The decimal exponent of the 18-digit form is first estimated from the
// binary exponent alone. At both ends of every binade of doubles the digits
// must start with a non-zero digit and carry the true decimal exponent, so
// an estimate that is off where nothing corrects it shows here.
#include "ExactDecimal.h"

#include "gleichung/FormatRoot.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

namespace {

// Below 2^-20 every value rounds to 0.00: no digits to check but their absence.
constexpr int kSmallestShownBinade = -20;

void ExpectTrueExponent(double value) {
  SCOPED_TRACE(testing::Message() << std::hexfloat << value);
  const gleichung::TRootDigits root = gleichung::ToRootDigits(value);
  if (std::ilogb(value) < kSmallestShownBinade) {
    EXPECT_EQ(root.Digits, "");
    return;
  }
  const exact::Decimal exact = exact::ExactDecimal(value);
  if (root.Digits.empty()) {
    // 0.00: only a value below 0.005, whose exact exponent is -2 or lower.
    EXPECT_LE(exact.Exponent, -2);
    return;
  }
  EXPECT_NE(root.Digits[0], '0');
  // Rounding may carry up to the next power of ten: 9.995 shows as 10.00,
  // 0.0078 as 0.01.
  if (root.Digits == "1" && root.Exponent == exact.Exponent + 1)
    return;
  EXPECT_EQ(root.Exponent, exact.Exponent);
}

TEST(ToRootDigits, TrueDecimalExponentAtBothEndsOfEveryBinade) {
  for (int e = -1074; e <= 1023; ++e) {
    ExpectTrueExponent(std::ldexp(1.0, e));
    ExpectTrueExponent(e == 1023 ? DBL_MAX : std::nextafter(std::ldexp(1.0, e + 1), 0.0));
  }
}

} // namespace
