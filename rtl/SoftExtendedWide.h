// 128-bit integer steps of the software extended arithmetic: the 128-by-64 division (the x86-64
// divq instruction where there is one, plain 128-bit division elsewhere), leading zeros and a
// right shift that keeps a trace of every bit it drops.
//
// g++ and clang compute them with their __int128 and, on x86-64, with divq. Other compilers
// (MSVC) take the standard C++ path of PortableWide.h, which gives the same results; defining
// LAB_PORTABLE_WIDE=1 takes it everywhere, so that it can be tested where __int128 exists.
#pragma once

#include <bit>
#include <cstdint>

#include "rtl/PortableWide.h"
#include "rtl/Variant.h"

#if !defined(LAB_PORTABLE_WIDE)
#define LAB_PORTABLE_WIDE 0
#endif

#if defined(__SIZEOF_INT128__) && !LAB_PORTABLE_WIDE
#define LAB_HAVE_INT128 1
#else
#define LAB_HAVE_INT128 0
#endif

#if defined(__x86_64__) && defined(__GNUC__) && !LAB_PORTABLE_WIDE
#define LAB_HAVE_DIVQ 1
#else
#define LAB_HAVE_DIVQ 0
#endif

namespace rtl {
LAB_VARIANT_BEGIN
namespace soft_detail {

#if LAB_HAVE_INT128
__extension__ typedef unsigned __int128 UInt128;
__extension__ typedef __int128 Int128;
#else
using UInt128 = PortableUInt128;
using Int128 = PortableInt128;
#endif

constexpr std::uint64_t High(UInt128 v) { return static_cast<std::uint64_t>(v >> 64); }
constexpr std::uint64_t Low(UInt128 v) { return static_cast<std::uint64_t>(v); }
constexpr UInt128 Join(std::uint64_t high, std::uint64_t low) {
  return (static_cast<UInt128>(high) << 64) | low;
}

constexpr int CountLeadingZeros(UInt128 v) {
  const std::uint64_t high = High(v);
  return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(Low(v));
}

// v >> shift with the dropped bits ORed into bit 0 (sticky), for any shift >= 0. A nonzero
// value never becomes zero, so that the later rounding still tells "exact" from "inexact".
constexpr UInt128 ShiftRightJam(UInt128 v, int shift) {
  if (shift == 0) return v;
  if (shift >= 128) return v != 0;
  const UInt128 dropped = v << (128 - shift);
  return (v >> shift) | (dropped != 0);
}

// (high:low) / divisor and its remainder, for high < divisor (so that the quotient fits 64
// bits). Both dividers give the same results; the division uses the fastest one present.
struct PortableWideDivider {
  static std::uint64_t Divide(std::uint64_t high, std::uint64_t low, std::uint64_t divisor,
                              std::uint64_t& remainder) {
#if LAB_HAVE_INT128
    const UInt128 dividend = Join(high, low);
    remainder = static_cast<std::uint64_t>(dividend % divisor);
    return static_cast<std::uint64_t>(dividend / divisor);
#else
    return DividePortable(high, low, divisor, remainder);
#endif
  }
};

#if LAB_HAVE_DIVQ
// The compiler's 128-bit division is a library call that is several times slower than divq.
struct X86WideDivider {
  static std::uint64_t Divide(std::uint64_t high, std::uint64_t low, std::uint64_t divisor,
                              std::uint64_t& remainder) {
    std::uint64_t quotient;
    asm("divq %[divisor]"
        : "=a"(quotient), "=d"(remainder)
        : "a"(low), "d"(high), [divisor] "rm"(divisor)
        : "cc");
    return quotient;
  }
};
using WideDivider = X86WideDivider;
#else
using WideDivider = PortableWideDivider;
#endif

// Division by a divisor known in advance, through its reciprocal: two multiplications and a
// correction instead of a division, with the same quotient and remainder (the 2-by-1 division
// of Moller and Granlund, "Improved division by invariant integers", 2011). The divisor must
// have its top bit set.
class ReciprocalDivider {
public:
  constexpr ReciprocalDivider() = default;
  // The reciprocal floor((2^128 - 1) / divisor) - 2^64.
  explicit ReciprocalDivider(std::uint64_t divisor) {
    std::uint64_t unused;
    reciprocal_ = WideDivider::Divide(~divisor, ~std::uint64_t{0}, divisor, unused);
  }

  std::uint64_t Divide(std::uint64_t high, std::uint64_t low, std::uint64_t divisor,
                       std::uint64_t& remainder) const {
    const UInt128 estimate = static_cast<UInt128>(reciprocal_) * high + Join(high, low);
    std::uint64_t quotient = High(estimate) + 1;
    std::uint64_t rest = low - quotient * divisor;  // modulo 2^64
    // Half of all divisions take this correction: without a branch, which would mispredict.
    const std::uint64_t over = 0 - static_cast<std::uint64_t>(rest > Low(estimate));
    quotient += over;
    rest += over & divisor;
    if (rest >= divisor) [[unlikely]] {
      ++quotient;
      rest -= divisor;
    }
    remainder = rest;
    return quotient;
  }

private:
  std::uint64_t reciprocal_ = 0;
};

#if LAB_HAVE_DIVQ
// divq is faster than the reciprocal on x86-64; there a prepared divisor keeps nothing more.
struct PreparedX86Divider : X86WideDivider {
  constexpr PreparedX86Divider() = default;
  explicit constexpr PreparedX86Divider(std::uint64_t) {}
};
using InvariantDivider = PreparedX86Divider;
#else
// Without a 128-by-64 division instruction, the compiler's division is a slow library loop.
using InvariantDivider = ReciprocalDivider;
#endif

}  // namespace soft_detail
LAB_VARIANT_END
}  // namespace rtl
