// IEEE binary64 arithmetic beside the extended one: every step rounded once to a double (SSE2 on
// x86, never the x87), faults found from the results as CheckedArithmetic.h finds them, and the
// sticky flags of the double unit for code that runs unchecked.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "rtl/CheckedArithmetic.h"
#include "rtl/Extended.h"
#include "rtl/ExtendedBits.h"
#include "rtl/FpuFlags.h"
#include "rtl/Variant.h"

#if !defined(__x86_64__) && !defined(__aarch64__)
#include <cfenv>
#endif

namespace rtl {
LAB_VARIANT_BEGIN

// The extended number equal to the double d (every double is one): zeros, subnormals,
// infinities and NaNs included.
inline Extended ExtendedOfDouble(double d) {
#if LAB_SOFT_EXTENDED
  const auto bits = std::bit_cast<std::uint64_t>(d);
  const auto sign = static_cast<std::uint16_t>((bits >> 63) << 15);
  const auto exponent = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (exponent == 0x7FF) {
    return ExtendedOf(
        {static_cast<std::uint16_t>(sign | 0x7FFF), (std::uint64_t{1} << 63) | (fraction << 11)});
  }
  if (exponent == 0) {
    if (fraction == 0) return ExtendedOf({sign, 0});
    // A subnormal double is a normal extended number: shift its leading bit to the top.
    const int shift = std::countl_zero(fraction);
    const int biased = 16383 - 1022 - (shift - 11);
    return ExtendedOf({static_cast<std::uint16_t>(sign | biased), fraction << shift});
  }
  return ExtendedOf({static_cast<std::uint16_t>(sign | (exponent - 1023 + 16383)),
                     (std::uint64_t{1} << 63) | (fraction << 11)});
#else
  return static_cast<Extended>(d);
#endif
}

namespace detail {
inline void CheckNonFiniteDouble(double r, double a, double b) {
  CheckNonFinite(ExtendedOfDouble(r), ExtendedOfDouble(a), ExtendedOfDouble(b));
}
inline void CheckNonFiniteDoubleQuotient(double r, double a, double b) {
  CheckNonFiniteQuotient(ExtendedOfDouble(r), ExtendedOfDouble(a), ExtendedOfDouble(b));
}
}  // namespace detail

// The double steps without checks, for code that reads the double flags afterwards.
struct PlainDoubleArithmetic {
  using Number = double;
  static constexpr double Of(std::int32_t value) { return static_cast<double>(value); }
  static double Add(double a, double b) { return a + b; }
  static double Sub(double a, double b) { return a - b; }
  static double Mul(double a, double b) { return a * b; }
  static double Div(double a, double b) { return a / b; }
  static double Sqrt(double x) { return std::sqrt(x); }
};

// The double steps raising EInvalidOp, EZeroDivide and EOverflow as the extended ones do.
struct CheckedDoubleArithmetic {
  using Number = double;
  static constexpr double Of(std::int32_t value) { return static_cast<double>(value); }
  static double Add(double a, double b) {
    const double r = a + b;
    if (!std::isfinite(r)) [[unlikely]]
      detail::CheckNonFiniteDouble(r, a, b);
    return r;
  }
  static double Sub(double a, double b) {
    const double r = a - b;
    if (!std::isfinite(r)) [[unlikely]]
      detail::CheckNonFiniteDouble(r, a, b);
    return r;
  }
  static double Mul(double a, double b) {
    const double r = a * b;
    if (!std::isfinite(r)) [[unlikely]]
      detail::CheckNonFiniteDouble(r, a, b);
    return r;
  }
  static double Div(double a, double b) {
    const double r = a / b;
    if (!std::isfinite(r)) [[unlikely]]
      detail::CheckNonFiniteDoubleQuotient(r, a, b);
    return r;
  }
  static double Sqrt(double x) {
    const double r = std::sqrt(x);
    if (std::isnan(r)) [[unlikely]]
      detail::CheckNonFiniteRoot(ExtendedOfDouble(r), ExtendedOfDouble(x));
    return r;
  }
};

// The sticky fault flags of the double unit (MXCSR on x86, FPSR on AArch64), in the bit values of
// kFpuFaultFlags. As for the x87 flags, keep the operations they cover in a non-inlined function
// between the two calls.
inline void ClearDoubleFlags() {
#if defined(__x86_64__)
  std::uint32_t csr;
  asm volatile("stmxcsr %0" : "=m"(csr) : : "memory");
  csr &= ~std::uint32_t{0x3F};
  asm volatile("ldmxcsr %0" : : "m"(csr) : "memory");
#elif defined(__aarch64__)
  std::uint64_t fpsr;
  asm volatile("mrs %0, fpsr" : "=r"(fpsr) : : "memory");
  fpsr &= ~std::uint64_t{0x9F};
  asm volatile("msr fpsr, %0" : : "r"(fpsr) : "memory");
#else
  std::feclearexcept(FE_ALL_EXCEPT);
#endif
}

inline std::uint16_t RaisedDoubleFaults() {
#if defined(__x86_64__)
  std::uint32_t csr;
  asm volatile("stmxcsr %0" : "=m"(csr) : : "memory");
  return static_cast<std::uint16_t>(csr & kFpuFaultFlags);  // IE 1, ZE 4, OE 8, as the x87's
#elif defined(__aarch64__)
  std::uint64_t fpsr;
  asm volatile("mrs %0, fpsr" : "=r"(fpsr) : : "memory");
  // IOC bit 0, DZC bit 1, OFC bit 2
  return static_cast<std::uint16_t>((fpsr & 1U) | ((fpsr & 2U) << 1) | ((fpsr & 4U) << 1));
#else
  const int raised = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  return static_cast<std::uint16_t>(((raised & FE_INVALID) ? 1 : 0) |
                                    ((raised & FE_DIVBYZERO) ? 4 : 0) |
                                    ((raised & FE_OVERFLOW) ? 8 : 0));
#endif
}

// Raises the given fault flags among those RaisedFpuFaults reads, so that code watching the
// extended flags also sees the faults of double arithmetic.
inline void NoteFpuFaults(std::uint16_t flags) {
  flags &= kFpuFaultFlags;
  if (flags == 0) return;
#if LAB_SOFT_EXTENDED
  soft_detail::raisedFlags = static_cast<std::uint16_t>(soft_detail::raisedFlags | flags);
#else
  // The x87 environment: control, status and tag words first, 28 bytes in all.
  std::uint16_t environment[14];
  asm volatile("fnstenv %0" : "=m"(environment) : : "memory");
  environment[2] = static_cast<std::uint16_t>(environment[2] | flags);
  asm volatile("fldenv %0" : : "m"(environment) : "memory");
#endif
}

LAB_VARIANT_END
}  // namespace rtl
