// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The two binary formats the core takes apart and puts together, each
// described once: the double (binary64) the program reads and shows, and
// the 80-bit extended format every calculation runs in.
#pragma once

#include <cstdint>

namespace gleichung {

// binary64: sign, 11-bit exponent field (bias 1023), 52 fraction bits with an
// implicit integer bit. Field 0 holds zero and the subnormals, the largest
// field the infinities and NaNs.
struct DoubleFormat {
  static constexpr int kFractionBits = 52;
  static constexpr int kExponentBits = 11;
  static constexpr std::uint64_t kExponentMask = (std::uint64_t{1} << kExponentBits) - 1; // 0x7FF
  static constexpr int kBias = (1 << (kExponentBits - 1)) - 1;                            // 1023
  static constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;
  static constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << kFractionBits) - 1;
  // The exponent field in place; all ones for the infinities and NaNs.
  static constexpr std::uint64_t kExponentField = kExponentMask << kFractionBits;
  // A NaN with this fraction bit set is quiet.
  static constexpr std::uint64_t kQuietBit = std::uint64_t{1} << (kFractionBits - 1);

  // True exponents of normal values: 2^-1022 to 2^1023.
  static constexpr int kMinExponent = 1 - kBias;
  static constexpr int kMaxExponent = kBias;
  // The smallest subnormal, 2^-1074: one unit in the last fraction bit below 2^-1022.
  static constexpr int kMinSubnormalExponent = kMinExponent - kFractionBits;

  static constexpr int ExponentField(std::uint64_t bits) {
    return static_cast<int>((bits >> kFractionBits) & kExponentMask);
  }
};
static_assert(DoubleFormat::kExponentMask == 0x7FF && DoubleFormat::kBias == 1023);
static_assert(DoubleFormat::kMinSubnormalExponent == -1074);

// The 80-bit extended format as the x87 stores it: a 16-bit word of sign and
// 15-bit exponent field (bias 16383), and a 64-bit significand whose integer
// bit (bit 63) is explicit. Field 0 holds zero and the subnormals, 0x7FFF the
// infinities (significand: the integer bit alone) and NaNs.
struct ExtendedFormat {
  static constexpr int kSignificandBits = 64;
  static constexpr int kExponentBits = 15;
  static constexpr std::uint16_t kSignBit = 0x8000; // in the sign/exponent word
  static constexpr std::uint16_t kExponentMask = (1 << kExponentBits) - 1; // 0x7FFF
  static constexpr int kBias = (1 << (kExponentBits - 1)) - 1;             // 16383
  static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << (kSignificandBits - 1);
  // A NaN with this bit set is quiet.
  static constexpr std::uint64_t kQuietBit = kIntegerBit >> 1;

  // A double's significand sits in the top 53 bits, integer bit included.
  static constexpr int kDoubleSignificandShift =
      kSignificandBits - 1 - DoubleFormat::kFractionBits; // 11
};
static_assert(ExtendedFormat::kExponentMask == 0x7FFF && ExtendedFormat::kBias == 16383);

} // namespace gleichung
