#include "gleichung/SolveQuadratic.h"

#include "gleichung/Extended.h"

namespace gleichung {

namespace {
Extended W(double d) { return Extended::Widen(d); }
} // namespace

TSolveResult SolveQuadratic(double a, double b, double c) {
  ExtendedEnvironment environment;
  const Extended two = Extended::FromInteger(2);
  const Extended four = Extended::FromInteger(4);
  TSolveResult result;

  if (a == 0.0) {
    if (b != 0.0) {
      result.Kind = TSolveKind::skLinear;
      result.X1 = (-W(c) / W(b)).Store();
    } else {
      result.Kind = c != 0.0 ? TSolveKind::skNoSolution : TSolveKind::skEveryX;
    }
    return result;
  }

  // Each named value is rounded to double where it is stored; the next
  // expression starts again from that double. This decides, for a
  // discriminant that is zero only mathematically, which outcome is shown.
  const double p = (W(b) / W(a)).Store();
  const double q = (W(c) / W(a)).Store();
  const double d = (W(p) * W(p) / four - W(q)).Store();

  if (d > 0.0) {
    result.Kind = TSolveKind::skTwoRoots;
    const Extended root = Sqrt(W(d));
    result.X1 = (root + -W(p) / two).Store();
    result.X2 = (-W(p) / two - root).Store();
  } else if (d != 0.0) {
    result.Kind = TSolveKind::skNoRealRoot;
  } else {
    result.Kind = TSolveKind::skDoubleRoot;
    result.X1 = (-W(p) / two).Store();
  }
  return result;
}

} // namespace gleichung
