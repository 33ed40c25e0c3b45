// The IEEE binary formats beside the extended one, binary64 (double) and binary32 (float): every
// step rounded once to the format (SSE on x86, never the x87), faults found from the results as
// CheckedArithmetic.h finds them, and the sticky flags of the unit both formats share (MXCSR on
// x86, FPSR on AArch64) for code that runs unchecked. The arithmetics present the interface of
// the extended ones: Number, Of, Add, Sub, Mul, Div, Sqrt.
#pragma once

#include <bit>
#include <cmath>
#include <concepts>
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

// The extended number equal to the single f: every single is a double.
inline Extended ExtendedOfSingle(float f) { return ExtendedOfDouble(static_cast<double>(f)); }

// The extended number equal to a number of either IEEE format.
inline Extended ExtendedOfIeee(double d) { return ExtendedOfDouble(d); }
inline Extended ExtendedOfIeee(float f) { return ExtendedOfSingle(f); }

// X(T) for each IEEE format the arithmetics below compute in, the one list of them: the core's
// list of formats (core/FormatList.h) and its explicit instantiations for the IEEE formats go
// through it.
#define LAB_FOR_EACH_IEEE_FORMAT(X) X(double) X(float)

#define LAB_IEEE_SAME_AS_(U) || std::same_as<T, U>
template <class T>
concept IeeeBinary = false LAB_FOR_EACH_IEEE_FORMAT(LAB_IEEE_SAME_AS_);
#undef LAB_IEEE_SAME_AS_

// The steps without checks, for code that reads the IEEE flags afterwards.
template <IeeeBinary T>
struct PlainIeeeArithmetic {
  using Number = T;
  // Exact for the integers the algorithms use (|value| <= 2^24).
  static constexpr T Of(std::int32_t value) { return static_cast<T>(value); }
  static T Add(T a, T b) { return a + b; }
  static T Sub(T a, T b) { return a - b; }
  static T Mul(T a, T b) { return a * b; }
  static T Div(T a, T b) { return a / b; }
  static T Sqrt(T x) { return std::sqrt(x); }
};

// The steps raising EInvalidOp, EZeroDivide and EOverflow as the extended ones do: the operands
// and the result convert exactly to extended, where the extended checks tell the fault.
template <IeeeBinary T>
struct CheckedIeeeArithmetic {
  using Number = T;
  static constexpr T Of(std::int32_t value) { return static_cast<T>(value); }
  static T Add(T a, T b) { return Checked(a + b, a, b); }
  static T Sub(T a, T b) { return Checked(a - b, a, b); }
  static T Mul(T a, T b) { return Checked(a * b, a, b); }
  static T Div(T a, T b) {
    const T r = a / b;
    if (!std::isfinite(r)) [[unlikely]]
      detail::CheckNonFiniteQuotient(ExtendedOfIeee(r), ExtendedOfIeee(a), ExtendedOfIeee(b));
    return r;
  }
  static T Sqrt(T x) {
    const T r = std::sqrt(x);
    if (std::isnan(r)) [[unlikely]]
      detail::CheckNonFiniteRoot(ExtendedOfIeee(r), ExtendedOfIeee(x));
    return r;
  }

private:
  static T Checked(T r, T a, T b) {
    if (!std::isfinite(r)) [[unlikely]]
      detail::CheckNonFinite(ExtendedOfIeee(r), ExtendedOfIeee(a), ExtendedOfIeee(b));
    return r;
  }
};

using PlainDoubleArithmetic = PlainIeeeArithmetic<double>;
using CheckedDoubleArithmetic = CheckedIeeeArithmetic<double>;
using PlainSingleArithmetic = PlainIeeeArithmetic<float>;
using CheckedSingleArithmetic = CheckedIeeeArithmetic<float>;

// Rounds to the format T (to nearest, ties to even); a finite value too large for T overflows.
template <IeeeBinary T>
T CheckedToIeee(double d) {
  const auto f = static_cast<T>(d);
  if (std::isinf(f) && std::isfinite(d)) [[unlikely]]
    RaiseOverflow();
  return f;
}
inline float CheckedToSingle(double d) { return CheckedToIeee<float>(d); }

// The sticky fault flags of the unit of both IEEE formats (MXCSR on x86, FPSR on AArch64), in the
// bit values of kFpuFaultFlags. As for the x87 flags, keep the operations they cover in a
// non-inlined function between the two calls.
inline void ClearIeeeFlags() {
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

inline std::uint16_t RaisedIeeeFaults() {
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
// extended flags also sees the faults of the IEEE formats.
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
