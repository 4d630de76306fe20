// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The `Rechnen` computation (three coefficient texts read, the equation
// solved, two roots written) with the x87 backend and with the software
// backend side by side, and the single operations of both.
//
// This file is compiled twice (see backends.cmake): once against the software
// build of the core, whose namespace is renamed for it, to provide
// RechnenSoftware; once normally, with everything else.
#include "gleichung/Core.h"

#include <array>
#include <string>
#include <string_view>

namespace {

struct Equation {
  std::string_view a, b, c;
};

// Typed-in coefficients: small integers, decimals, exponents, two roots each.
constexpr std::array<Equation, 4> kEquations = {{
    {"1", "-3", "2"},
    {"0.5", "12.75", "-3.125"},
    {"2.5e-3", "123456.789", "-9876.54321"},
    {"-4", "1e10", "0.001"},
}};

// One press of `Rechnen`: the texts the two result boxes would show.
std::size_t Rechnen(const Equation &e) {
  constexpr gleichung::DecimalSeparator point;
  const double a = gleichung::ParseCoefficient(e.a, point);
  const double b = gleichung::ParseCoefficient(e.b, point);
  const double c = gleichung::ParseCoefficient(e.c, point);
  const gleichung::TSolveResult result = gleichung::SolveQuadratic(a, b, c);
  return gleichung::FormatRoot(result.X1, point).size() +
         gleichung::FormatRoot(result.X2, point).size();
}

std::size_t RechnenAll() {
  std::size_t length = 0;
  for (const Equation &e : kEquations)
    length += Rechnen(e);
  return length;
}

} // namespace

#if defined(GLEICHUNG_BENCH_SOFTWARE_PART)

std::size_t RechnenSoftware() {
  return RechnenAll();
}

#else

#include <benchmark/benchmark.h>

std::size_t RechnenSoftware();

namespace {

static_assert(GLEICHUNG_NATIVE_EXTENDED,
              "bench_backends compares the x87 backend with the software one");

// Both functions compute the same texts; the benchmark would be meaningless
// otherwise.
const bool kSameTexts = RechnenAll() == RechnenSoftware();

void BM_RechnenNative(benchmark::State &state) {
  if (!kSameTexts)
    state.SkipWithError("the backends disagree");
  for (auto _ : state)
    benchmark::DoNotOptimize(RechnenAll());
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kEquations.size()));
}
BENCHMARK(BM_RechnenNative);

void BM_RechnenSoftware(benchmark::State &state) {
  if (!kSameTexts)
    state.SkipWithError("the backends disagree");
  for (auto _ : state)
    benchmark::DoNotOptimize(RechnenSoftware());
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kEquations.size()));
}
BENCHMARK(BM_RechnenSoftware);

// The single operations, on values a calculation meets.
template <class T> void Operations(benchmark::State &state, T x, T y) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(y);
    T r{};
    switch (state.range(0)) {
    case 0:
      r = x + y;
      break;
    case 1:
      r = x * y;
      break;
    case 2:
      r = x / y;
      break;
    default:
      r = Sqrt(x);
      break;
    }
    benchmark::DoNotOptimize(r);
  }
}

void BM_OperationNative(benchmark::State &state) {
  gleichung::ExtendedEnvironment environment;
  Operations(state, gleichung::Extended::Widen(2.718281828459045),
             gleichung::Extended::Widen(-0.3183098861837907));
}
BENCHMARK(BM_OperationNative)->ArgName("add_mul_div_sqrt")->DenseRange(0, 3);

void BM_OperationSoftware(benchmark::State &state) {
  Operations(state, gleichung::SoftExtended::Widen(2.718281828459045),
             gleichung::SoftExtended::Widen(-0.3183098861837907));
}
BENCHMARK(BM_OperationSoftware)->ArgName("add_mul_div_sqrt")->DenseRange(0, 3);

} // namespace

BENCHMARK_MAIN();

#endif
