// 128-bit integer steps of the software extended arithmetic: the 128-by-64 division (the x86-64
// divq instruction where there is one, plain 128-bit division elsewhere), leading zeros and a
// right shift that keeps a trace of every bit it drops.
#pragma once

#include <bit>
#include <cstdint>

namespace rtl::soft_detail {

__extension__ typedef unsigned __int128 UInt128;
__extension__ typedef __int128 Int128;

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
    const UInt128 dividend = Join(high, low);
    remainder = static_cast<std::uint64_t>(dividend % divisor);
    return static_cast<std::uint64_t>(dividend / divisor);
  }
};

#if defined(__x86_64__)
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

}  // namespace rtl::soft_detail
