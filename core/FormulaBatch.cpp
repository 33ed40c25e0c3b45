// A formula at many abscissae (EvaluateFormulaAt of core/FormulaEval.h), column by column: the
// node list is first turned into steps over blocks of abscissae, each step one tight loop over a
// block. An x or a constant is read where it is used instead of being copied into a block first,
// u^2 is the product u * u, and a square root right after + − * / is taken before the result is
// stored: each loop loads and stores its values once. The steps at each abscissa are those of
// EvaluateFormula, in the same order, so the bits are the same, and so are the flags, which the
// plain arithmetics raise whatever the order of the abscissae.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/FormatList.h"
#include "core/FormulaCode.h"
#include "core/FormulaEval.h"
#include "core/FormulaSteps.h"
#include "rtl/CheckedArithmetic.h"
#include "rtl/IeeeArithmetic.h"

namespace core {
LAB_VARIANT_BEGIN

namespace {

using detail::IntegerPower;
using detail::IsInfinityOf;
using detail::OverflowingLiteral;

// Abscissae a step computes at a time: enough for the steps of different abscissae to overlap,
// few enough for the blocks to stay in the cache.
constexpr std::int64_t kBlock = 32;

// Where a step reads an operand: the block of its place on the stack, the abscissae, a constant.
struct Operand {
  enum class Source : std::uint8_t { kStack, kX, kConstant };
  Source source;
  std::int64_t index;  // the block, or the constant's index
};

// out = left op right (op one of + − * / and the power u^v), or out = op(left) for the other ops;
// out is the block of the result's place on the stack.
struct Step {
  FormulaOp op;
  Operand left;
  Operand right;
  std::int64_t argument;  // the exponent of kIntPow
  std::int64_t out;
  bool thenSqrt;  // + − * / followed by sqrt
};

bool IsBinary(FormulaOp op) { return detail::IsArithmetic(op) || op == FormulaOp::kPow; }

// The steps of the node list; result is where the formula's value ends up.
std::vector<Step> PlanOf(const Formula& formula, Operand& result) {
  std::vector<Step> steps;
  std::vector<Operand> stack;
  for (const FormulaNode& node : formula.Nodes()) {
    const auto place = [&stack] { return static_cast<std::int64_t>(stack.size()); };
    switch (node.op) {
      case FormulaOp::kX:
        stack.push_back({Operand::Source::kX, 0});
        continue;
      case FormulaOp::kConstant:
        stack.push_back({Operand::Source::kConstant, node.argument});
        continue;
      default:
        break;
    }
    if (IsBinary(node.op)) {
      const Operand right = stack.back();
      stack.pop_back();
      const Operand left = stack.back();
      stack.pop_back();
      steps.push_back({node.op, left, right, 0, place(), false});
    } else {
      const Operand u = stack.back();
      stack.pop_back();
      const bool afterArithmetic = u.source == Operand::Source::kStack && !steps.empty() &&
                                   steps.back().out == u.index &&
                                   detail::IsArithmetic(steps.back().op) && !steps.back().thenSqrt;
      if (node.op == FormulaOp::kSqrt && afterArithmetic) {
        steps.back().thenSqrt = true;
      } else if (node.op == FormulaOp::kIntPow && node.argument == 1) {
        stack.push_back(u);  // u itself
        continue;
      } else if (node.op == FormulaOp::kIntPow && node.argument == 2) {
        steps.push_back({FormulaOp::kMul, u, u, 0, place(), false});
      } else {
        steps.push_back({node.op, u, u, node.argument, place(), false});
      }
    }
    stack.push_back({Operand::Source::kStack, place()});
  }
  result = stack.back();
  return steps;
}

// An operand of a step: an array indexed by the abscissa, or one value for all.
template <class Number>
struct FromArray {
  const Number* values;
  Number operator()(std::int64_t i) const { return values[i]; }
};
template <class Number>
struct FromValue {
  Number value;
  Number operator()(std::int64_t) const { return value; }
};

template <class A, FormulaOp kOp, bool kThenSqrt, class Left, class Right>
void ArithmeticLoop(typename A::Number* out, Left left, Right right, std::int64_t n) {
  for (std::int64_t i = 0; i < n; ++i) {
    typename A::Number r;
    if constexpr (kOp == FormulaOp::kAdd) {
      r = A::Add(left(i), right(i));
    } else if constexpr (kOp == FormulaOp::kSub) {
      r = A::Sub(left(i), right(i));
    } else if constexpr (kOp == FormulaOp::kMul) {
      r = A::Mul(left(i), right(i));
    } else {
      r = A::Div(left(i), right(i));
    }
    if constexpr (kThenSqrt) r = A::Sqrt(r);
    out[i] = r;
  }
}

template <class A, bool kThenSqrt, class Left, class Right>
void ArithmeticOver(FormulaOp op, typename A::Number* out, Left left, Right right, std::int64_t n) {
  switch (op) {
    case FormulaOp::kAdd:
      return ArithmeticLoop<A, FormulaOp::kAdd, kThenSqrt>(out, left, right, n);
    case FormulaOp::kSub:
      return ArithmeticLoop<A, FormulaOp::kSub, kThenSqrt>(out, left, right, n);
    case FormulaOp::kMul:
      return ArithmeticLoop<A, FormulaOp::kMul, kThenSqrt>(out, left, right, n);
    default:
      return ArithmeticLoop<A, FormulaOp::kDiv, kThenSqrt>(out, left, right, n);
  }
}

template <class A, class Left, class Right>
void BinaryOver(const Step& step, typename A::Number* out, Left left, Right right, std::int64_t n) {
  if (step.op == FormulaOp::kPow) {
    for (std::int64_t i = 0; i < n; ++i) out[i] = detail::PowerStep<A>(left(i), right(i));
  } else if (step.thenSqrt) {
    ArithmeticOver<A, true>(step.op, out, left, right, n);
  } else {
    ArithmeticOver<A, false>(step.op, out, left, right, n);
  }
}

template <class A, class Operand>
void UnaryOver(const Step& step, typename A::Number* out, Operand u, std::int64_t n) {
  switch (step.op) {
    case FormulaOp::kNeg:
      for (std::int64_t i = 0; i < n; ++i) out[i] = -u(i);
      return;
    case FormulaOp::kSqrt:
      for (std::int64_t i = 0; i < n; ++i) out[i] = A::Sqrt(u(i));
      return;
    case FormulaOp::kIntPow:
      for (std::int64_t i = 0; i < n; ++i) out[i] = IntegerPower<A>(u(i), step.argument);
      return;
    default:
      for (std::int64_t i = 0; i < n; ++i) out[i] = detail::FunctionStep<A>(step.op, u(i));
      return;
  }
}

// The steps over one block of n abscissae.
template <class A>
class BlockRun {
public:
  using Number = typename A::Number;
  BlockRun(const Number* constants, Number* blocks, const Number* x, std::int64_t n)
      : constants_(constants), blocks_(blocks), x_(x), n_(n) {}

