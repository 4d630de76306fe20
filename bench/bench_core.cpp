// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The whole `Rechnen` computation (three coefficient texts parsed, the
// equation solved, two roots formatted) against the libc way: three strtod,
// the same formulas in plain double, two snprintf("%.2f"). The two do not give
// the same numbers in every case (that is the point of the core); the ratio of
// their times is what this measures.
#include "gleichung/Core.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void BM_Rechnen_Gleichung(benchmark::State &state) {
  // Held in a variable, as the window holds it, not folded into the calls.
  auto comma = gleichung::DecimalSeparator::FromLocaleSymbol(",");
  benchmark::DoNotOptimize(comma);
  const std::string a = "1", b = "-3,5", c = "2,25";
  std::string x1, x2;
  for (auto _ : state) {
    const auto result = gleichung::SolveQuadratic(gleichung::ParseCoefficient(a, comma),
                                                  gleichung::ParseCoefficient(b, comma),
                                                  gleichung::ParseCoefficient(c, comma));
    x1 = gleichung::FormatRoot(result.X1, comma);
    x2 = gleichung::FormatRoot(result.X2, comma);
    benchmark::DoNotOptimize(x1);
    benchmark::DoNotOptimize(x2);
  }
  state.SetLabel(x1 + " " + x2);
}
BENCHMARK(BM_Rechnen_Gleichung);

void BM_Rechnen_Libc(benchmark::State &state) {
  const std::string a = "1", b = "-3.5", c = "2.25"; // the C locale reads "."
  char x1[64], x2[64];
  for (auto _ : state) {
    const double av = std::strtod(a.c_str(), nullptr);
    const double bv = std::strtod(b.c_str(), nullptr);
    const double cv = std::strtod(c.c_str(), nullptr);
    const double p = bv / av, q = cv / av;
    const double d = p * p / 4 - q;
    const double root = std::sqrt(d);
    std::snprintf(x1, sizeof x1, "%.2f", root + -p / 2);
    std::snprintf(x2, sizeof x2, "%.2f", -p / 2 - root);
    benchmark::DoNotOptimize(x1);
    benchmark::DoNotOptimize(x2);
  }
  state.SetLabel(std::string(x1) + " " + x2);
}
BENCHMARK(BM_Rechnen_Libc);

} // namespace

BENCHMARK_MAIN();
