// What the exact reference needs of the true interpolant P* (on the true nodes of the build's
// family on the interval [a, b] as typed, a + i(b − a)/N or (a + b)/2 − (b − a)/2·cos(iπ/N),
// through the true F) and of the true F itself, at each working precision. Only for sources that
// link Arb.
#pragma once

#include <arb.h>
#include <flint/fmpq.h>

#include <cstdint>

#include "core/ArbNumbers.h"
#include "core/Experiment.h"
#include "core/Formula.h"
#include "core/Interval.h"
#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN
namespace exact {

// The interval's ends as typed, exactly: a = A/Q and b = (A + E)/Q with integers Q > 0, A and
// E = (b − a)·Q > 0.
struct TrueInterval {
  explicit TrueInterval(const Interval& interval);
  Fmpz Q;
  Fmpz A;
  Fmpz E;
};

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
  // Equidistant: Δ^k F*(a) / (k! E^k), the forward differences on the step (b − a)/N, so that
  // P*(x) = sum_k trueCoefficients[k] · prod_{j < k} (N·(Q·x − A) − j·E); on [0, 2] that is
  // Δ^k F*(0) / (k! 2^k) and the factors N·x − 2j.
  // Chebyshev: F*(t_i) / prod_{j != i} (t_i − t_j), as wy for the true nodes t_i.
  ArbVector trueCoefficients;
  ArbVector trueNodes;  // Chebyshev: t_i = (a + b)/2 − (b − a)/2·cos(iπ/N)
};

// The precision of P. Its sums cancel about as much as the forms' own rounding errors grow, so
// that the form and data errors, which are of the size of that growth, need about the bits of an
// extended significand and of a double beyond it, whatever N is; the rest is margin.
constexpr slong kPrecisionP = 64 + 53 + 75;

// The first precision of P* and F*. On the equidistant nodes the forward differences cancel
// about 2^N, 1.2·N bits; on the Chebyshev nodes the Lagrange sum hardly cancels (its Lebesgue
// constant grows as log N) and P's bits do.
slong TruePrecision(NodeFamily family, std::int32_t n);

// The Chebyshev node on the interval exactly where it is rational (where the cosine is, as
// RationalChebyshevNodeInHalves tells); false for the others.
bool RationalChebyshevNode(fmpq_t result, slong i, slong n, const TrueInterval& interval);

// The true F(x) = x·√x / ((1 + x²)·√(1 + 10x²)) at x, in ball arithmetic; given a formula, the
// formula's exact value instead, which throws rtl::Exception where its ball is not finite.
void TrueF(arb_t result, const arb_t x, slong prec, const Formula* function = nullptr);

// Fills the level's true coefficients (and, on Chebyshev nodes, its true nodes) for degree n at
// its truePrec. Raises what CheckFlintMemory raises where Arb's memory runs out.
void PrepareTruePolynomial(Level& level, std::int32_t n, NodeFamily family,
                           const TrueInterval& interval, const Formula* function = nullptr);

// An abscissa x as P* sees it on the true nodes of its family: whether x is one of them, and the
// differences P* is evaluated from. Equidistant: the exact differences N·(Q·x − A) − i·E, so that
// x − t_i = (N·(Q·x − A) − i·E)/(N·Q) and the factor 1/(N·Q) cancels from the Newton form.
// Chebyshev: only the rational nodes can be met; the differences from all are balls, made at each
// precision.
class TrueAbscissa {
public:
  TrueAbscissa(const arf_t x, std::int32_t n, NodeFamily family, const TrueInterval& interval);

  bool IsTrueNode() const { return trueNode_ >= 0; }
  // P*(x) at the level's precision: fTrue (F*(x)) itself at a true node; xb is x as a ball.
  void TrueP(arb_t result, const arb_t fTrue, const arb_t xb, const Level& level);

private:
  slong count_;
  bool chebyshev_;
  ArfVector trueDiffs_;  // equidistant: N·(Q·x − A) − i·E
  ArbVector trueBalls_;  // Chebyshev: x − t_i at the last precision asked for
  slong trueNode_ = -1;
};

}  // namespace exact
LAB_VARIANT_END
}  // namespace core
