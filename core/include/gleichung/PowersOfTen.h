// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// Scaling by powers of ten in the extended format, for both conversions.
// The only place that knows the three tables: a power 10^n is applied as
// 10^(n mod 32), then 10^(32·(n / 32 mod 16)), then 10^(512·(n / 512)), each
// step rounded. That order is part of the arithmetic: every reader and writer
// of numbers gets its last bits from it.
#pragma once

#include "gleichung/Extended.h"

#include <array>
#include <cstddef>

namespace gleichung {

// The tables, each entry the extended value nearest to its power (10^0 to
// 10^27 are exact). Internal to the scaling; the tests read them here.
namespace powers_of_ten_detail {

inline constexpr std::size_t kLowCount = 32;    // Low[k] = 10^k
inline constexpr std::size_t kMiddleCount = 16; // Middle[k] = 10^(32k)
inline constexpr std::size_t kHighCount = 10;   // High[k] = 10^(512k)

extern const std::array<Extended, kLowCount> Low;
// Index 0 holds 1 and is never used by the scaling.
extern const std::array<Extended, kMiddleCount> Middle;
extern const std::array<Extended, kHighCount> High;

// Applies 10^n one table entry at a time, smallest first: n = low + 32·middle
// + 512·high. A middle or high factor of one is skipped (it would change
// nothing); the low one is always applied. Inline, so that the x87 backend's
// arithmetic stays in the callers' code.
template <class Step> Extended Walk(Extended v, int n, Step step) {
  const auto u = static_cast<std::size_t>(n);
  v = step(v, Low[u % kLowCount]);
  if (const std::size_t middle = u / kLowCount % kMiddleCount; middle != 0)
    v = step(v, Middle[middle]);
  if (const std::size_t high = u / (kLowCount * kMiddleCount); high != 0)
    v = step(v, High[high]);
  return v;
}

} // namespace powers_of_ten_detail

// The largest power the tables reach: 10^(31 + 15·32 + 9·512) = 10^5119.
inline constexpr int kMaxTabledPowerOfTen =
    static_cast<int>((powers_of_ten_detail::kLowCount - 1) +
                     (powers_of_ten_detail::kMiddleCount - 1) * powers_of_ten_detail::kLowCount +
                     (powers_of_ten_detail::kHighCount - 1) * powers_of_ten_detail::kLowCount *
                         powers_of_ten_detail::kMiddleCount);
static_assert(kMaxTabledPowerOfTen == 5119);

// v × 10^n and v ÷ 10^n for 0 <= n <= kMaxTabledPowerOfTen, in at most three
// rounded steps (no step for a factor of one beyond the first).
inline Extended MultiplyByPowerOfTen(Extended v, int n) {
  return powers_of_ten_detail::Walk(v, n, [](Extended x, Extended power) { return x * power; });
}
inline Extended DivideByPowerOfTen(Extended v, int n) {
  return powers_of_ten_detail::Walk(v, n, [](Extended x, Extended power) { return x / power; });
}

} // namespace gleichung
