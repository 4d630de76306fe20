// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// SolveQuadratic on any three finite doubles. The first input byte picks the
// caller's floating-point environment, the next 24 are a, b and c.
//
// Invariants:
// - only EOverflow leaves the call, and the environment is unchanged;
// - the outcome does not depend on the caller's environment;
// - the outcome kind follows the zero tests of a, b and c; two roots come
//   as X1 ≥ X2, every root is finite and formats as a root text;
// - two equations with the same roots give the same outcome bit for bit:
//   (2a, 2b, 2c) and (-a, -b, -c) have the same p and q, since doubling and
//   negating are exact; and the mirror equation (a, -b, c) gives the roots
//   negated and swapped, since rounding to nearest is symmetric.
#include "FuzzSupport.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

using gleichung::TSolveKind;

struct Outcome {
  bool overflow = false;
  gleichung::TSolveResult result;
};

Outcome Solve(double a, double b, double c) {
  Outcome outcome;
  try {
    outcome.result = gleichung::SolveQuadratic(a, b, c);
  } catch (const gleichung::EOverflow &e) {
    fuzz::Expect(e.Message() == "Gleitkommaüberlauf", "EOverflow message", e.Message());
    outcome.overflow = true;
  }
  return outcome;
}

// Bit for bit; with signedZeros false a zero of either sign matches the
// other (a difference x - x is +0 whichever way round it is taken).
bool Same(double x, double y, bool signedZeros = true) {
  if (!signedZeros && x == 0.0 && y == 0.0)
    return true;
  return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y);
}

bool HasX1(TSolveKind kind) {
  return kind == TSolveKind::skTwoRoots || kind == TSolveKind::skDoubleRoot ||
         kind == TSolveKind::skLinear;
}

bool Equal(const Outcome &x, const Outcome &y, bool signedZeros = true) {
  if (x.overflow || y.overflow)
    return x.overflow == y.overflow;
  const TSolveKind kind = x.result.Kind;
  return kind == y.result.Kind && (!HasX1(kind) || Same(x.result.X1, y.result.X1, signedZeros)) &&
         (kind != TSolveKind::skTwoRoots || Same(x.result.X2, y.result.X2, signedZeros));
}

// The outcome with its roots negated and, for two roots, swapped.
Outcome Mirrored(Outcome o) {
  if (o.overflow)
    return o;
  if (o.result.Kind == TSolveKind::skTwoRoots) {
    const double x1 = o.result.X1;
    o.result.X1 = -o.result.X2;
    o.result.X2 = -x1;
  } else if (HasX1(o.result.Kind)) {
    o.result.X1 = -o.result.X1;
  }
  return o;
}

std::string Describe(const Outcome &o) {
  if (o.overflow)
    return "EOverflow";
  return "kind " + std::to_string(static_cast<int>(o.result.Kind)) + " X1 " +
         fuzz::BitsOf(o.result.X1) + " X2 " + fuzz::BitsOf(o.result.X2);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size < 25)
    return 0;
  const int variant = data[0] % fuzz::kCallerEnvironmentCount;
  double coefficient[3];
  std::memcpy(coefficient, data + 1, sizeof coefficient);
  const double a = coefficient[0], b = coefficient[1], c = coefficient[2];
  if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c))
    return 0;
  const std::string input = fuzz::Hex(data, 25);

  const Outcome outcome = fuzz::UnderEnvironment(0, input, [&] { return Solve(a, b, c); });
  const std::string detail = Describe(outcome) + "; input " + input;
  const Outcome again = fuzz::UnderEnvironment(variant, input, [&] { return Solve(a, b, c); });
  fuzz::Expect(Equal(again, outcome), "the outcome depends on the caller's environment",
               Describe(again) + " vs " + detail);

  if (!outcome.overflow) {
    const gleichung::TSolveResult &r = outcome.result;
    if (a == 0.0) {
      fuzz::Expect(r.Kind == (b != 0.0   ? TSolveKind::skLinear
                              : c != 0.0 ? TSolveKind::skNoSolution
                                         : TSolveKind::skEveryX),
                   "the kind of a degenerate equation", detail);
    } else {
      fuzz::Expect(r.Kind == TSolveKind::skTwoRoots || r.Kind == TSolveKind::skDoubleRoot ||
                       r.Kind == TSolveKind::skNoRealRoot,
                   "a quadratic has two, one or no real roots", detail);
    }
    if (HasX1(r.Kind)) {
      fuzz::Expect(std::isfinite(r.X1), "X1 is finite", detail);
      fuzz::CheckRootText(r.X1, gleichung::FormatRoot(r.X1, gleichung::DecimalSeparator()), ".");
    }
    if (r.Kind == TSolveKind::skTwoRoots) {
      fuzz::Expect(std::isfinite(r.X2), "X2 is finite", detail);
      fuzz::Expect(r.X1 >= r.X2, "X1 >= X2", detail);
      fuzz::CheckRootText(r.X2, gleichung::FormatRoot(r.X2, gleichung::DecimalSeparator()), ".");
    }
  }

  const Outcome negated = Solve(-a, -b, -c);
  fuzz::Expect(Equal(negated, outcome), "(-a, -b, -c) solves like (a, b, c)",
               Describe(negated) + " vs " + detail);
  const Outcome mirror = Solve(a, -b, c);
  fuzz::Expect(Equal(mirror, Mirrored(outcome), false), "(a, -b, c) has the roots negated",
               Describe(mirror) + " vs " + detail);
  if (std::isfinite(2 * a) && std::isfinite(2 * b) && std::isfinite(2 * c)) {
    const Outcome doubled = Solve(2 * a, 2 * b, 2 * c);
    fuzz::Expect(Equal(doubled, outcome), "(2a, 2b, 2c) solves like (a, b, c)",
                 Describe(doubled) + " vs " + detail);
  }
  return 0;
}
