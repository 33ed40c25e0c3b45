// The interpreter of a formula's node list (core/FormulaEval.h): at one abscissa, and at many in
// blocks. + − * /, sqrt and the integer powers are A's own steps here; the functions and the
// other powers are MPFR's (core/FormulaEval.cpp).
#include <algorithm>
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

namespace {

// Abscissae a batch evaluates side by side: enough for the steps of different abscissae to
// overlap, few enough for the stack of blocks to stay in the cache.
constexpr std::int64_t kBlock = 32;

// One node of the list over a block of n abscissae; top is the block on top of the stack (the
// first of the list's leaves starts at block 0).
template <class A>
void RunNodeOverBlock(const FormulaNode& node, const typename A::Number* constants,
                      const typename A::Number* x, std::int64_t n, typename A::Number*& top) {
  using Number = typename A::Number;
  switch (node.op) {
    case FormulaOp::kX:
      top += kBlock;
      for (std::int64_t i = 0; i < n; ++i) top[i] = x[i];
      return;
    case FormulaOp::kConstant: {
      top += kBlock;
      // A literal beyond the range overflows where it is used: the flag is the same once or n
      // times.
      Number c = constants[node.argument];
      if (IsInfinityOf(c)) c = OverflowingLiteral<A>(c);
      for (std::int64_t i = 0; i < n; ++i) top[i] = c;
      return;
    }
    case FormulaOp::kNeg:
      for (std::int64_t i = 0; i < n; ++i) top[i] = -top[i];
      return;
    case FormulaOp::kIntPow:
      for (std::int64_t i = 0; i < n; ++i) top[i] = IntegerPower<A>(top[i], node.argument);
      return;
    case FormulaOp::kSqrt:
      for (std::int64_t i = 0; i < n; ++i) top[i] = A::Sqrt(top[i]);
      return;
    case FormulaOp::kAdd:
    case FormulaOp::kSub:
    case FormulaOp::kMul:
    case FormulaOp::kDiv:
    case FormulaOp::kPow:
      break;
    default:
      for (std::int64_t i = 0; i < n; ++i) top[i] = detail::FunctionStep<A>(node.op, top[i]);
      return;
  }
  const Number* v = top;
  top -= kBlock;
  Number* w = top;
  switch (node.op) {
    case FormulaOp::kAdd:
      for (std::int64_t i = 0; i < n; ++i) w[i] = A::Add(w[i], v[i]);
      return;
    case FormulaOp::kSub:
      for (std::int64_t i = 0; i < n; ++i) w[i] = A::Sub(w[i], v[i]);
      return;
    case FormulaOp::kMul:
      for (std::int64_t i = 0; i < n; ++i) w[i] = A::Mul(w[i], v[i]);
      return;
    case FormulaOp::kDiv:
      for (std::int64_t i = 0; i < n; ++i) w[i] = A::Div(w[i], v[i]);
      return;
    default:
      for (std::int64_t i = 0; i < n; ++i) w[i] = detail::PowerStep<A>(w[i], v[i]);
      return;
  }
}

// w[i] = w[i] op v(i) for i < n, one loop per operation.
template <class A, class Operand>
void ArithmeticOverBlock(FormulaOp op, typename A::Number* w, std::int64_t n, Operand v) {
  switch (op) {
    case FormulaOp::kAdd:
      for (std::int64_t i = 0; i < n; ++i) w[i] = A::Add(w[i], v(i));
      return;
    case FormulaOp::kSub:
      for (std::int64_t i = 0; i < n; ++i) w[i] = A::Sub(w[i], v(i));
      return;
    case FormulaOp::kMul:
      for (std::int64_t i = 0; i < n; ++i) w[i] = A::Mul(w[i], v(i));
      return;
    default:
      for (std::int64_t i = 0; i < n; ++i) w[i] = A::Div(w[i], v(i));
      return;
  }
}

}  // namespace

template <class A>
void EvaluateFormulaAt(const Formula& formula, const typename A::Number* x, std::int64_t count,
                       typename A::Number* y) {
  using Number = typename A::Number;
  const Number* const constants = formula.Rounded<Number>().data();
  std::vector<Number> stack(static_cast<std::size_t>((formula.StackDepth() + 1) * kBlock));
  const std::vector<FormulaNode>& nodes = formula.Nodes();
  for (std::int64_t first = 0; first < count; first += kBlock) {
    const std::int64_t n = std::min(kBlock, count - first);
    const Number* const xs = x + first;
    Number* top = stack.data();  // one block below the first leaf's
    for (std::size_t k = 0; k < nodes.size(); ++k) {
      // An x or a constant right operand of + − * / is used at once, as in EvaluateFormula.
      const bool leaf = nodes[k].op == FormulaOp::kX || nodes[k].op == FormulaOp::kConstant;
      if (leaf && k > 0 && k + 1 < nodes.size() && IsArithmetic(nodes[k + 1].op)) {
        const FormulaOp op = nodes[k + 1].op;
        if (nodes[k].op == FormulaOp::kX) {
          ArithmeticOverBlock<A>(op, top, n, [xs](std::int64_t i) { return xs[i]; });
        } else {
          Number c = constants[nodes[k].argument];
          if (IsInfinityOf(c)) c = OverflowingLiteral<A>(c);
          ArithmeticOverBlock<A>(op, top, n, [c](std::int64_t) { return c; });
        }
        ++k;
        continue;
      }
      RunNodeOverBlock<A>(nodes[k], constants, xs, n, top);
    }
    for (std::int64_t i = 0; i < n; ++i) y[first + i] = top[i];
  }
}

#define LAB_EVALUATE_FORMULA_AT_OF(A) \
  template void EvaluateFormulaAt<A>(const Formula&, const A::Number*, std::int64_t, A::Number*);
LAB_EVALUATE_FORMULA_AT_OF(rtl::PlainArithmetic)
LAB_EVALUATE_FORMULA_AT_OF(rtl::PlainIeeeArithmetic<double>)
LAB_EVALUATE_FORMULA_AT_OF(rtl::PlainIeeeArithmetic<float>)
#undef LAB_EVALUATE_FORMULA_AT_OF

template Extended EvaluateFormula<rtl::PlainArithmetic>(const Formula&, Extended);
template Extended EvaluateFormula<rtl::CheckedArithmetic>(const Formula&, Extended);
#define LAB_EVALUATE_FORMULA_OF(T)                                            \
  template T EvaluateFormula<rtl::PlainIeeeArithmetic<T>>(const Formula&, T); \
  template T EvaluateFormula<rtl::CheckedIeeeArithmetic<T>>(const Formula&, T);
LAB_FOR_EACH_IEEE_FORMAT(LAB_EVALUATE_FORMULA_OF)
#undef LAB_EVALUATE_FORMULA_OF

LAB_VARIANT_END
}  // namespace core
