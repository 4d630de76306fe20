// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// SolveQuadratic: the six outcomes, roots bit for bit, signed zeros, the
// precision rules of the extended evaluation and the overflows.
//
// The roots below that are not obvious were derived by evaluating the
// solver's steps by hand on the x87 unit (each expression in long double,
// each named value stored as double), apart from this library. The golden
// ratio can be checked on paper: φ = 0x1.9E3779B97F4A7C15F…, and the bits
// below the last place of a double (…C15F… for φ, …82BE… for 1/φ) are
// far from a half, so rounding to 64 and then to 53 bits gives the nearest
// double.
#include "TestSupport.h"

#include "gleichung/DecimalPoint.h"
#include "gleichung/Exceptions.h"
#include "gleichung/FormatRoot.h"
#include "gleichung/SolveQuadratic.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <random>
#include <string>

namespace {

using gleichung::SolveQuadratic;
using gleichung::TSolveKind;
using testsupport::Bits;
using testsupport::Hex;

const char *KindName(TSolveKind k) {
  switch (k) {
  case TSolveKind::skTwoRoots:
    return "skTwoRoots";
  case TSolveKind::skDoubleRoot:
    return "skDoubleRoot";
  case TSolveKind::skNoRealRoot:
    return "skNoRealRoot";
  case TSolveKind::skLinear:
    return "skLinear";
  case TSolveKind::skNoSolution:
    return "skNoSolution";
  case TSolveKind::skEveryX:
    return "skEveryX";
  }
  return "?";
}

double D(std::uint64_t bits) {
  return std::bit_cast<double>(bits);
}

struct Case {
  const char *Name;
  double A, B, C;
  TSolveKind Kind;
  double X1 = 0, X2 = 0; // compared by bit pattern where the kind defines them
};

void Check(const Case &c) {
  SCOPED_TRACE(c.Name);
  gleichung::TSolveResult r;
  try {
    r = SolveQuadratic(c.A, c.B, c.C);
  } catch (const gleichung::Exception &e) {
    ADD_FAILURE() << e.ClassName() << ": " << e.Message();
    return;
  }
  ASSERT_STREQ(KindName(r.Kind), KindName(c.Kind));
  const bool hasX1 = c.Kind == TSolveKind::skTwoRoots || c.Kind == TSolveKind::skDoubleRoot ||
                     c.Kind == TSolveKind::skLinear;
  if (hasX1) {
    EXPECT_EQ(Hex(Bits(r.X1)), Hex(Bits(c.X1))) << "X1 = " << r.X1;
  }
  if (c.Kind == TSolveKind::skTwoRoots) {
    EXPECT_EQ(Hex(Bits(r.X2)), Hex(Bits(c.X2))) << "X2 = " << r.X2;
  }
}

TEST(SolveQuadratic, Outcomes) {
  const Case cases[] = {
      {"1,-3,2", 1, -3, 2, TSolveKind::skTwoRoots, 2.0, 1.0},
      {"2,-4,-6", 2, -4, -6, TSolveKind::skTwoRoots, 3.0, -1.0},
      {"1,2,1", 1, 2, 1, TSolveKind::skDoubleRoot, -1.0},
      {"3,6,3", 3, 6, 3, TSolveKind::skDoubleRoot, -1.0},
      {"1,-7,12.25", 1, -7, 12.25, TSolveKind::skDoubleRoot, 3.5},
      {"1,0,1", 1, 0, 1, TSolveKind::skNoRealRoot},
      {"0,2,-4", 0, 2, -4, TSolveKind::skLinear, 2.0},
      {"0,0,5", 0, 0, 5, TSolveKind::skNoSolution},
      {"0,0,0", 0, 0, 0, TSolveKind::skEveryX},
      {"0,0,-0", 0, 0, -0.0, TSolveKind::skEveryX},
      {"-0,0,0", -0.0, -0.0, 0, TSolveKind::skEveryX},
      {"a=-0 is linear: -0,2,-4", -0.0, 2, -4, TSolveKind::skLinear, 2.0},
      {"a=-0 with b=0: -0,0,7", -0.0, 0, 7, TSolveKind::skNoSolution},
      // Golden ratio: (√5 − 1)/2 and −(√5 + 1)/2.
      {"1,1,-1", 1, 1, -1, TSolveKind::skTwoRoots, D(0x3FE3C6EF372FE950), D(0xBFF9E3779B97F4A8)},
      // p = 7.000000000000001, q = 10.000000000000002: the stored values carry the error.
      {"0.1,0.7,1", 0.1, 0.7, 1.0, TSolveKind::skTwoRoots, D(0xC000000000000001),
       D(0xC013FFFFFFFFFFFE)},
  };
  for (const auto &c : cases)
    Check(c);
}

TEST(SolveQuadratic, SignedZeros) {
  const Case cases[] = {
      {"1,0,0: (-p)/2 = -0", 1, 0, 0, TSolveKind::skDoubleRoot, -0.0},
      {"-1,0,0: (-p)/2 = +0", -1, 0, 0, TSolveKind::skDoubleRoot, 0.0},
      {"0,3,0: (-c)/b = -0", 0, 3, 0, TSolveKind::skLinear, -0.0},
      {"0,-3,0: (-c)/b = +0", 0, -3, 0, TSolveKind::skLinear, 0.0},
      {"0,3,-0: (-c)/b = +0", 0, 3, -0.0, TSolveKind::skLinear, 0.0},
      {"1,-1e10,1: X2 = +0 exactly", 1, -1e10, 1, TSolveKind::skTwoRoots, 1e10, 0.0},
      // A subnormal a is not zero: p = q = 0 and the double root is -0.
      {"4.9e-324,0,0", 4.9e-324, 0, 0, TSolveKind::skDoubleRoot, -0.0},
  };
  for (const auto &c : cases)
    Check(c);
}

TEST(SolveQuadratic, ExtendedPrecisionDecides) {
  const Case cases[] = {
      // (x + 0.3)²: D is stored as about -3.3e-18; plain doubles would give 0.
      {"1,0.6,0.09", 1, 0.6, 0.09, TSolveKind::skNoRealRoot},
      {"1,0.3,0.0225", 1, 0.3, 0.0225, TSolveKind::skNoRealRoot},
      // (x + 0.1)²: D is about 9.0e-19 > 0.
      {"1,0.2,0.01", 1, 0.2, 0.01, TSolveKind::skTwoRoots, D(0xBFB9999995854D1B),
       D(0xBFB999999DADE619)},
      // √D and p/2 cancel only to the precision of the stored D.
      {"1,1e154,0", 1, 1e154, 0, TSolveKind::skTwoRoots, D(0xDC6B100000000000), -1e154},
      // p²/4 = 2.5e-401 underflows silently to 0 at its store: a double root.
      {"1,1e-200,0", 1, 1e-200, 0, TSolveKind::skDoubleRoot, -5e-201},
  };
  for (const auto &c : cases)
    Check(c);
}

TEST(SolveQuadratic, TwoRootsNearCancellationAreShownDigitForDigit) {
  const auto r = SolveQuadratic(1, 1e154, 0);
  EXPECT_EQ(gleichung::FormatRoot(r.X1, testsupport::kPoint), "-1.573605838E137");
  EXPECT_EQ(gleichung::FormatRoot(r.X2, testsupport::kPoint), "-1E154");
  const auto s = SolveQuadratic(1, 0.2, 0.01);
  EXPECT_EQ(gleichung::FormatRoot(s.X1, testsupport::kPoint), "-0.10");
  EXPECT_EQ(gleichung::FormatRoot(s.X2, testsupport::kPoint), "-0.10");
}

TEST(SolveQuadratic, Overflows) {
  struct Row {
    const char *Name;
    double A, B, C;
  };
  const Row rows[] = {
      {"1,1e155,0: D", 1, 1e155, 0},
      {"1,-1e155,0: D", 1, -1e155, 0},
      {"1,2.6817e154,0: D just beyond", 1, 2.6817e154, 0},
      {"1e-300,1,1: D (p = 1e300 still fits)", 1e-300, 1, 1},
      {"4.9e-324,1,1: p", 4.9e-324, 1, 1},
      {"1e-300,0,1e10: q", 1e-300, 0, 1e10},
      {"1,1e154,-DBL_MAX: D = 2.5e307 + DBL_MAX", 1, 1e154, -DBL_MAX},
      {"0,1e-300,1e10: linear root", 0, 1e-300, 1e10},
      {"0,-1e-300,1e10: linear root", 0, -1e-300, 1e10},
      {"0,4.9e-324,-1: linear root", 0, 4.9e-324, -1},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.Name);
    try {
      const auto r = SolveQuadratic(row.A, row.B, row.C);
      ADD_FAILURE() << "no overflow: " << KindName(r.Kind) << " X1 = " << r.X1;
    } catch (const gleichung::EOverflow &e) {
      EXPECT_EQ(e.Message(), "Gleitkommaüberlauf");
    } catch (const gleichung::Exception &e) {
      ADD_FAILURE() << e.ClassName() << ": " << e.Message();
    }
  }
  // Just inside the limit: p = 2.68e154 gives D = 1.7956e308.
  EXPECT_NO_THROW((void)SolveQuadratic(1, 2.68e154, 0));
}

