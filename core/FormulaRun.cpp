// The interpreter of a formula's node list (core/FormulaEval.h) at one abscissa (many at once:
// core/FormulaBatch.cpp). + − * /, sqrt and the integer powers are A's own steps here; the
// functions and the other powers are MPFR's (core/FormulaEval.cpp).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/FormatList.h"
#include "core/FormulaEval.h"
#include "core/FormulaSteps.h"
#include "rtl/CheckedArithmetic.h"
#include "rtl/IeeeArithmetic.h"

namespace core {
LAB_VARIANT_BEGIN

namespace {

using detail::Arithmetic;
using detail::IntegerPower;
using detail::IsArithmetic;
using detail::IsInfinityOf;
using detail::OverflowingLiteral;

// Values most formulas keep at once fit here; a deeper formula takes them from the heap.
constexpr std::int32_t kStackOnFrame = 32;

// The postfix list evaluated with the top of the stack held apart from the rest (in a register
// where it can be), and an x or a constant that is the right operand of + − * / used at once
// instead of going through the stack. The steps and their order are those of the list. stack
// has room for StackDepth() values: the held top leaves one place, which the first push fills
// with the initial value.
template <class A>
typename A::Number Run(const Formula& formula, typename A::Number x, typename A::Number* stack) {
  using Number = typename A::Number;
  const Number* const constants = formula.Rounded<Number>().data();
  const FormulaNode* node = formula.Nodes().data();
  const FormulaNode* const end = node + formula.Nodes().size();
  Number top = A::Of(0);
  Number* below = stack;  // the next free place under the top
  for (; node != end; ++node) {
    Number leaf;
    switch (node->op) {
      case FormulaOp::kX:
        leaf = x;
        break;
      case FormulaOp::kConstant:
        leaf = constants[node->argument];
        if (IsInfinityOf(leaf)) leaf = OverflowingLiteral<A>(leaf);
        break;
      case FormulaOp::kNeg:
        top = -top;
        continue;
      case FormulaOp::kIntPow:
        top = IntegerPower<A>(top, node->argument);
        continue;
      case FormulaOp::kSqrt:
        top = A::Sqrt(top);
        continue;
      case FormulaOp::kAdd:
      case FormulaOp::kSub:
      case FormulaOp::kMul:
      case FormulaOp::kDiv:
        --below;
        top = Arithmetic<A>(node->op, *below, top);
        continue;
      case FormulaOp::kPow:
        --below;
        top = detail::PowerStep<A>(*below, top);
        continue;
      default:
        top = detail::FunctionStep<A>(node->op, top);
        continue;
    }
    if (node + 1 != end && IsArithmetic(node[1].op)) {
      ++node;
      top = Arithmetic<A>(node->op, top, leaf);
    } else {
      *below++ = top;
      top = leaf;
    }
  }
  return top;
}

}  // namespace

template <class A>
typename A::Number EvaluateFormula(const Formula& formula, typename A::Number x) {
  using Number = typename A::Number;
  if (formula.StackDepth() <= kStackOnFrame) {
    Number stack[kStackOnFrame];
    return Run<A>(formula, x, stack);
  }
  std::vector<Number> stack(static_cast<std::size_t>(formula.StackDepth()));
  return Run<A>(formula, x, stack.data());
}

template Extended EvaluateFormula<rtl::PlainArithmetic>(const Formula&, Extended);
template Extended EvaluateFormula<rtl::CheckedArithmetic>(const Formula&, Extended);
#define LAB_EVALUATE_FORMULA_OF(T)                                            \
  template T EvaluateFormula<rtl::PlainIeeeArithmetic<T>>(const Formula&, T); \
  template T EvaluateFormula<rtl::CheckedIeeeArithmetic<T>>(const Formula&, T);
LAB_FOR_EACH_IEEE_FORMAT(LAB_EVALUATE_FORMULA_OF)
#undef LAB_EVALUATE_FORMULA_OF

LAB_VARIANT_END
}  // namespace core
