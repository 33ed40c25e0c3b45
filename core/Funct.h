// The test function F(x) = x*sqrt(x) / ((1 + x*x) * sqrt(1 + 10*x*x)).
#pragma once

#include "core/My_types.h"
#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

namespace detail {
// F in its fixed order of steps, each rounded once; Arithmetic decides how faults are found.
template <class Arithmetic>
Extended EvaluateF(Extended x) {
  constexpr Extended kOne = rtl::ToExtended(1);
  constexpr Extended kTen = rtl::ToExtended(10);
  const Extended s = Arithmetic::Sqrt(x);
  const Extended t = Arithmetic::Mul(s, x);
  // (x * 10) * x, not 10 * (x * x): the two round differently.
  Extended u = Arithmetic::Mul(x, kTen);
  u = Arithmetic::Mul(u, x);
  u = Arithmetic::Add(u, kOne);
  const Extended r = Arithmetic::Sqrt(u);
  Extended v = Arithmetic::Mul(x, x);
  v = Arithmetic::Add(v, kOne);
  const Extended d = Arithmetic::Mul(r, v);
  return Arithmetic::Div(t, d);
}
}  // namespace detail

// Defined for x >= 0; a negative x raises EInvalidOp at the first square root.
Extended F(Extended x);

LAB_VARIANT_END
}  // namespace core
