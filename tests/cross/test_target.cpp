// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// A build for another CPU: the backend it chose, the byte order and locale
// it really runs with, and the fields of doubles and extended values against
// encodings written out by hand. The values are chosen with a different byte
// in every position, so code that took a double apart as bytes in one fixed
// order, or moved the 80-bit encoding as bytes, fails on the other order.
#include "gleichung/DecimalPoint.h"
#include "gleichung/Extended.h"
#include "gleichung/FormatRoot.h"
#include "gleichung/ParseCoefficient.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <langinfo.h>
#include <locale.h>
#include <string>

namespace {

using gleichung::Extended;

std::string Hex(std::uint64_t v) {
  char text[24];
  std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(v));
  return text;
}

TEST(Target, ChoseTheBackendItWasBuiltFor) {
#ifdef GLEICHUNG_EXPECT_NATIVE_EXTENDED
  EXPECT_EQ(GLEICHUNG_NATIVE_EXTENDED, GLEICHUNG_EXPECT_NATIVE_EXTENDED)
      << "long double has " << LDBL_MANT_DIG << " significand bits and " << sizeof(long double)
      << " bytes; the build expected the "
      << (GLEICHUNG_EXPECT_NATIVE_EXTENDED ? "x87" : "software") << " backend";
#else
  // A native build of the core alone, by hand: nothing says which backend it should have.
  GTEST_SKIP() << "this build names no backend it expects (a toolchain file of cmake/toolchains "
                  "or GLEICHUNG_SOFT_EXTENDED does)";
#endif
}

TEST(Target, RunsWithTheByteOrderItWasBuiltFor) {
  volatile std::uint32_t word = 0x01020304;
  const std::uint32_t copy = word;
  unsigned char bytes[4];
  std::memcpy(bytes, &copy, sizeof bytes);
  const bool bigEndian = bytes[0] == 0x01;
  EXPECT_TRUE(bigEndian || bytes[0] == 0x04) << "mixed byte order";
  EXPECT_EQ(bigEndian, std::endian::native == std::endian::big);
#ifdef GLEICHUNG_EXPECT_BIG_ENDIAN
  EXPECT_EQ(bigEndian, GLEICHUNG_EXPECT_BIG_ENDIAN == 1);
#endif
}

// The separator tests skip when the German locale is missing; on a target
// build that would hide them, so its absence is a failure here.
TEST(Target, GermanLocaleIsInstalledForTheTarget) {
  locale_t german = newlocale(LC_ALL_MASK, "de_DE.UTF-8", static_cast<locale_t>(nullptr));
  ASSERT_NE(german, static_cast<locale_t>(nullptr))
      << "de_DE.UTF-8 cannot be loaded by this target's C library (LOCPATH, locale files of the "
         "target's byte order)";
  EXPECT_STREQ(nl_langinfo_l(RADIXCHAR, german), ",");
  freelocale(german);
}

struct Encoding {
  double Value;
  std::uint64_t Bits;         // the double's encoding
  std::uint16_t SignExponent; // the extended encoding of the same value
  std::uint64_t Significand;
};

// Each extended encoding worked out by hand: exponent rebiased by
// 16383 - 1023, significand = integer bit | fraction << 11 (a subnormal
// double normalised).
constexpr Encoding kEncodings[] = {
    {1.0, 0x3FF0000000000000, 0x3FFF, 0x8000000000000000},
    {-2.5, 0xC004000000000000, 0xC000, 0xA000000000000000},
    {0.1, 0x3FB999999999999A, 0x3FFB, 0xCCCCCCCCCCCCD000},
    {-0.0, 0x8000000000000000, 0x8000, 0x0000000000000000},
    {0x1.3456789abcdefp-1005, 0x0123456789ABCDEF, 0x3C12, 0x9A2B3C4D5E6F7800},
    {-0x1.edcba98765432p+1000, 0xFE7EDCBA98765432, 0xC3E7, 0xF6E5D4C3B2A19000},
    {DBL_MAX, 0x7FEFFFFFFFFFFFFF, 0x43FE, 0xFFFFFFFFFFFFF800},
    {0x1p-1074, 0x0000000000000001, 0x3BCD, 0x8000000000000000},
    {0x0.123456789abcdp-1022, 0x000123456789ABCD, 0x3BFD, 0x91A2B3C4D5E68000},
};

// The double in memory, byte by byte, as this target lays it out.
TEST(ByteOrder, DoublesInMemory) {
  for (const auto &e : kEncodings) {
    SCOPED_TRACE(Hex(e.Bits));
    EXPECT_EQ(Hex(std::bit_cast<std::uint64_t>(e.Value)), Hex(e.Bits));
    unsigned char bytes[8];
    std::memcpy(bytes, &e.Value, sizeof bytes);
    for (int i = 0; i < 8; ++i) {
      const int shift = std::endian::native == std::endian::big ? 56 - 8 * i : 8 * i;
      EXPECT_EQ(bytes[i], static_cast<unsigned char>(e.Bits >> shift)) << "byte " << i;
    }
  }
}

// Widening takes the double apart, storing puts one together: both by the
// fields, whatever the byte order.
TEST(ByteOrder, WidenAndStoreUseTheFields) {
  for (const auto &e : kEncodings) {
    SCOPED_TRACE(Hex(e.Bits));
    const Extended wide = Extended::Widen(e.Value);
    EXPECT_EQ(wide.SignExponent(), e.SignExponent);
    EXPECT_EQ(Hex(wide.Significand()), Hex(e.Significand));
    const Extended built = Extended::FromBits(e.SignExponent, e.Significand);
    EXPECT_TRUE(built == wide || e.Value == 0.0);
    EXPECT_EQ(Hex(std::bit_cast<std::uint64_t>(gleichung::Store(built))), Hex(e.Bits));
  }
}

// Reading and writing a number go through the fields as well: the exponent
// read from the double's encoding picks the power of ten.
TEST(ByteOrder, ParseAndFormatRoundTrip) {
  constexpr gleichung::DecimalSeparator point;
  struct Row {
    const char *Text;
    double Value; // as the compiler reads the same literal
    const char *Formatted;
  };
  const Row rows[] = {
      {"1", 1.0, "1.00"},
      {"-2.5", -2.5, "-2.50"},
      {"0.1", 0.1, "0.10"},
      {"12345678901", 12345678901.0, "1.23456789E10"},
      {"-1.5e300", -1.5e300, "-1.5E300"},
      {"1.7976931348623157e308", DBL_MAX, "1.797693135E308"},
      {"2.2250738585072014e-308", DBL_MIN, "0.00"},
      {"4.9e-324", 0x1p-1074, "0.00"},
  };
  for (const auto &r : rows) {
    SCOPED_TRACE(r.Text);
    const double d = gleichung::ParseCoefficient(r.Text, point);
    EXPECT_EQ(Hex(std::bit_cast<std::uint64_t>(d)), Hex(std::bit_cast<std::uint64_t>(r.Value)));
    EXPECT_EQ(gleichung::FormatRoot(d, point), r.Formatted);
  }
}

} // namespace
