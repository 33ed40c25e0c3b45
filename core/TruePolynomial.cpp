#include "core/TruePolynomial.h"

#include <flint/fmpq.h>

#include <cstdio>
#include <optional>
#include <string>

#include "core/ChebyshevNodes.h"
#include "core/FlintMemory.h"
#include "core/FormulaBall.h"
#include "core/FormulaEval.h"
#include "core/LagrangeSum.h"

namespace core {
LAB_VARIANT_BEGIN
namespace exact {

namespace {

void PrepareEquidistant(Level& level, std::int32_t n, const Formula* function) {
  const slong count = n + 1;
  const slong truePrec = level.truePrec;
  // The forward differences of F* at the true nodes, in place: after step k, differences[0]
  // is Δ^k F*(0).
  ArbVector differences(count);
  Arb t;
  for (slong i = 0; i < count; ++i) {
    arb_set_si(t.value, 2 * i);
    arb_div_si(t.value, t.value, n, truePrec);
    TrueF(differences[i], t.value, truePrec, function);
    CheckFlintMemory();
  }
  Arb scale;  // 1 / (k! 2^k)
  arb_one(scale.value);
  arb_set(level.trueCoefficients[0], differences[0]);
  for (slong step = 1; step < count; ++step) {
    for (slong i = 0; i + step < count; ++i)
      arb_sub(differences[i], differences[i + 1], differences[i], truePrec);
    arb_div_si(scale.value, scale.value, 2 * step, truePrec);
    arb_mul(level.trueCoefficients[step], differences[0], scale.value, truePrec);
    CheckFlintMemory();
  }
}

// The nodes t_i = 1 − c_i with c_i = cos(iπ/N), and their weights in closed form: for the c_i,
// 1 / prod_{j != i} (c_i − c_j) = (−1)^i δ_i 2^(N−1) / N with δ_i = 1/2 at i = 0 and N, else 1;
// t_i − t_j = −(c_i − c_j) adds the sign (−1)^N.
void PrepareChebyshev(Level& level, std::int32_t n, const Formula* function) {
  const slong count = n + 1;
  const slong truePrec = level.truePrec;
  Fmpq angle;
  Arb f;
  for (slong i = 0; i < count; ++i) {
    arb_ptr node = level.trueNodes[i];
    if (RationalChebyshevNode(arb_midref(node), i, n)) {
      mag_zero(arb_radref(node));
    } else {
      fmpq_set_si(angle.value, i, static_cast<ulong>(n));
      arb_cos_pi_fmpq(node, angle.value, truePrec);
      arb_neg(node, node);
      arb_add_si(node, node, 1, truePrec);
    }
    TrueF(f.value, node, truePrec, function);
    const bool end = i == 0 || i == n;
    arb_mul_2exp_si(f.value, f.value, n - 1 - (end ? 1 : 0));
    arb_div_si(level.trueCoefficients[i], f.value, n, truePrec);
    if ((n + i) % 2 != 0) arb_neg(level.trueCoefficients[i], level.trueCoefficients[i]);
    CheckFlintMemory();
  }
}

}  // namespace

slong TruePrecision(NodeFamily family, std::int32_t n) {
  return family == NodeFamily::Chebyshev ? kPrecisionP : 64 + (6 * n) / 5 + 128;
}

bool RationalChebyshevNode(arf_t result, slong i, slong n) {
  const std::optional<int> halves =
      RationalChebyshevNodeInHalves(static_cast<std::int32_t>(i), static_cast<std::int32_t>(n));
  if (!halves) return false;
  arf_set_si(result, *halves);
  arf_mul_2exp_si(result, result, -1);
  return true;
}

void TrueF(arb_t result, const arb_t x, slong prec, const Formula* function) {
  if (function != nullptr) {
    if (EvaluateFormulaBall(result, *function, x, prec)) return;
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", arf_get_d(arb_midref(x), ARF_RND_NEAR));
    throw rtl::Exception("F cannot be evaluated exactly at x = " + std::string(text));
  }
  Arb s, t, x2, u, r, v;
  arb_sqrt(s.value, x, prec);
  arb_mul(t.value, s.value, x, prec);
  arb_mul(x2.value, x, x, prec);
  arb_mul_si(u.value, x2.value, 10, prec);
  arb_add_si(u.value, u.value, 1, prec);
  arb_sqrt(r.value, u.value, prec);
  arb_add_si(v.value, x2.value, 1, prec);
  arb_mul(r.value, r.value, v.value, prec);
  arb_div(result, t.value, r.value, prec);
}

void PrepareTruePolynomial(Level& level, std::int32_t n, NodeFamily family,
                           const Formula* function) {
  if (family == NodeFamily::Chebyshev) {
    PrepareChebyshev(level, n, function);
  } else {
    PrepareEquidistant(level, n, function);
  }
}

TrueAbscissa::TrueAbscissa(const arf_t x, std::int32_t n, NodeFamily family)
    : count_(n + 1),
      chebyshev_(family == NodeFamily::Chebyshev),
      trueDiffs_(chebyshev_ ? 1 : count_),
      trueBalls_(chebyshev_ ? count_ : 1) {
  Arf u;
  if (chebyshev_) {
    for (slong i = 0; i < count_ && trueNode_ < 0; ++i) {
      if (RationalChebyshevNode(u.value, i, n) && arf_equal(u.value, x)) trueNode_ = i;
    }
  } else {
    arf_mul_si(u.value, x, n, ARF_PREC_EXACT, ARF_RND_DOWN);
    for (slong i = 0; i < count_; ++i) {
      arf_sub_si(trueDiffs_[i], u.value, 2 * i, ARF_PREC_EXACT, ARF_RND_DOWN);
      if (arf_is_zero(trueDiffs_[i])) trueNode_ = i;
    }
  }
}

void TrueAbscissa::TrueP(arb_t result, const arb_t fTrue, const arb_t xb, const Level& level) {
  const slong truePrec = level.truePrec;
  if (IsTrueNode()) {
    arb_set(result, fTrue);  // P*(t_j) = F*(t_j)
  } else if (chebyshev_) {
    for (slong i = 0; i < count_; ++i) arb_sub(trueBalls_[i], xb, level.trueNodes[i], truePrec);
    LagrangeSum(result, level.trueCoefficients, trueBalls_, count_, truePrec);
  } else {
    // Horner's scheme on the Newton form: exact factors N·x − 2j, no divisions.
    arb_set(result, level.trueCoefficients[count_ - 1]);
    for (slong i = count_ - 2; i >= 0; --i) {
      arb_mul_arf(result, result, trueDiffs_[i], truePrec);
      arb_add(result, result, level.trueCoefficients[i], truePrec);
    }
  }
}

}  // namespace exact
LAB_VARIANT_END
}  // namespace core
