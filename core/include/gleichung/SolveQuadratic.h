// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// Solving a·x² + b·x + c = 0 over the reals.
#pragma once

namespace gleichung {

enum class TSolveKind {
  skTwoRoots,   // a ≠ 0, D > 0: X1 > X2
  skDoubleRoot, // a ≠ 0, D = 0: X1
  skNoRealRoot, // a ≠ 0, D < 0
  skLinear,     // a = 0, b ≠ 0: X1 = -c / b
  skNoSolution, // a = 0, b = 0, c ≠ 0
  skEveryX,     // a = 0, b = 0, c = 0
};

struct TSolveResult {
  TSolveKind Kind = TSolveKind::skEveryX;
  double X1 = 0.0; // meaningful for two roots, a double root and the linear root
  double X2 = 0.0; // meaningful for two roots
};

// a = 0 and b ≠ 0: the equation is linear, b·x + c = 0, with the one root
// -c / b. The solver, and every caller that tells this case apart, decide it
// by this alone.
constexpr bool IsLinear(double a, double b) {
  return a == 0.0 && b != 0.0;
}

// Normalises to x² + p·x + q = 0 (p = b/a, q = c/a) and uses the reduced
// discriminant D = p²/4 − q. Every expression is evaluated in the extended
// format and each named value (p, q, D, X1, X2) is rounded to double when it
// is stored. Throws EOverflow when a stored value would exceed the double
// range; nothing else for finite input.
TSolveResult SolveQuadratic(double a, double b, double c);

} // namespace gleichung
