// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// Integer scaling as the layout's resolution scaling and the text size need it.
#pragma once

#include <cmath>
#include <cstdint>

// a × b / c, computed exactly in 64 bits and rounded to the nearest integer
// with halves away from zero. A zero divisor gives -1, the traditional
// failure value of this operation.
constexpr int MulDiv(int a, int b, int c) {
  if (c == 0)
    return -1;
  const std::int64_t product = std::int64_t{a} * b;
  const std::int64_t magnitude = product < 0 ? -product : product;
  const std::int64_t divisor = c < 0 ? -std::int64_t{c} : std::int64_t{c};
  // (2|p| + |c|) / (2|c|) is |p| / |c| rounded with halves going up.
  const std::int64_t rounded = (2 * magnitude + divisor) / (2 * divisor);
  const bool negative = (product < 0) != (c < 0);
  return static_cast<int>(negative ? -rounded : rounded);
}

// a × factor rounded to the nearest integer, halves away from zero: a length
// of the layout grown by the desktop's text size (a factor from 0.5 to 3).
inline int ScaledBy(int a, double factor) {
  return static_cast<int>(std::lround(a * factor));
}
