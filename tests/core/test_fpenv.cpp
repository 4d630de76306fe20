// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The floating-point environment: every entry point of the core leaves the x87
// control word, the x87 exception flags and MXCSR exactly as it found them, on
// every path (returning and throwing), and computes the same numbers whatever
// environment the caller had set. On a CPU without the x86 units the same holds
// for the C library's environment: the caller's rounding mode and flags.
#include "CallerEnvironments.h"
#include "ControlWords.h"
#include "TestSupport.h"

#include "gleichung/Core.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using testsupport::Bits;

// Puts the default environment back whatever a test did.
class FpEnv : public ::testing::Test {
protected:
  void TearDown() override {
    std::fesetenv(FE_DFL_ENV);
    std::feclearexcept(FE_ALL_EXCEPT);
  }
};

// One call of the core, reduced to a comparable result text.
struct Call {
  std::string Name;
  std::function<std::string()> Run;
};

std::string Describe(const gleichung::TSolveResult &r) {
  return std::to_string(static_cast<int>(r.Kind)) + " " + testsupport::Hex(Bits(r.X1)) + " " +
         testsupport::Hex(Bits(r.X2));
}

// The coefficients and roots are written with a comma.
constexpr gleichung::DecimalSeparator kSeparator = testsupport::kComma;

std::vector<Call> Calls() {
  std::vector<Call> calls;
  auto parse = [](std::string text) {
    return Call{"ParseCoefficient(\"" + testsupport::Visible(text) + "\")", [text] {
                  try {
                    return testsupport::Hex(Bits(gleichung::ParseCoefficient(text, kSeparator)));
                  } catch (const gleichung::Exception &e) {
                    return std::string(e.ClassName()) + " " + e.Message();
                  }
                }};
  };
  auto solve = [](double a, double b, double c) {
    char name[96];
    std::snprintf(name, sizeof name, "SolveQuadratic(%.17g, %.17g, %.17g)", a, b, c);
    return Call{name, [=] {
                  try {
                    return Describe(gleichung::SolveQuadratic(a, b, c));
                  } catch (const gleichung::Exception &e) {
                    return std::string(e.ClassName()) + " " + e.Message();
                  }
                }};
  };
  auto format = [](double v) {
    return Call{"FormatRoot(" + testsupport::Hex(Bits(v)) + ")",
                [v] { return gleichung::FormatRoot(v, kSeparator); }};
  };
  auto digits = [](double v) {
    return Call{"ToRootDigits(" + testsupport::Hex(Bits(v)) + ")", [v] {
                  const auto r = gleichung::ToRootDigits(v);
                  return std::to_string(r.Exponent) + (r.Negative ? " - " : " + ") + r.Digits;
                }};
  };
  for (const char *t : {"1,5", "-2,675", "0,097684", "1e126", "0,1", "1e-320", "3e-324", "2e-324",
                        "-1e-400", "1,7976931348623158e308", "123456789012345678901234567890",
                        // the failures: syntax, extended overflow, double overflow
                        "", "1,2,3", "1e5000", "1,2e4932", "1e400", "-1,7976931348623159e308"})
    calls.push_back(parse(t));
  calls.push_back(parse("1" + std::string(5000, '0')));
  calls.push_back(parse("0," + std::string(5119, '0') + "1"));
  calls.push_back(solve(1, -3, 2));
  calls.push_back(solve(1, 0.6, 0.09));
  calls.push_back(solve(1, 0.2, 0.01));
  calls.push_back(solve(1, 1e154, 0));
  calls.push_back(solve(0.1, 0.7, 1));
  calls.push_back(solve(1, 1e-200, 0));
  calls.push_back(solve(1, 0, 0));
  calls.push_back(solve(0, 3, 0));
  calls.push_back(solve(4.9e-324, 0, 0));
  calls.push_back(solve(1, 1e155, 0));     // EOverflow at D
  calls.push_back(solve(4.9e-324, 1, 1));  // EOverflow at p
  calls.push_back(solve(0, 1e-300, 1e10)); // EOverflow at the linear root
  for (double v :
       {0.0, -0.0, 2.675, 1.005, 0.125, -0.005, 1002.005, 12345678.125, 9999999999.5, 12345678901.0,
        1.7976931348623157e308, 4.9e-324, 1e-310, 0.1, -1.57e137,
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN()}) {
    calls.push_back(format(v));
    if (std::isfinite(v))
      calls.push_back(digits(v));
  }
  return calls;
}

