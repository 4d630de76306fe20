// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// What the three fuzz targets share: the floating-point environments a
// caller may call the core with (CallerEnvironments.h), the check that a call
// leaves it as it was, the check of a root text (its rules in
// RootTextRules.h), and the way an invariant fails.
#pragma once

#include "CallerEnvironments.h"
#include "RootTextRules.h"

#include "gleichung/Core.h"
#include "gleichung/X86FloatingPointRegisters.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

[[noreturn]] inline void Fail(const char *what, const std::string &detail) {
  std::fprintf(stderr, "INVARIANT VIOLATED: %s\n  %s\n", what, detail.c_str());
  std::abort();
}

inline void Expect(bool condition, const char *what, const std::string &detail = {}) {
  if (!condition)
    Fail(what, detail);
}

// The input bytes as hex, for failure messages.
inline std::string Hex(const std::uint8_t *data, std::size_t size) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (std::size_t i = 0; i < size && i < 256; ++i) {
    out += digits[data[i] >> 4];
    out += digits[data[i] & 15];
  }
  if (size > 256)
    out += "...";
  return out;
}

inline std::string BitsOf(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%016llX",
                static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(value)));
  return buffer;
}

// ---------------------------------------------------------------------------
// The floating-point environment around a call.

struct FpEnvironment {
  std::uint16_t control; // x87 control word
  std::uint16_t status;  // x87 status word
  std::uint32_t mxcsr;
};

inline FpEnvironment ReadEnvironment() {
  return {gleichung::x86::ReadX87ControlWord(), gleichung::x86::ReadX87StatusWord(),
          gleichung::x86::ReadMxcsr()};
}

inline void LoadEnvironment(std::uint16_t control, std::uint32_t mxcsr) {
  gleichung::x86::ClearX87Flags();
  gleichung::x86::LoadX87ControlWord(control);
  gleichung::x86::LoadMxcsr(mxcsr);
}

// Environments a caller may have set (the first is the start-up state).
inline constexpr int kCallerEnvironmentCount =
    static_cast<int>(testsupport::kCallerEnvironmentCount);

// x87 status bits a call must not leave behind: the six flags, the stack
// fault, and the stack top (a call leaves the register stack as it found it).
inline constexpr std::uint16_t kStatusChecked = gleichung::x86::x87_status::kExceptions |
                                                gleichung::x86::x87_status::kStackFault |
                                                gleichung::x86::x87_status::kStackTop;

// Runs call() under the caller environment `variant`, checks that the
// environment is the same afterwards, and returns to the start-up state.
template <class Call> auto UnderEnvironment(int variant, const std::string &input, Call call) {
  const testsupport::CallerEnvironment &env =
      testsupport::kCallerEnvironments[static_cast<std::size_t>(variant)];
  LoadEnvironment(env.ControlWord, env.Mxcsr);
  auto outcome = call();
  const FpEnvironment after = ReadEnvironment();
  LoadEnvironment(gleichung::x86::x87_control::kStartup, gleichung::x86::mxcsr::kStartup);
  char detail[160];
  std::snprintf(detail, sizeof detail, "caller %04X/%08X, after %04X/%04X/%08X; input ",
                env.ControlWord, env.Mxcsr, after.control, after.status, after.mxcsr);
  if (after.control != env.ControlWord || (after.status & kStatusChecked) != 0 ||
      after.mxcsr != env.Mxcsr)
    Fail("the floating-point environment changed", detail + input);
  return outcome;
}

// ---------------------------------------------------------------------------
// Root texts.

inline bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The value a root text shows, with the separator `sep`, in long double.
inline long double ShownValue(const std::string &text, std::string_view sep) {
  long double mantissa = 0;
  int scale = 0;
  int exponent = 0;
  bool afterSeparator = false;
  bool negative = false;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '-') {
      negative = true;
      ++i;
    } else if (IsDigit(text[i])) {
      mantissa = mantissa * 10 + (text[i] - '0');
      if (afterSeparator)
        --scale;
      ++i;
    } else if (text[i] == 'E') {
      exponent = std::atoi(text.c_str() + i + 1);
      break;
    } else {
      afterSeparator = true;
      i += sep.size();
    }
  }
  const long double value = mantissa * std::pow(10.0L, scale + exponent);
  return negative ? -value : value;
}

// Checks a text FormatRoot gave for `value` under the separator `sep`: the
// rules of every root text (RootTextRules.h), and that it is `value` rounded
// to two decimals or ten digits.
inline void CheckRootText(double value, const std::string &text, std::string_view sep) {
  const std::string detail = "value " + BitsOf(value) + " (" + std::to_string(value) +
                             "), text \"" + text + "\", separator \"" + std::string(sep) + "\"";
  if (const char *broken = testsupport::BrokenRootTextRule(value, text, sep))
    Fail(broken, detail);
  if (!std::isfinite(value))
    return;

  const long double shown = ShownValue(text, sep);
  const long double exact = value;
  // Two decimals, or ten significant digits: the error is at most half a unit
  // of the last place shown; the 18-digit intermediate form adds a little.
  const long double magnitude = std::fabs(exact);
  const long double bound =
      std::fmax(0.005L, 5e-10L * magnitude) * (1 + 1e-9L) + 1e-16L * magnitude;
  Expect(std::fabs(shown - exact) <= bound, "the text is the value rounded", detail);
}

} // namespace fuzz
