// Extended arithmetic whose steps raise the floating-point errors of the program's environment:
// an invalid operation (EInvalidOp), a division of a non-zero number by zero (EZeroDivide) and an
// overflow (EOverflow), each before the faulting result reaches the caller. Underflow, denormal
// operands and inexact results are delivered silently. The faults are found from the result: with
// all exceptions masked the x87 (and SoftExtended alike) returns a NaN exactly for an invalid
// operation on non-NaN operands and an infinity exactly for an overflow or a division by zero of
// finite operands.
#pragma once

#include <cmath>
#include <cstdint>

#include "rtl/Extended.h"
#include "rtl/Variant.h"

namespace rtl {
LAB_VARIANT_BEGIN

#if defined(__x86_64__) || defined(__i386__)
// The x87 square root itself, correctly rounded. The library's sqrtl is not used: for a negative
// argument it returns a NaN without leaving the invalid-operation flag raised.
inline long double SquareRoot(long double x) {
  asm("fsqrt" : "+t"(x));
  return x;
}
#endif

[[noreturn]] void RaiseInvalidOp();
[[noreturn]] void RaiseZeroDivide();
[[noreturn]] void RaiseOverflow();

namespace detail {
// Raises the fault that a non-finite result r of a + b, a - b or a * b stands for, if any.
void CheckNonFinite(Extended r, Extended a, Extended b);
void CheckNonFiniteQuotient(Extended r, Extended a, Extended b);
void CheckNonFiniteRoot(Extended r, Extended x);
}  // namespace detail

inline Extended CheckedAdd(Extended a, Extended b) {
  const Extended r = a + b;
  if (!IsFinite(r)) [[unlikely]]
    detail::CheckNonFinite(r, a, b);
  return r;
}

inline Extended CheckedSub(Extended a, Extended b) {
  const Extended r = a - b;
  if (!IsFinite(r)) [[unlikely]]
    detail::CheckNonFinite(r, a, b);
  return r;
}

inline Extended CheckedMul(Extended a, Extended b) {
  const Extended r = a * b;
  if (!IsFinite(r)) [[unlikely]]
    detail::CheckNonFinite(r, a, b);
  return r;
}

inline Extended CheckedDiv(Extended a, Extended b) {
  const Extended r = a / b;
  if (!IsFinite(r)) [[unlikely]]
    detail::CheckNonFiniteQuotient(r, a, b);
  return r;
}

inline Extended CheckedSqrt(Extended x) {
  const Extended r = SquareRoot(x);
  if (IsNaN(r)) [[unlikely]]
    detail::CheckNonFiniteRoot(r, x);
  return r;
}

// Rounds to a double (to nearest, ties to even); a finite value too large for a double overflows.
inline double CheckedToDouble(Extended x) {
  const double d = static_cast<double>(x);
  if (std::isinf(d) && IsFinite(x)) [[unlikely]]
    RaiseOverflow();
  return d;
}

// The same steps without the checks, for code that detects faults by other means (FpuFlags.h).
struct PlainArithmetic {
  using Number = Extended;
  static constexpr Extended Of(std::int32_t value) { return ToExtended(value); }
  static Extended Add(Extended a, Extended b) { return a + b; }
  static Extended Sub(Extended a, Extended b) { return a - b; }
  static Extended Mul(Extended a, Extended b) { return a * b; }
  static Extended Div(Extended a, Extended b) { return a / b; }
  static Extended Sqrt(Extended x) { return SquareRoot(x); }
};

struct CheckedArithmetic {
  using Number = Extended;
  static constexpr Extended Of(std::int32_t value) { return ToExtended(value); }
  static Extended Add(Extended a, Extended b) { return CheckedAdd(a, b); }
  static Extended Sub(Extended a, Extended b) { return CheckedSub(a, b); }
  static Extended Mul(Extended a, Extended b) { return CheckedMul(a, b); }
  static Extended Div(Extended a, Extended b) { return CheckedDiv(a, b); }
  static Extended Sqrt(Extended x) { return CheckedSqrt(x); }
};

LAB_VARIANT_END
}  // namespace rtl