// The control words are those of the x86 units.
#if defined(__x86_64__) || defined(__i386__)

using gleichung::x86::ClearX87Flags;
using gleichung::x86::LoadMxcsr;
using gleichung::x86::LoadX87ControlWord;

std::uint16_t X87StatusFlags() {
  // The exception flags, the stack fault and the summary bit.
  return static_cast<std::uint16_t>(gleichung::x86::ReadX87StatusWord() &
                                    gleichung::x86::x87_status::kFlags);
}
// feclearexcept(FE_ALL_EXCEPT) leaves the denormal flags alone; this clears all.
void ClearAllFlags() {
  ClearX87Flags();
  LoadMxcsr(testsupport::Mxcsr() & ~gleichung::x86::mxcsr::kFlags);
}
// Sets PE in the x87 status word: pi rounded to single precision on the x87
// itself (long double need not be the x87 format in this build).
void RaiseX87Inexact() {
  float pi;
  __asm__ volatile("fldpi\n\tfstps %0" : "=m"(pi));
}

using testsupport::CallerEnvironment;
using testsupport::kCallerEnvironments;
using testsupport::kDenormalsAreZero;

TEST_F(FpEnv, UnchangedAfterEveryCallWithCleanFlags) {
  for (const auto &call : Calls()) {
    SCOPED_TRACE(call.Name);
    ClearAllFlags();
    const auto cw = testsupport::X87ControlWord();
    const auto csr = testsupport::Mxcsr();
    const auto sw = X87StatusFlags();
    (void)call.Run();
    EXPECT_EQ(testsupport::X87ControlWord(), cw);
    EXPECT_EQ(testsupport::Mxcsr(), csr);
    EXPECT_EQ(X87StatusFlags(), sw);
  }
}

TEST_F(FpEnv, CallerFlagsSurvive) {
  for (const auto &call : Calls()) {
    SCOPED_TRACE(call.Name);
    ClearAllFlags();
    RaiseX87Inexact();
    std::feraiseexcept(FE_INEXACT | FE_UNDERFLOW);
    LoadMxcsr(testsupport::Mxcsr() | 0x02); // the SSE denormal flag too
    const auto cw = testsupport::X87ControlWord();
    const auto csr = testsupport::Mxcsr();
    const auto sw = X87StatusFlags();
    ASSERT_NE(sw, 0);
    (void)call.Run();
    EXPECT_EQ(testsupport::X87ControlWord(), cw);
    EXPECT_EQ(testsupport::Mxcsr(), csr);
    EXPECT_EQ(X87StatusFlags(), sw);
  }
}

// A real x87 applies the precision control to arithmetic only: a double it
// loads and stores again keeps every bit. Some emulated ones round it, and
// then no caller environment with a shorter precision can be checked there.
bool MovesDoublesExactlyUnder(std::uint16_t controlWord) {
  const std::uint16_t saved = testsupport::X87ControlWord();
  const double in = -2.675; // 53 significant bits
  double out = 0;
  LoadX87ControlWord(controlWord);
  __asm__ volatile("fldl %1\n\tfstpl %0" : "=m"(out) : "m"(in));
  LoadX87ControlWord(saved);
  ClearX87Flags();
  return Bits(out) == Bits(in);
}

// Runs every call under the environment and compares with the reference
// results of the default environment.
void CheckUnder(const CallerEnvironment &env, const std::vector<Call> &calls,
                const std::vector<std::string> &reference) {
  SCOPED_TRACE(env.Name);
  for (std::size_t i = 0; i < calls.size(); ++i) {
    SCOPED_TRACE(calls[i].Name);
    LoadMxcsr(env.Mxcsr);
    LoadX87ControlWord(env.ControlWord);
    ClearX87Flags();
    const auto cwBefore = testsupport::X87ControlWord();
    const auto csrBefore = testsupport::Mxcsr();
    const std::string result = calls[i].Run();
    const auto cwAfter = testsupport::X87ControlWord();
    const auto csrAfter = testsupport::Mxcsr();
    const auto swAfter = X87StatusFlags();
    std::fesetenv(FE_DFL_ENV); // before gtest does any arithmetic of its own

    EXPECT_EQ(cwBefore, env.ControlWord);
    EXPECT_EQ(csrBefore, env.Mxcsr);
    EXPECT_EQ(cwAfter, env.ControlWord);
    EXPECT_EQ(csrAfter, env.Mxcsr);
    EXPECT_EQ(swAfter, 0);
    EXPECT_EQ(result, reference[i]);
  }
}