  // The value of a constant operand; a literal beyond the range overflows where it is used.
  Number Constant(std::int64_t index) const {
    const Number c = constants_[index];
    return IsInfinityOf(c) ? OverflowingLiteral<A>(c) : c;
  }
  const Number* Array(const Operand& operand) const {
    return operand.source == Operand::Source::kX ? x_ : blocks_ + operand.index * kBlock;
  }

  void Run(const Step& step, Number* out) const {
    const bool binary = IsBinary(step.op);
    With(step.left, [&](auto left) {
      if (!binary) return UnaryOver<A>(step, out, left, n_);
      With(step.right, [&](auto right) { BinaryOver<A>(step, out, left, right, n_); });
    });
  }

  // Calls use with the operand as a FromArray or a FromValue.
  template <class Use>
  void With(const Operand& operand, Use use) const {
    if (operand.source == Operand::Source::kConstant) {
      use(FromValue<Number>{Constant(operand.index)});
    } else {
      use(FromArray<Number>{Array(operand)});
    }
  }

private:
  const Number* constants_;
  Number* blocks_;
  const Number* x_;
  std::int64_t n_;
};

}  // namespace

template <class A>
void EvaluateFormulaAt(const Formula& formula, const typename A::Number* x, std::int64_t count,
                       typename A::Number* y) {
  using Number = typename A::Number;
  static_assert(detail::kIsPlain<A>);
  if (const FormulaCode* code = formula.Code(); code && code->Entries<Number>().over) {
    code->Entries<Number>().over(x, y, count);
    return;
  }
  Operand result{};
  const std::vector<Step> steps = PlanOf(formula, result);
  std::vector<Number> blocks(static_cast<std::size_t>((formula.StackDepth() + 1) * kBlock));
  // The last step writes straight into y when it computes the result.
  const bool lastIsResult = result.source == Operand::Source::kStack && !steps.empty();
  for (std::int64_t first = 0; first < count; first += kBlock) {
    const std::int64_t n = std::min(kBlock, count - first);
    const BlockRun<A> run(formula.Rounded<Number>().data(), blocks.data(), x + first, n);
    for (std::size_t s = 0; s < steps.size(); ++s) {
      Number* out =
          lastIsResult && s + 1 == steps.size() ? y + first : blocks.data() + steps[s].out * kBlock;
      run.Run(steps[s], out);
    }
    if (lastIsResult) continue;
    run.With(result, [&](auto value) {
      for (std::int64_t i = 0; i < n; ++i) y[first + i] = value(i);
    });
  }
}

#define LAB_EVALUATE_FORMULA_AT_OF(A) \
  template void EvaluateFormulaAt<A>(const Formula&, const A::Number*, std::int64_t, A::Number*);
LAB_EVALUATE_FORMULA_AT_OF(rtl::PlainArithmetic)
LAB_EVALUATE_FORMULA_AT_OF(rtl::PlainIeeeArithmetic<double>)
LAB_EVALUATE_FORMULA_AT_OF(rtl::PlainIeeeArithmetic<float>)
#undef LAB_EVALUATE_FORMULA_AT_OF

LAB_VARIANT_END
}  // namespace core
