// The value of a parsed formula (core/Formula.h) at x: in a number format, every step rounded once
// to it in the order the formula is written, and as a certified ball of Arb. How each step rounds
// is in docs/computation.md, "A formula for F". The balls are in core/FormulaBall.h. A build
// without MPFR (LAB_EXACT_REFERENCE off) parses formulas but refuses to evaluate them.
#pragma once

#include <cstdint>
#include <type_traits>

#include "core/Formula.h"
#include "core/FormulaCode.h"
#include "core/My_types.h"
#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

// A is one of the arithmetics of rtl/CheckedArithmetic.h and rtl/IeeeArithmetic.h: + − * / and
// sqrt are its own steps, and a fault of any other step (a function's overflow, log 0, the log of
// a negative, 0 to a negative power) is made by the equivalent faulting step of A, so that the
// checked arithmetics raise EOverflow, EZeroDivide or EInvalidOp and the plain ones leave the
// flag their steps would. Always interpreted: the plain arithmetics' entry through the formula's
// machine code is FastFormulaAt.
template <class A>
typename A::Number EvaluateFormula(const Formula& formula, typename A::Number x);

// The formula at x[0], …, x[count − 1] into y, the same steps at each abscissa as
// EvaluateFormula, computed node by node over blocks of abscissae so that the steps of different
// abscissae overlap, or by the formula's machine code where it has one. For the plain arithmetics
// (A::Number of each format), whose flags are the same in any order of the steps.
template <class A>
void EvaluateFormulaAt(const Formula& formula, const typename A::Number* x, std::int64_t count,
                       typename A::Number* y);

// EvaluateFormula of a plain arithmetic A (FormulaCode.h), as the fast sampling takes F at each
// abscissa: through the formula's code where it has one, which reads an extended x where it lies
// (an extended argument is passed in memory: no copy), else interpreted.
template <class A>
typename A::Number FastFormulaAt(const Formula& formula, const typename A::Number& x) {
  static_assert(detail::kIsPlain<A>);
  using Number = typename A::Number;
  if (const FormulaCode* code = formula.Code(); code && code->Entries<Number>().at) {
    if constexpr (std::is_same_v<Number, Extended>) {
      return code->Entries<Number>().at(&x);
    } else {
      return code->Entries<Number>().at(x);
    }
  }
  return EvaluateFormula<A>(formula, x);
}

namespace detail {
// The constant rounded once to the nearest number of T (Extended, double or float), an infinity
// beyond its range.
template <class T>
T RoundConstant(const FormulaConstant& constant);
}  // namespace detail

LAB_VARIANT_END
}  // namespace core
