// What the exact reference needs of the true interpolant P* (on the true nodes of the build's
// family, 2i/N or 1 − cos(iπ/N), through the true F) and of the true F itself, at each working
// precision. Only for sources that link Arb.
#pragma once

#include <arb.h>

#include <cstdint>

#include "core/ArbNumbers.h"
#include "core/Experiment.h"
#include "core/Formula.h"
#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN
namespace exact {

// The working precisions: the first, then doubled up to this many times. Beyond the last, a
// ball that still cannot be rounded is settled exactly (the form errors) or by its midpoint.
constexpr int kLevels = 6;

// What depends on the precision: the weights of the program's nodes, and what P* on the true
// nodes needs.
struct Level {
  Level(slong count, NodeFamily family)
      : wy(count),
        trueCoefficients(count),
        trueNodes(family == NodeFamily::Chebyshev ? count : 1) {}
  slong prec = 0;      // of P
  slong truePrec = 0;  // of P* and F*
  ArbVector wy;        // F(X[i]) / prod_{j != i} (X[i] − X[j])
  // Equidistant: Δ^k F*(0) / (k! 2^k), the forward differences on the step 2/N, so that
  // P*(x) = sum_k trueCoefficients[k] · prod_{j < k} (N·x − 2j).
  // Chebyshev: F*(t_i) / prod_{j != i} (t_i − t_j), as wy for the true nodes t_i.
  ArbVector trueCoefficients;
  ArbVector trueNodes;  // Chebyshev: t_i = 1 − cos(iπ/N)
};

// The precision of P. Its sums cancel about as much as the forms' own rounding errors grow, so
// that the form and data errors, which are of the size of that growth, need about the bits of an
// extended significand and of a double beyond it, whatever N is; the rest is margin.
constexpr slong kPrecisionP = 64 + 53 + 75;

// The first precision of P* and F*. On the equidistant nodes the forward differences cancel
// about 2^N, 1.2·N bits; on the Chebyshev nodes the Lagrange sum hardly cancels (its Lebesgue
// constant grows as log N) and P's bits do.
slong TruePrecision(NodeFamily family, std::int32_t n);

// The Chebyshev node 1 − cos(iπ/N) exactly where it is rational (RationalChebyshevNodeInHalves);
// false for the others.
bool RationalChebyshevNode(arf_t result, slong i, slong n);

// The true F(x) = x·√x / ((1 + x²)·√(1 + 10x²)) at x, in ball arithmetic; given a formula, the
// formula's exact value instead, which throws rtl::Exception where its ball is not finite.
void TrueF(arb_t result, const arb_t x, slong prec, const Formula* function = nullptr);

// Fills the level's true coefficients (and, on Chebyshev nodes, its true nodes) for degree n at
// its truePrec. Raises what CheckFlintMemory raises where Arb's memory runs out.
void PrepareTruePolynomial(Level& level, std::int32_t n, NodeFamily family,
                           const Formula* function = nullptr);

// An abscissa x as P* sees it on the true nodes of its family: whether x is one of them, and the
// differences P* is evaluated from. Equidistant: the exact differences N·x − 2i, so that
// x − 2i/N = (N·x − 2i)/N and the factor 1/N cancels from the Newton form. Chebyshev: only the
// rational nodes can be met; the differences from all are balls, made at each precision.
class TrueAbscissa {
public:
  TrueAbscissa(const arf_t x, std::int32_t n, NodeFamily family);

  bool IsTrueNode() const { return trueNode_ >= 0; }
  // P*(x) at the level's precision: fTrue (F*(x)) itself at a true node; xb is x as a ball.
  void TrueP(arb_t result, const arb_t fTrue, const arb_t xb, const Level& level);

private:
  slong count_;
  bool chebyshev_;
  ArfVector trueDiffs_;  // equidistant: N·x − 2i
  ArbVector trueBalls_;  // Chebyshev: x − t_i at the last precision asked for
  slong trueNode_ = -1;
};

}  // namespace exact
LAB_VARIANT_END
}  // namespace core
