// The formula over Arb's balls: every step the exact operation in ball arithmetic, so that the
// result contains the exact value.
#include "core/FormulaBall.h"

#include <arb.h>

#include <cstdint>

#include "core/ArbNumbers.h"
#include "core/FlintMemory.h"
#include "core/FormulaEval.h"

namespace core {
// The evaluator walks the formula's postfix list once with a stack of balls. A constant or x is
// pushed, a one-operand step overwrites the top ball, and a two-operand step folds the top ball
// into the one below. It relies on a well-formed list that never needs more than StackDepth()
// places and leaves its value in stack[0].
LAB_VARIANT_BEGIN

bool EvaluateFormulaBall(arb_t result, const Formula& formula, const arb_t x, slong prec) {
  ReleaseFlintCachesAtThreadExit();
  const std::vector<FormulaNode>& nodes = formula.Nodes();
  ArbVector stack(formula.StackDepth());
  slong top = 0;  // the values are stack[0 .. top)
  for (const FormulaNode& node : nodes) {
    if (node.op == FormulaOp::kConstant) {
      const FormulaConstant& c = formula.Constants()[static_cast<std::size_t>(node.argument)];
      arb_ptr z = stack[top++];
      if (c.kind == FormulaConstant::Kind::kPi) {
        arb_const_pi(z, prec);
      } else if (c.kind == FormulaConstant::Kind::kE) {
        arb_const_e(z, prec);
      } else if (arb_set_str(z, c.decimal.c_str(), prec) != 0) {
        arb_indeterminate(z);
      }
      continue;
    }
    if (node.op == FormulaOp::kX) {
      arb_set(stack[top++], x);
      continue;
    }
    // Each `continue` below goes on to the next node; only two-operand steps leave the switch.
    arb_ptr u = stack[top - 1];
    switch (node.op) {
      case FormulaOp::kNeg:
        arb_neg(u, u);
        continue;
      case FormulaOp::kSqrt:
        arb_sqrt(u, u, prec);
        continue;
      case FormulaOp::kExp:
        arb_exp(u, u, prec);
        continue;
      case FormulaOp::kLog:
        arb_log(u, u, prec);
        continue;
      case FormulaOp::kSin:
        arb_sin(u, u, prec);
        continue;
      case FormulaOp::kCos:
        arb_cos(u, u, prec);
        continue;
      case FormulaOp::kTan:
        arb_tan(u, u, prec);
        continue;
      case FormulaOp::kAtan:
        arb_atan(u, u, prec);
        continue;
      case FormulaOp::kSinh:
        arb_sinh(u, u, prec);
        continue;
      case FormulaOp::kCosh:
        arb_cosh(u, u, prec);
        continue;
      case FormulaOp::kTanh:
        arb_tanh(u, u, prec);
        continue;
      case FormulaOp::kAbs:
        arb_abs(u, u);
        continue;
      case FormulaOp::kIntPow: {
        const std::int64_t n = node.argument < 0 ? -node.argument : node.argument;
        // The product needs its own ball because u is a factor in every round. For -3 it is
        // ((1·u)·u)·u, then inverted; for 0 it stays 1, whatever u holds.
        Arb product;
        arb_one(product.value);
        for (std::int64_t i = 0; i < n; ++i) arb_mul(product.value, product.value, u, prec);
        if (node.argument < 0) arb_inv(product.value, product.value, prec);
        arb_swap(u, product.value);
        continue;
      }
      default:
        break;
    }
    // The right operand was pushed last: for x - 2, v is 2 and w is x.
    arb_ptr v = stack[--top];
    arb_ptr w = stack[top - 1];
    switch (node.op) {
      case FormulaOp::kAdd:
        arb_add(w, w, v, prec);
        break;
      case FormulaOp::kSub:
        arb_sub(w, w, v, prec);
        break;
      case FormulaOp::kMul:
        arb_mul(w, w, v, prec);
        break;
      case FormulaOp::kDiv:
        arb_div(w, w, v, prec);
        break;
      default:
        arb_pow(w, w, v, prec);
        break;
    }
  }
  // Writing result only here lets it be the same ball as x.
  arb_set(result, stack[0]);
  return arb_is_finite(result) != 0;
}

LAB_VARIANT_END
}  // namespace core
