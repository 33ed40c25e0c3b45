// The steps of a formula's evaluation (core/FormulaEval.h) that the interpreter of the node list
// (core/FormulaRun.cpp) shares with the steps computed by MPFR (core/FormulaEval.cpp).
#pragma once

#include <cmath>
#include <cstdint>
#include <type_traits>

#include "core/Formula.h"
#include "core/My_types.h"
#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN
namespace detail {

template <class T>
bool IsInfinityOf(T x) {
  if constexpr (std::is_same_v<T, Extended>) {
    return !rtl::IsFinite(x) && !rtl::IsNaN(x);
  } else {
    return std::isinf(x);
  }
}

inline bool IsArithmetic(FormulaOp op) {
  return static_cast<unsigned>(op) - static_cast<unsigned>(FormulaOp::kAdd) <=
         static_cast<unsigned>(FormulaOp::kDiv) - static_cast<unsigned>(FormulaOp::kAdd);
}

// + − * / of A, op one of them.
template <class A>
typename A::Number Arithmetic(FormulaOp op, typename A::Number w, typename A::Number v) {
  switch (op) {
    case FormulaOp::kAdd:
      return A::Add(w, v);
    case FormulaOp::kSub:
      return A::Sub(w, v);
    case FormulaOp::kMul:
      return A::Mul(w, v);
    default:
      return A::Div(w, v);
  }
}

// u · u · … · u from the left, k factors; 1 / u^|k| for k < 0.
template <class A>
typename A::Number IntegerPower(typename A::Number u, std::int64_t k) {
  using Number = typename A::Number;
  const std::int64_t n = k < 0 ? -k : k;
  if (n == 0) return A::Of(1);
  Number product = u;
  for (std::int64_t i = 1; i < n; ++i) product = A::Mul(product, u);
  return k < 0 ? A::Div(A::Of(1), product) : product;
}

// Through MPFR, for the arithmetics of core/NumberFormat.h: a literal beyond the range, which
// overflows where it is used (out of line: the faulting step keeps its operands in memory, which
// the loops that use constants should not); a function of FormulaOp (not sqrt); a power u^v.
template <class A>
typename A::Number OverflowingLiteral(typename A::Number infinity);
template <class A>
typename A::Number FunctionStep(FormulaOp op, typename A::Number u);
template <class A>
typename A::Number PowerStep(typename A::Number u, typename A::Number v);

}  // namespace detail
LAB_VARIANT_END
}  // namespace core