std::vector<std::string> ReferenceResults(const std::vector<Call> &calls) {
  std::fesetenv(FE_DFL_ENV);
  std::vector<std::string> reference;
  for (const auto &call : calls)
    reference.push_back(call.Run());
  return reference;
}

// The core sets its own environment for its own duration: under any caller
// environment the results are those of the default one, and the caller's
// control words come back unchanged, with no flag of the core's own.
TEST_F(FpEnv, ResultsIndependentOfTheCallerEnvironment) {
  const auto calls = Calls();
  const auto reference = ReferenceResults(calls);
  std::string unfaithful;
  for (const auto &env : kCallerEnvironments) {
    if (!MovesDoublesExactlyUnder(env.ControlWord)) {
      unfaithful += std::string(unfaithful.empty() ? "" : "; ") + env.Name;
      continue;
    }
    CheckUnder(env, calls, reference);
  }
  if (!unfaithful.empty())
    GTEST_SKIP() << "this x87 (an emulator) rounds a double it merely loads and stores to the "
                    "precision control, which a real x87 never does; not checked under: "
                 << unfaithful;
}

TEST_F(FpEnv, ResultsIndependentOfDenormalsAreZero) {
  const auto calls = Calls();
  const auto reference = ReferenceResults(calls);
  CheckUnder(kDenormalsAreZero, calls, reference);
}

TEST_F(FpEnv, InitFloatingPointEnvironmentLoadsTheStartupWord) {
  LoadX87ControlWord(0x0E7F);
  gleichung::InitFloatingPointEnvironment();
  // 64-bit precision, round to nearest, every fault masked.
  EXPECT_EQ(testsupport::X87ControlWord() & 0x0F3F, 0x033F);
}

#else // the software backend on another CPU: the C library's environment

#ifdef FE_UPWARD
constexpr int kCallerRounding[] = {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO};
#else
constexpr int kCallerRounding[] = {FE_TONEAREST};
#endif

// Under each rounding mode a caller may have set, the results are those of
// the default environment, and the caller's mode and flags come back with no
// flag of the core's own (a comparison of a subnormal, an inexact step).
TEST_F(FpEnv, ResultsAndCallerEnvironmentUnderEveryRoundingMode) {
  const auto calls = Calls();
  std::fesetenv(FE_DFL_ENV);
  std::vector<std::string> reference;
  for (const auto &call : calls)
    reference.push_back(call.Run());
  for (const int mode : kCallerRounding) {
    SCOPED_TRACE("rounding mode " + std::to_string(mode));
    for (std::size_t i = 0; i < calls.size(); ++i) {
      SCOPED_TRACE(calls[i].Name);
      std::fesetenv(FE_DFL_ENV);
      ASSERT_EQ(std::fesetround(mode), 0);
      std::feclearexcept(FE_ALL_EXCEPT);
      const std::string result = calls[i].Run();
      const int roundingAfter = std::fegetround();
      const int flagsAfter = std::fetestexcept(FE_ALL_EXCEPT);
      std::fesetenv(FE_DFL_ENV); // before gtest does any arithmetic of its own
      EXPECT_EQ(roundingAfter, mode);
      EXPECT_EQ(flagsAfter, 0);
      EXPECT_EQ(result, reference[i]);
    }
  }
}

TEST_F(FpEnv, CallerFlagsSurvive) {
  const int callers = FE_INEXACT | FE_UNDERFLOW;
  for (const auto &call : Calls()) {
    SCOPED_TRACE(call.Name);
    std::feclearexcept(FE_ALL_EXCEPT);
    std::feraiseexcept(callers);
    (void)call.Run();
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), callers);
  }
}

#endif // x86

} // namespace