// For finite input the solver raises nothing but EOverflow, never returns a
// NaN or an infinity, and keeps X1 >= X2.
TEST(SolveQuadratic, RandomCoefficientsKeepTheContract) {
  const std::uint32_t seed = 4711;
  std::mt19937_64 rng(seed);
  auto randomDouble = [&rng]() {
    switch (rng() % 4) {
    case 0:
      return std::bit_cast<double>(rng() & 0x7FEFFFFFFFFFFFFFull) * ((rng() & 1u) ? 1 : -1);
    case 1:
      return static_cast<double>(static_cast<int>(rng() % 21) - 10);
    default: {
      const double m = static_cast<double>(rng() >> 11) / 9007199254740992.0;
      return std::ldexp(m, static_cast<int>(rng() % 80) - 40) * ((rng() & 1u) ? 1 : -1);
    }
    }
  };
  for (int i = 0; i < 20000; ++i) {
    const double a = randomDouble(), b = randomDouble(), c = randomDouble();
    try {
      const auto r = SolveQuadratic(a, b, c);
      const bool finite = std::isfinite(r.X1) && std::isfinite(r.X2);
      if (r.Kind == TSolveKind::skTwoRoots) {
        EXPECT_TRUE(finite && r.X1 >= r.X2)
            << "seed " << seed << " sample " << i << ": " << a << ", " << b << ", " << c << " gave "
            << r.X1 << ", " << r.X2;
      }
      if (r.Kind == TSolveKind::skDoubleRoot || r.Kind == TSolveKind::skLinear) {
        EXPECT_TRUE(std::isfinite(r.X1)) << "seed " << seed << " sample " << i;
      }
      EXPECT_EQ(a == 0, r.Kind == TSolveKind::skLinear || r.Kind == TSolveKind::skNoSolution ||
                            r.Kind == TSolveKind::skEveryX)
          << "seed " << seed << " sample " << i;
    } catch (const gleichung::EOverflow &) {
    } catch (const std::exception &e) {
      ADD_FAILURE() << "seed " << seed << " sample " << i << ": " << a << ", " << b << ", " << c
                    << " threw " << e.what();
    }
  }
}

} // namespace
