// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The 80-bit extended format (64-bit significand, 15-bit exponent, round to
// nearest with ties to even) that carries every intermediate value of a
// calculation. Doubles go in exactly (Widen) and come out through Store, the
// one place where the double range is checked.
//
// Two backends with one interface, chosen when the program is built:
// - X87Extended: the x87 unit through long double, where long double is the
//   x87 format (x86-64 and i386 with GCC or Clang);
// - SoftExtended: integer arithmetic with the same results bit for bit,
//   everywhere else (AArch64 and s390x, where long double has 113 bits;
//   compilers whose long double is a double), or on request with the CMake
//   option GLEICHUNG_SOFT_EXTENDED.
#pragma once

#include "gleichung/SoftExtended.h"
#include "gleichung/X87Extended.h"

#include <cmath>
#include <compare>
#include <concepts>
#include <cstdint>

#if defined(GLEICHUNG_SOFT_EXTENDED) && GLEICHUNG_SOFT_EXTENDED
#define GLEICHUNG_NATIVE_EXTENDED 0
#else
#define GLEICHUNG_NATIVE_EXTENDED GLEICHUNG_LONG_DOUBLE_IS_X87
#endif

namespace gleichung {

// What both backends offer; the calculations use nothing else.
// (Not formatted: the formatter takes "a * a" in a requirement for a declaration.)
// clang-format off
template <class T>
concept ExtendedArithmetic = requires(T a, double d, std::int64_t n, std::uint16_t signExponent,
                                      std::uint64_t significand) {
  { T() } -> std::same_as<T>;
  { T::FromBits(signExponent, significand) } -> std::same_as<T>;
  { a.Significand() } -> std::same_as<std::uint64_t>;
  { a.SignExponent() } -> std::same_as<std::uint16_t>;
  { T::FromInteger(n) } -> std::same_as<T>;
  { T::Widen(d) } -> std::same_as<T>;
  { a.ToDouble() } -> std::same_as<double>;
  { a + a } -> std::same_as<T>;
  { a - a } -> std::same_as<T>;
  { a * a } -> std::same_as<T>;
  { a / a } -> std::same_as<T>;
  { -a } -> std::same_as<T>;
  { a == a } -> std::same_as<bool>;
  { a <=> a } -> std::same_as<std::partial_ordering>;
  { Sqrt(a) } -> std::same_as<T>;
  { RoundToInteger(a) } -> std::same_as<T>;
  { a.IsInfinite() } -> std::same_as<bool>;
  { a.IsNaN() } -> std::same_as<bool>;
  { a.IsZero() } -> std::same_as<bool>;
  { a.SignBit() } -> std::same_as<bool>;
  { a.Abs() } -> std::same_as<T>;
  { a.BinaryExponent() } -> std::same_as<int>;
  { a.ToUInt64() } -> std::same_as<std::uint64_t>;
};
// clang-format on

static_assert(ExtendedArithmetic<SoftExtended>);
#if GLEICHUNG_LONG_DOUBLE_IS_X87
static_assert(ExtendedArithmetic<X87Extended>);
#endif

#if GLEICHUNG_NATIVE_EXTENDED
using Extended = X87Extended;
#else
using Extended = SoftExtended;
#endif

// EOverflow for an infinite stored value, EInvalidOp for a NaN.
[[noreturn]] void RaiseStoreFault(double stored);

// Rounds to double (ties to even, gradual underflow) and raises EOverflow
// when the rounded value would be infinite (ToDouble lets infinities pass).
inline double Store(Extended x) {
  const double d = x.ToDouble();
  if (!std::isfinite(d)) [[unlikely]]
    RaiseStoreFault(d);
  return d;
}

} // namespace gleichung
