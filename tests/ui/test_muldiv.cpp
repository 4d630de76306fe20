// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

#include "window/MulDiv.h"

#include <gtest/gtest.h>

namespace {
struct Case {
  const char *name;
  int a, b, c;
  int expected;
};

// The rows are the products the window's scaling meets, plus the signs and
// halves that decide the rounding.
constexpr Case kCases[] = {
    {"11*120/96 = 13.75 -> 14", 11, 120, 96, 14},
    {"11*144/96 = 16.5 half up -> 17", 11, 144, 96, 17},
    {"19*72/144 = 9.5 half up -> 10", 19, 72, 144, 10},
    {"19*72/120 = 11.4 -> 11", 19, 72, 120, 11},
    {"512*16/13 = 630.15 -> 630", 512, 16, 13, 630},
    {"569*16/13 = 700.3 -> 700", 569, 16, 13, 700},
    {"-3*1/2 = -1.5 away from zero -> -2", -3, 1, 2, -2},
    {"3*1/-2 = -1.5 away from zero -> -2", 3, 1, -2, -2},
    {"-5*-1/2 = 2.5 -> 3", -5, -1, 2, 3},
    {"1*1/3 -> 0", 1, 1, 3, 0},
    {"2*1/3 -> 1", 2, 1, 3, 1},
    {"product beyond 32 bits", 1 << 30, 6, 8, 805306368},
    {"zero divisor -> -1", 5, 1, 0, -1},
};

TEST(MulDiv, RoundsHalvesAwayFromZero) {
  for (const Case &row : kCases)
    EXPECT_EQ(MulDiv(row.a, row.b, row.c), row.expected) << row.name;
}
} // namespace
