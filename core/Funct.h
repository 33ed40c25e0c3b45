// The test function F(x) = x*sqrt(x) / ((1 + x*x) * sqrt(1 + 10*x*x)).
#pragma once

#include "core/My_types.h"
#include "rtl/IeeeArithmetic.h"
#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

namespace detail {
// F in its fixed order of steps, each rounded once; Arithmetic decides the number format (its
// Number: Extended, double or float) and how faults are found.
template <class Arithmetic>
typename Arithmetic::Number EvaluateF(typename Arithmetic::Number x) {
  using Number = typename Arithmetic::Number;
  constexpr Number kOne = Arithmetic::Of(1);
  constexpr Number kTen = Arithmetic::Of(10);
  const Number s = Arithmetic::Sqrt(x);
  const Number t = Arithmetic::Mul(s, x);
  // (x * 10) * x, not 10 * (x * x): the two round differently.
  Number u = Arithmetic::Mul(x, kTen);
  u = Arithmetic::Mul(u, x);
  u = Arithmetic::Add(u, kOne);
  const Number r = Arithmetic::Sqrt(u);
  Number v = Arithmetic::Mul(x, x);
  v = Arithmetic::Add(v, kOne);
  const Number d = Arithmetic::Mul(r, v);
  return Arithmetic::Div(t, d);
}
}  // namespace detail

// Defined for x >= 0; a negative x raises EInvalidOp at the first square root.
Extended F(Extended x);

// F in an IEEE format (T double or float), every step rounded once to T and checked
// (rtl/IeeeArithmetic.h).
template <class T>
T FIn(T x);

#define LAB_F_OF(T) extern template T FIn<T>(T);
LAB_FOR_EACH_IEEE_FORMAT(LAB_F_OF)
#undef LAB_F_OF

LAB_VARIANT_END
}  // namespace core
