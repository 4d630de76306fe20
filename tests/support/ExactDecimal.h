// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// A tiny unsigned bignum for the tests: exact powers of ten, the exact decimal
// expansion of a double and the correctly rounded 64-bit significand of an
// integer. Slow and simple on purpose; it is the independent side of every
// comparison it takes part in.
#pragma once

#include "gleichung/FormatTraits.h"

#include <algorithm>
#include <bit>
#include <compare>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace exact {

class BigUInt {
public:
  BigUInt() = default;
  explicit BigUInt(std::uint64_t v) {
    while (v != 0) {
      limbs_.push_back(static_cast<std::uint32_t>(v));
      v >>= 32;
    }
  }

  static BigUInt Power(std::uint32_t base, unsigned exponent) {
    BigUInt r(1);
    for (unsigned i = 0; i < exponent; ++i)
      r.MulSmall(base);
    return r;
  }

  bool IsZero() const { return limbs_.empty(); }

  friend std::strong_ordering operator<=>(const BigUInt &a, const BigUInt &b) {
    if (a.limbs_.size() != b.limbs_.size())
      return a.limbs_.size() <=> b.limbs_.size();
    for (std::size_t i = a.limbs_.size(); i-- > 0;)
      if (a.limbs_[i] != b.limbs_[i])
        return a.limbs_[i] <=> b.limbs_[i];
    return std::strong_ordering::equal;
  }
  friend bool operator==(const BigUInt &a, const BigUInt &b) { return a.limbs_ == b.limbs_; }

  BigUInt &Add(const BigUInt &b) {
    if (limbs_.size() < b.limbs_.size())
      limbs_.resize(b.limbs_.size(), 0);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      const std::uint64_t t =
          std::uint64_t{limbs_[i]} + (i < b.limbs_.size() ? b.limbs_[i] : 0) + carry;
      limbs_[i] = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    if (carry != 0)
      limbs_.push_back(static_cast<std::uint32_t>(carry));
    return *this;
  }

