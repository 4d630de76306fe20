// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The portable 64×64 multiply and 128÷64 divide against the compiler's
// 128-bit integers, on edge words and random words.
#include "gleichung/SoftExtended.h"

#include <gtest/gtest.h>

#include <random>

#if defined(__SIZEOF_INT128__)

namespace {

using gleichung::soft_detail::DivideWidePortable;
using gleichung::soft_detail::MultiplyWidePortable;
using u128 = unsigned __int128;

constexpr std::uint64_t kMax = ~std::uint64_t{0};
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

void ExpectProduct(std::uint64_t a, std::uint64_t b) {
  const auto p = MultiplyWidePortable(a, b);
  const u128 expected = static_cast<u128>(a) * b;
  EXPECT_EQ(p.Hi, static_cast<std::uint64_t>(expected >> 64)) << a << " * " << b;
  EXPECT_EQ(p.Lo, static_cast<std::uint64_t>(expected)) << a << " * " << b;
}

void ExpectQuotient(std::uint64_t hi, std::uint64_t lo, std::uint64_t divisor) {
  std::uint64_t remainder = 0;
  const std::uint64_t q = DivideWidePortable(hi, lo, divisor, remainder);
  const u128 n = (static_cast<u128>(hi) << 64) | lo;
  EXPECT_EQ(q, static_cast<std::uint64_t>(n / divisor)) << hi << ":" << lo << " / " << divisor;
  EXPECT_EQ(remainder, static_cast<std::uint64_t>(n % divisor))
      << hi << ":" << lo << " / " << divisor;
}

TEST(SoftWideIntegers, EdgeWords) {
  const std::uint64_t words[] = {0, 1, 0xFFFFFFFF, 0x100000000, kTop, kTop + 1, kMax - 1, kMax};
  for (auto a : words)
    for (auto b : words)
      ExpectProduct(a, b);
  // Divisors with the top bit set; the high word just below the divisor
  // gives the largest quotients and the most digit corrections.
  const std::uint64_t divisors[] = {kTop,     kTop + 1, 0x80000000FFFFFFFF, 0xFFFFFFFF00000000,
                                    kMax - 1, kMax};
  for (auto d : divisors)
    for (std::uint64_t hi : {std::uint64_t{0}, std::uint64_t{1}, d >> 1, d - 1})
      for (std::uint64_t lo : {std::uint64_t{0}, std::uint64_t{1}, kTop, kMax})
        ExpectQuotient(hi, lo, d);
}

TEST(SoftWideIntegers, RandomWords) {
  constexpr std::uint64_t kSeed = 77;
  std::mt19937_64 random(kSeed);
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t a = random() >> (i % 64), b = random();
    ExpectProduct(a, b);
    const std::uint64_t d = random() | kTop;
    ExpectQuotient(random() % d, random(), d);
    if (HasFailure())
      FAIL() << "seed " << kSeed << ", step " << i;
  }
}

} // namespace

#endif
