// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

#include "gleichung/SolveQuadratic.h"

#include "gleichung/Extended.h"
#include "gleichung/ExtendedEnvironment.h"

namespace gleichung {

namespace {
Extended W(double d) {
  return Extended::Widen(d);
}
} // namespace

TSolveResult SolveQuadratic(double a, double b, double c) {
  ExtendedEnvironment environment;
  const Extended two = Extended::FromInteger(2);
  const Extended four = Extended::FromInteger(4);
  TSolveResult result;

  if (IsLinear(a, b)) {
    result.Kind = TSolveKind::skLinear;
    result.X1 = Store(-W(c) / W(b));
    return result;
  }
  if (a == 0.0) { // and b = 0
    result.Kind = c != 0.0 ? TSolveKind::skNoSolution : TSolveKind::skEveryX;
    return result;
  }

  // Each named value is rounded to double where it is stored; the next
  // expression starts again from that double. This decides, for a
  // discriminant that is zero only mathematically, which outcome is shown.
  const double p = Store(W(b) / W(a));
  const double q = Store(W(c) / W(a));
  const double d = Store(W(p) * W(p) / four - W(q));

  if (d > 0.0) {
    result.Kind = TSolveKind::skTwoRoots;
    const Extended root = Sqrt(W(d));
    result.X1 = Store(root + -W(p) / two);
    result.X2 = Store(-W(p) / two - root);
  } else if (d != 0.0) {
    result.Kind = TSolveKind::skNoRealRoot;
  } else {
    result.Kind = TSolveKind::skDoubleRoot;
    result.X1 = Store(-W(p) / two);
  }
  return result;
}

} // namespace gleichung
