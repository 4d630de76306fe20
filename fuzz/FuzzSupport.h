// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// What the three fuzz targets share: the floating-point environment a
// caller may call the core with, the check that a call leaves it as it was,
// the rules every root text obeys, and the way an invariant fails.
#pragma once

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

// Environments a caller may have set. The results must not depend on them,
// and each must be found again unchanged after the call.
struct CallerEnvironment {
  std::uint16_t control;
  std::uint32_t mxcsr;
};
inline constexpr CallerEnvironment kCallerEnvironments[] = {
    {gleichung::x86::x87_control::kStartup,
     gleichung::x86::mxcsr::kStartup}, // start-up state: 64-bit precision, to nearest, all masked
    {0x027F, 0x5F80},                  // 53-bit precision; SSE rounds up
    {0x0F7F, 0x7FA0},                  // x87 truncates; SSE truncates, precision flag already set
    {0x077F, 0x9FC0},                  // x87 rounds down; SSE flushes and treats subnormals as zero
    {0x1372, 0x1F80},                  // 53-bit precision, overflow, zero-divide and invalid trap
                                       // (0x1332; bit 6 is reserved and always reads as 1)
};
inline constexpr int kCallerEnvironmentCount =
    static_cast<int>(sizeof kCallerEnvironments / sizeof kCallerEnvironments[0]);

// x87 status bits a call must not leave behind: the six flags, the stack
// fault, and the stack top (a call leaves the register stack as it found it).
inline constexpr std::uint16_t kStatusChecked = gleichung::x86::x87_status::kExceptions |
                                                gleichung::x86::x87_status::kStackFault |
                                                gleichung::x86::x87_status::kStackTop;

// Runs call() under the caller environment `variant`, checks that the
// environment is the same afterwards, and returns to the start-up state.
template <class Call> auto UnderEnvironment(int variant, const std::string &input, Call call) {
  const CallerEnvironment &env = kCallerEnvironments[variant];
  LoadEnvironment(env.control, env.mxcsr);
  auto outcome = call();
  const FpEnvironment after = ReadEnvironment();
  LoadEnvironment(gleichung::x86::x87_control::kStartup, gleichung::x86::mxcsr::kStartup);
  char detail[160];
  std::snprintf(detail, sizeof detail, "caller %04X/%08X, after %04X/%04X/%08X; input ",
                env.control, env.mxcsr, after.control, after.status, after.mxcsr);
  if (after.control != env.control || (after.status & kStatusChecked) != 0 ||
      after.mxcsr != env.mxcsr)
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

// Checks a text FormatRoot gave for `value` under the separator `sep`: its
// characters and length, its shape in either notation, no minus before a
// zero, and that it is `value` rounded to two decimals or ten digits.
inline void CheckRootText(double value, const std::string &text, std::string_view sep) {
  const std::string detail = "value " + BitsOf(value) + " (" + std::to_string(value) +
                             "), text \"" + text + "\", separator \"" + std::string(sep) + "\"";
  if (std::isnan(value)) {
    Expect(text == "NAN", "NaN is written NAN", detail);
    return;
  }
  if (std::isinf(value)) {
    Expect(text == (value > 0 ? "INF" : "-INF"), "an infinity is written [-]INF", detail);
    return;
  }

  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative)
    ++i;
  // Length in characters: the separator is one character of one or more bytes.
  const std::size_t length =
      text.size() - (text.find(sep) != std::string::npos ? sep.size() - 1 : 0);
  const bool scientific = text.find('E') != std::string::npos;

  if (!scientific) {
    const std::size_t intStart = i;
    while (i < text.size() && IsDigit(text[i]))
      ++i;
    const std::size_t intDigits = i - intStart;
    Expect(intDigits >= 1 && intDigits <= 10, "fixed: one to ten integer digits", detail);
    Expect(intDigits == 1 || text[intStart] != '0', "fixed: no leading zero", detail);
    Expect(text.compare(i, sep.size(), sep) == 0, "fixed: the separator follows", detail);
    i += sep.size();
    Expect(text.size() - i == 2 && IsDigit(text[i]) && IsDigit(text[i + 1]),
           "fixed: exactly two decimals", detail);
    Expect(length <= 14, "fixed: at most 14 characters", detail);
  } else {
    Expect(i < text.size() && text[i] >= '1' && text[i] <= '9', "scientific: first digit 1-9",
           detail);
    ++i;
    if (text.compare(i, sep.size(), sep) == 0) {
      i += sep.size();
      const std::size_t start = i;
      while (i < text.size() && IsDigit(text[i]))
        ++i;
      Expect(i - start >= 1 && i - start <= 9, "scientific: one to nine further digits", detail);
      Expect(text[i - 1] != '0', "scientific: no trailing zero", detail);
    }
    Expect(i < text.size() && text[i] == 'E', "scientific: E follows the digits", detail);
    ++i;
    const std::size_t start = i;
    while (i < text.size() && IsDigit(text[i]))
      ++i;
    Expect(i == text.size() && i - start >= 2 && i - start <= 3 && text[start] != '0',
           "scientific: bare exponent of two or three digits", detail);
    const int exponent = std::atoi(text.c_str() + start);
    Expect(exponent >= 10 && exponent <= 308, "scientific: exponent 10 to 308", detail);
    Expect(length <= 16, "scientific: at most 16 characters", detail);
  }

  const long double shown = ShownValue(text, sep);
  const long double exact = value;
  Expect(!negative || value < 0, "a minus sign only for a negative value", detail);
  Expect(!negative || shown != 0, "no minus sign before a zero", detail);
  Expect(negative || value >= 0 || shown == 0, "a negative value shown non-zero has its sign",
         detail);
  // Two decimals, or ten significant digits: the error is at most half a unit
  // of the last place shown; the 18-digit intermediate form adds a little.
  const long double magnitude = std::fabs(exact);
  const long double bound =
      std::fmax(0.005L, 5e-10L * magnitude) * (1 + 1e-9L) + 1e-16L * magnitude;
  Expect(std::fabs(shown - exact) <= bound, "the text is the value rounded", detail);
}

} // namespace fuzz
