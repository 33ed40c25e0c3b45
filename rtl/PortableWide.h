// 128-bit integers from two 64-bit halves in standard C++, for compilers without __int128 (MSVC):
// the operations the software extended arithmetic uses, with the results unsigned __int128 and
// __int128 give (wrapping modulo 2^128, an arithmetic right shift for the signed type), and the
// 64-by-64-bit product and 128-by-64-bit division it builds on. Shift counts are 0 to 127.
#pragma once

#include <bit>
#include <concepts>
#include <cstdint>
#include <type_traits>

#if defined(_MSC_VER) && defined(_M_X64) && !defined(__clang__)
#include <intrin.h>
#define LAB_HAVE_MSVC_WIDE_INTRINSICS 1
#else
#define LAB_HAVE_MSVC_WIDE_INTRINSICS 0
#endif

#include "rtl/Variant.h"

namespace rtl {
LAB_VARIANT_BEGIN
namespace soft_detail {

struct WideProduct {
  std::uint64_t high;
  std::uint64_t low;
};

// a * b exactly, from four 32-bit partial products where there is no instruction for it.
constexpr WideProduct MultiplyPortable(std::uint64_t a, std::uint64_t b) {
#if LAB_HAVE_MSVC_WIDE_INTRINSICS
  if (!std::is_constant_evaluated()) {
    std::uint64_t high;
    const std::uint64_t low = _umul128(a, b, &high);
    return {high, low};
  }
#endif
  constexpr std::uint64_t kLow32 = 0xFFFFFFFF;
  const std::uint64_t a0 = a & kLow32;
  const std::uint64_t a1 = a >> 32;
  const std::uint64_t b0 = b & kLow32;
  const std::uint64_t b1 = b >> 32;
  const std::uint64_t p00 = a0 * b0;
  const std::uint64_t p01 = a0 * b1;
  const std::uint64_t p10 = a1 * b0;
  // Bits 32 to 95 of the product before the carries out of the middle: below 3 * 2^32.
  const std::uint64_t middle = (p00 >> 32) + (p01 & kLow32) + (p10 & kLow32);
  return {a1 * b1 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & kLow32)};
}

// (high:low) / divisor and its remainder, for high < divisor (so that the quotient fits 64 bits):
// the long division by 32-bit digits of Hacker's Delight (divlu, figure 9-3) on a normalised
// divisor, each digit estimated from the divisor's top digit and corrected at most twice.
constexpr std::uint64_t DividePortable(std::uint64_t high, std::uint64_t low, std::uint64_t divisor,
                                       std::uint64_t& remainder) {
#if LAB_HAVE_MSVC_WIDE_INTRINSICS
  if (!std::is_constant_evaluated()) return _udiv128(high, low, divisor, &remainder);
#endif
  constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
  const int shift = std::countl_zero(divisor);
  divisor <<= shift;
  const std::uint64_t divisorHigh = divisor >> 32;
  const std::uint64_t divisorLow = divisor & (kBase - 1);
  // high < divisor, so the shifted high word still fits.
  const std::uint64_t top = shift == 0 ? high : (high << shift) | (low >> (64 - shift));
  const std::uint64_t bottom = low << shift;
  const std::uint64_t digit1 = bottom >> 32;
  const std::uint64_t digit0 = bottom & (kBase - 1);

  std::uint64_t quotient1 = top / divisorHigh;
  std::uint64_t rest = top - quotient1 * divisorHigh;
  while (quotient1 >= kBase || quotient1 * divisorLow > kBase * rest + digit1) {
    --quotient1;
    rest += divisorHigh;
    if (rest >= kBase) break;
  }
  const std::uint64_t middle = top * kBase + digit1 - quotient1 * divisor;  // modulo 2^64

  std::uint64_t quotient0 = middle / divisorHigh;
  rest = middle - quotient0 * divisorHigh;
  while (quotient0 >= kBase || quotient0 * divisorLow > kBase * rest + digit0) {
    --quotient0;
    rest += divisorHigh;
    if (rest >= kBase) break;
  }
  remainder = (middle * kBase + digit0 - quotient0 * divisor) >> shift;
  return quotient1 * kBase + quotient0;
}

class PortableUInt128 {
public:
  constexpr PortableUInt128() = default;

  // Implicit, as the built-in conversions are: a negative value wraps modulo 2^128.
  template <std::integral T>
  constexpr PortableUInt128(T value) : low_(static_cast<std::uint64_t>(value)) {
    if constexpr (std::is_signed_v<T>) high_ = value < 0 ? ~std::uint64_t{0} : 0;
  }

  static constexpr PortableUInt128 FromHalves(std::uint64_t high, std::uint64_t low) {
    PortableUInt128 v;
    v.high_ = high;
    v.low_ = low;
    return v;
  }

  constexpr std::uint64_t HighHalf() const { return high_; }
  constexpr std::uint64_t LowHalf() const { return low_; }

  // The low bits, as the built-in narrowing conversions keep them.
  template <std::integral T>
  requires(!std::same_as<T, bool>) explicit constexpr operator T() const {
    return static_cast<T>(low_);
  }