  static BigUInt Product(const BigUInt &a, const BigUInt &b) {
    BigUInt r;
    r.limbs_.assign(a.limbs_.size() + b.limbs_.size(), 0);
    for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
      std::uint64_t carry = 0;
      for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
        const std::uint64_t t = std::uint64_t{a.limbs_[i]} * b.limbs_[j] + r.limbs_[i + j] + carry;
        r.limbs_[i + j] = static_cast<std::uint32_t>(t);
        carry = t >> 32;
      }
      r.limbs_[i + b.limbs_.size()] = static_cast<std::uint32_t>(carry);
    }
    r.Trim();
    return r;
  }

  // *this -= b, for b <= *this.
  BigUInt &Subtract(const BigUInt &b) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      std::int64_t t =
          std::int64_t{limbs_[i]} - borrow - (i < b.limbs_.size() ? std::int64_t{b.limbs_[i]} : 0);
      borrow = t < 0 ? 1 : 0;
      if (t < 0)
        t += std::int64_t{1} << 32;
      limbs_[i] = static_cast<std::uint32_t>(t);
    }
    Trim();
    return *this;
  }

  // Quotient of a / b (b > 0), shift and subtract; the remainder goes to *remainder.
  static BigUInt Divide(const BigUInt &a, const BigUInt &b, BigUInt *remainder) {
    BigUInt q, r;
    for (int i = a.BitLength(); i-- > 0;) {
      r.ShiftLeft(1);
      if (a.Bit(i))
        r.AddSmall(1);
      q.ShiftLeft(1);
      if (r >= b) {
        r.Subtract(b);
        q.AddSmall(1);
      }
    }
    if (remainder != nullptr)
      *remainder = r;
    return q;
  }

  BigUInt &MulSmall(std::uint32_t m) {
    std::uint64_t carry = 0;
    for (auto &l : limbs_) {
      const std::uint64_t t = std::uint64_t{l} * m + carry;
      l = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    if (carry != 0)
      limbs_.push_back(static_cast<std::uint32_t>(carry));
    Trim();
    return *this;
  }

  BigUInt &AddSmall(std::uint32_t a) {
    std::uint64_t carry = a;
    for (std::size_t i = 0; carry != 0; ++i) {
      if (i == limbs_.size())
        limbs_.push_back(0);
      const std::uint64_t t = std::uint64_t{limbs_[i]} + carry;
      limbs_[i] = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    return *this;
  }

  BigUInt &ShiftLeft(unsigned bits) {
    if (IsZero())
      return *this;
    const unsigned words = bits / 32, rest = bits % 32;
    limbs_.insert(limbs_.begin(), words, 0);
    if (rest != 0) {
      std::uint32_t carry = 0;
      for (std::size_t i = words; i < limbs_.size(); ++i) {
        const std::uint32_t l = limbs_[i];
        limbs_[i] = (l << rest) | carry;
        carry = l >> (32 - rest);
      }
      if (carry != 0)
        limbs_.push_back(carry);
    }
    return *this;
  }

  // Divides in place; returns the remainder.
  std::uint32_t DivSmall(std::uint32_t d) {
    std::uint64_t rem = 0;
    for (std::size_t i = limbs_.size(); i-- > 0;) {
      const std::uint64_t cur = (rem << 32) | limbs_[i];
      limbs_[i] = static_cast<std::uint32_t>(cur / d);
      rem = cur % d;
    }
    Trim();
    return static_cast<std::uint32_t>(rem);
  }

  int BitLength() const {
    if (IsZero())
      return 0;
    return static_cast<int>(32 * (limbs_.size() - 1) +
                            static_cast<std::size_t>(std::bit_width(limbs_.back())));
  }
  bool Bit(int i) const {
    const auto w = static_cast<std::size_t>(i / 32);
    return w < limbs_.size() && ((limbs_[w] >> (i % 32)) & 1u) != 0;
  }
  bool AnyBitBelow(int i) const {
    for (int k = 0; k < i; ++k)
      if (Bit(k))
        return true;
    return false;
  }
  // Bits [from, from + 64) as an integer.
  std::uint64_t Bits64(int from) const {
    std::uint64_t r = 0;
    for (int k = 63; k >= 0; --k)
      r = (r << 1) | (Bit(from + k) ? 1u : 0u);
    return r;
  }

  std::string ToDecimal() const {
    if (IsZero())
      return "0";
    BigUInt t = *this;
    std::string out;
    while (!t.IsZero()) {
      std::uint32_t chunk = t.DivSmall(1000000000u);
      for (int i = 0; i < 9; ++i) {
        out.push_back(static_cast<char>('0' + chunk % 10));
        chunk /= 10;
      }
    }
    while (out.size() > 1 && out.back() == '0')
      out.pop_back();
    std::reverse(out.begin(), out.end());
    return out;
  }

private:
  void Trim() {
    while (!limbs_.empty() && limbs_.back() == 0)
      limbs_.pop_back();
  }
  std::vector<std::uint32_t> limbs_; // little-endian base 2^32
};

// |x| = 0.Digits × 10^Exponent exactly; Digits has no leading or trailing '0'.
// Empty Digits for a zero.
struct Decimal {
  std::string Digits;
  int Exponent = 0;
  bool Negative = false;
};

// The exact decimal expansion of a finite double: |d| = m·2^k, and for k < 0
// m·2^k = m·5^(−k) / 10^(−k).
inline Decimal ExactDecimal(double d) {
  Decimal r;
  const auto bits = std::bit_cast<std::uint64_t>(d);
  using gleichung::DoubleFormat;
  r.Negative = (bits & DoubleFormat::kSignBit) != 0;
  const int biased = DoubleFormat::ExponentField(bits);
  std::uint64_t m = bits & DoubleFormat::kFractionMask;
  // The exponent of the last fraction bit: a subnormal's is the smallest.
  int k = DoubleFormat::kMinSubnormalExponent;
  if (biased != 0) {
    m |= std::uint64_t{1} << DoubleFormat::kFractionBits;
    k = biased - DoubleFormat::kBias - DoubleFormat::kFractionBits;
  }
  if (m == 0) {
    r.Negative = false;
    return r;
  }
  BigUInt x(m);
  int decimalShift = 0;
  if (k >= 0) {
    x.ShiftLeft(static_cast<unsigned>(k));
  } else {
    int fives = -k;
    for (; fives >= 13; fives -= 13)
      x.MulSmall(1220703125u); // 5^13 < 2^32
    for (; fives > 0; --fives)
      x.MulSmall(5);
    decimalShift = k;
  }
  r.Digits = x.ToDecimal();
  r.Exponent = static_cast<int>(r.Digits.size()) + decimalShift;
  while (!r.Digits.empty() && r.Digits.back() == '0')
    r.Digits.pop_back();
  return r;
}

// A positive integer rounded to a 64-bit significand, ties to even:
// x ≈ Significand · 2^(Exponent − 63) with 2^63 ≤ Significand < 2^64.
struct Rounded64 {
  std::uint64_t Significand = 0;
  int Exponent = 0; // unbiased: 2^Exponent ≤ rounded value < 2^(Exponent+1)
};

inline Rounded64 RoundTo64Bits(const BigUInt &x) {
  const int length = x.BitLength();
  Rounded64 r;
  r.Exponent = length - 1;
  if (length <= 64) {
    r.Significand = x.Bits64(0) << (64 - length);
    return r;
  }
  const int shift = length - 64;
  r.Significand = x.Bits64(shift);
  const bool half = x.Bit(shift - 1);
  const bool sticky = x.AnyBitBelow(shift - 1);
  if (half && (sticky || (r.Significand & 1u) != 0)) {
    if (++r.Significand == 0) { // carried out of 64 bits
      r.Significand = std::uint64_t{1} << 63;
      ++r.Exponent;
    }
  }
  return r;
}

// The raw x87 encoding of a long double (significand with its explicit
// integer bit, then the sign/exponent word), read from memory.
struct X87Bits {
  std::uint64_t Significand = 0;
  std::uint16_t SignExponent = 0;
};
inline X87Bits RawBits(long double v) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &v, sizeof v);
  X87Bits r;
  std::memcpy(&r.Significand, bytes, 8);
  std::memcpy(&r.SignExponent, bytes + 8, 2);
  return r;
}

} // namespace exact
