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
  gleichung::LoadDecimalPointFrom(",");
  const std::string a = "1", b = "-3,5", c = "2,25";
  std::string x1, x2;
  for (auto _ : state) {
    const auto result =
        gleichung::SolveQuadratic(gleichung::ParseCoefficient(a), gleichung::ParseCoefficient(b),
                                  gleichung::ParseCoefficient(c));
    x1 = gleichung::FormatRoot(result.X1);
    x2 = gleichung::FormatRoot(result.X2);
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