  friend constexpr PortableUInt128 operator~(PortableUInt128 v) {
    return FromHalves(~v.high_, ~v.low_);
  }
  friend constexpr PortableUInt128 operator|(PortableUInt128 a, PortableUInt128 b) {
    return FromHalves(a.high_ | b.high_, a.low_ | b.low_);
  }
  friend constexpr PortableUInt128 operator+(PortableUInt128 a, PortableUInt128 b) {
    const std::uint64_t low = a.low_ + b.low_;
    return FromHalves(a.high_ + b.high_ + (low < a.low_ ? 1 : 0), low);
  }
  friend constexpr PortableUInt128 operator-(PortableUInt128 a, PortableUInt128 b) {
    return FromHalves(a.high_ - b.high_ - (a.low_ < b.low_ ? 1 : 0), a.low_ - b.low_);
  }
  friend constexpr PortableUInt128 operator*(PortableUInt128 a, PortableUInt128 b) {
    const WideProduct p = MultiplyPortable(a.low_, b.low_);
    return FromHalves(p.high + a.high_ * b.low_ + a.low_ * b.high_, p.low);
  }
  friend constexpr PortableUInt128 operator<<(PortableUInt128 v, int shift) {
    if (shift == 0) return v;
    if (shift >= 64) return FromHalves(v.low_ << (shift - 64), 0);
    return FromHalves((v.high_ << shift) | (v.low_ >> (64 - shift)), v.low_ << shift);
  }
  friend constexpr PortableUInt128 operator>>(PortableUInt128 v, int shift) {
    if (shift == 0) return v;
    if (shift >= 64) return FromHalves(0, v.high_ >> (shift - 64));
    return FromHalves(v.high_ >> shift, (v.low_ >> shift) | (v.high_ << (64 - shift)));
  }

  constexpr PortableUInt128& operator+=(PortableUInt128 b) { return *this = *this + b; }
  constexpr PortableUInt128& operator<<=(int shift) { return *this = *this << shift; }

  friend constexpr bool operator==(PortableUInt128 a, PortableUInt128 b) {
    return a.high_ == b.high_ && a.low_ == b.low_;
  }
  friend constexpr bool operator!=(PortableUInt128 a, PortableUInt128 b) { return !(a == b); }
  friend constexpr bool operator<(PortableUInt128 a, PortableUInt128 b) {
    return a.high_ != b.high_ ? a.high_ < b.high_ : a.low_ < b.low_;
  }
  friend constexpr bool operator>(PortableUInt128 a, PortableUInt128 b) { return b < a; }
  friend constexpr bool operator<=(PortableUInt128 a, PortableUInt128 b) { return !(b < a); }
  friend constexpr bool operator>=(PortableUInt128 a, PortableUInt128 b) { return !(a < b); }

private:
  std::uint64_t high_ = 0;
  std::uint64_t low_ = 0;
};

// Two's complement in the bits of a PortableUInt128.
class PortableInt128 {
public:
  constexpr PortableInt128() = default;

  // Implicit, as the built-in conversions are: signed values are sign-extended.
  template <std::integral T>
  constexpr PortableInt128(T value) : bits_(value) {}

  explicit constexpr PortableInt128(PortableUInt128 bits) : bits_(bits) {}
  explicit constexpr operator PortableUInt128() const { return bits_; }

  template <std::integral T>
  requires(!std::same_as<T, bool>) explicit constexpr operator T() const {
    return static_cast<T>(bits_);
  }

  friend constexpr PortableInt128 operator-(PortableInt128 v) {
    return PortableInt128(PortableUInt128() - v.bits_);
  }
  friend constexpr PortableInt128 operator+(PortableInt128 a, PortableInt128 b) {
    return PortableInt128(a.bits_ + b.bits_);
  }
  friend constexpr PortableInt128 operator-(PortableInt128 a, PortableInt128 b) {
    return PortableInt128(a.bits_ - b.bits_);
  }
  friend constexpr PortableInt128 operator*(PortableInt128 a, PortableInt128 b) {
    return PortableInt128(a.bits_ * b.bits_);
  }
  // Arithmetic: a negative number stays negative.
  friend constexpr PortableInt128 operator>>(PortableInt128 v, int shift) {
    return PortableInt128(v.Negative() ? ~(~v.bits_ >> shift) : v.bits_ >> shift);
  }

  constexpr PortableInt128& operator+=(PortableInt128 b) { return *this = *this + b; }

  friend constexpr bool operator==(PortableInt128 a, PortableInt128 b) {
    return a.bits_ == b.bits_;
  }
  friend constexpr bool operator!=(PortableInt128 a, PortableInt128 b) {
    return a.bits_ != b.bits_;
  }
  friend constexpr bool operator<(PortableInt128 a, PortableInt128 b) {
    return a.OrderKey() < b.OrderKey();
  }
  friend constexpr bool operator>(PortableInt128 a, PortableInt128 b) { return b < a; }
  friend constexpr bool operator<=(PortableInt128 a, PortableInt128 b) { return !(b < a); }
  friend constexpr bool operator>=(PortableInt128 a, PortableInt128 b) { return !(a < b); }

private:
  constexpr bool Negative() const { return (bits_.HighHalf() >> 63) != 0; }
  // The bits with the sign flipped: their unsigned order is the signed order of the numbers.
  constexpr PortableUInt128 OrderKey() const {
    return PortableUInt128::FromHalves(bits_.HighHalf() ^ (std::uint64_t{1} << 63),
                                       bits_.LowHalf());
  }

  PortableUInt128 bits_;
};

}  // namespace soft_detail
LAB_VARIANT_END
}  // namespace rtl
