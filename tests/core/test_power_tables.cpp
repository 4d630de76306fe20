// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The power-of-ten tables: every entry is proved to be the extended value
// nearest to its exact power of ten by integer arithmetic (not by restating a
// literal). The entry's encoding is read from memory; the expected encoding is
// 10^n as a big integer rounded to 64 significant bits, ties to even.
#include "ExactDecimal.h"
#include "TestSupport.h"

#include "gleichung/PowersOfTen.h"

#include <gtest/gtest.h>

#include <bit>

namespace {

using gleichung::powers_of_ten_detail::High;
using gleichung::powers_of_ten_detail::Low;
using gleichung::powers_of_ten_detail::Middle;
using testsupport::Hex;

void ExpectNearest(const gleichung::Extended &entry, unsigned power) {
  SCOPED_TRACE("10^" + std::to_string(power));
  const exact::BigUInt exactPower = exact::BigUInt::Power(10, power);
  const exact::Rounded64 want = exact::RoundTo64Bits(exactPower);
  exact::X87Bits got{entry.Significand(), entry.SignExponent()};
#if GLEICHUNG_NATIVE_EXTENDED
  // Where the entry is a long double, read its encoding from memory as well.
  const exact::X87Bits memory = exact::RawBits(std::bit_cast<long double>(entry));
  EXPECT_EQ(Hex(memory.Significand), Hex(got.Significand));
  EXPECT_EQ(memory.SignExponent, got.SignExponent);
#endif
  EXPECT_EQ(got.SignExponent & 0x8000, 0) << "negative";
  EXPECT_EQ((got.SignExponent & 0x7FFF) - 16383, want.Exponent);
  EXPECT_EQ(Hex(got.Significand), Hex(want.Significand));
  if (power <= 27) {
    // 5^27 < 2^64: exact, nothing was rounded away.
    exact::BigUInt back(want.Significand);
    const int shift = want.Exponent - 63;
    if (shift >= 0)
      back.ShiftLeft(static_cast<unsigned>(shift));
    else
      for (int i = 0; i < -shift; ++i)
        back.DivSmall(2);
    EXPECT_TRUE(back == exactPower) << "10^" << power << " must be exact";
  }
}

TEST(PowerTables, LowIsTenToTheK) {
  for (unsigned k = 0; k < Low.size(); ++k)
    ExpectNearest(Low[k], k);
}

TEST(PowerTables, MiddleIsTenToThe32K) {
  EXPECT_TRUE(Middle[0] == gleichung::Extended::Widen(1.0));
  for (unsigned k = 1; k < Middle.size(); ++k)
    ExpectNearest(Middle[k], 32 * k);
}

TEST(PowerTables, HighIsTenToThe512K) {
  EXPECT_TRUE(High[0] == gleichung::Extended::Widen(1.0));
  for (unsigned k = 1; k < High.size(); ++k)
    ExpectNearest(High[k], 512 * k);
}

// The check itself: a rounding that goes the wrong way is caught.
TEST(PowerTables, CheckerRoundsTiesToEven) {
  // (2^63 + 1)·2 + 1 has 65 bits; the dropped bit is exactly a half.
  exact::BigUInt tieOdd((std::uint64_t{1} << 63) | 1u);
  tieOdd.ShiftLeft(1);
  tieOdd.AddSmall(1); // significand ...1, dropped bit 1, nothing below: a tie, rounds up to even
  auto r = exact::RoundTo64Bits(tieOdd);
  EXPECT_EQ(r.Significand, (std::uint64_t{1} << 63) + 2);
  exact::BigUInt tieEven(std::uint64_t{1} << 63);
  tieEven.ShiftLeft(1);
  tieEven.AddSmall(1); // significand even, a tie: stays
  r = exact::RoundTo64Bits(tieEven);
  EXPECT_EQ(r.Significand, std::uint64_t{1} << 63);
  EXPECT_EQ(r.Exponent, 64);
}

} // namespace
