/*
 * Builds, in FLINT's ball arithmetic, the polynomial P* that interpolates the true function F* at
 * the exact nodes, and evaluates it at one abscissa. TrueInterval first turns the decimal ends
 * into integers with a = A/Q and b = (A + E)/Q, on which the rest relies. PrepareTruePolynomial
 * then fills the coefficients of a Level whose truePrec and arrays are already set up: Newton
 * coefficients for equidistant nodes, weighted function values for Chebyshev ones. TrueAbscissa
 * keeps what is exact about one x, and its TrueP combines that with a Level of the same degree and
 * family.
 */
#include "core/TruePolynomial.h"

#include <flint/fmpq.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/ChebyshevNodes.h"
#include "core/ExactValueError.h"
#include "core/FlintMemory.h"
#include "core/FormulaBall.h"
#include "core/FormulaEval.h"
#include "core/LagrangeSum.h"

namespace core {
LAB_VARIANT_BEGIN
namespace exact {

namespace {

// Beyond the decimal exponents of every format's numbers, subnormals and digits included.
constexpr long long kLargestExponent = 100000;

// The decimal as typed (an end Interval::Parse took), exactly.
void SetDecimal(fmpq_t result, const std::string& text, char end) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::string digits;
  long long exponent = 0;
  // Gathers the digits without the point and counts each one after it as a power of ten: "-1.25e1"
  // gives the digits 125 and exponent −2, which the written 1 raises to −1, so the result is
  // −125/10 = −25/2. Without a point, find returns npos, which is never below i.
  for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
    if (text[i] == '.') continue;
    digits += text[i];
    if (text.find('.') < i) --exponent;
  }
  if (i < text.size()) {
    std::size_t j = i + 1;
    const bool negativeExponent = j < text.size() && text[j] == '-';
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    long long written = 0;
    for (; j < text.size(); ++j) {
      // Stops growing once the limit is reached, so a long exponent cannot overflow; the value is
      // then at most 999999.
      if (written < kLargestExponent) written = written * 10 + (text[j] - '0');
    }
    exponent += negativeExponent ? -written : written;
  }
  Fmpz m, power;
  fmpz_set_str(m.value, digits.c_str(), 10);
  if (negative) fmpz_neg(m.value, m.value);
  // Zero is settled before the range check, so that "0e999999" is 0 and not an error.
  if (fmpz_is_zero(m.value)) {
    fmpq_zero(result);
    return;
  }
  // Far beyond every format's range either way: such an end rounds to 0 or to an infinity, and
  // its exact value would take as many digits.
  if (exponent < -kLargestExponent || exponent > kLargestExponent)
    throw EIntervalError(IntervalErrorKind::kOutOfRange, end, text);
  fmpz_ui_pow_ui(power.value, 10, static_cast<ulong>(exponent < 0 ? -exponent : exponent));
  if (exponent < 0) {
    fmpq_set_fmpz_frac(result, m.value, power.value);
  } else {
    fmpz_mul(m.value, m.value, power.value);
    fmpq_set_fmpz(result, m.value);
  }
}

// numerator / denominator (> 0) as a ball; by the small integers' own operations where they
// fit, whose balls the exercise's [0, 2] has always had.
void SetQuotient(arb_t result, const fmpz_t numerator, const fmpz_t denominator, slong prec) {
  if (fmpz_fits_si(numerator) && fmpz_fits_si(denominator)) {
    arb_set_si(result, fmpz_get_si(numerator));
    arb_div_si(result, result, fmpz_get_si(denominator), prec);
  } else {
    arb_set_fmpz(result, numerator);
    arb_div_fmpz(result, result, denominator, prec);
  }
}

// Divides in place, with the same split by size as SetQuotient; the divisor must not be 0.
void DivideBy(arb_t result, const fmpz_t divisor, slong prec) {
  if (fmpz_fits_si(divisor)) {
    arb_div_si(result, result, fmpz_get_si(divisor), prec);
  } else {
    arb_div_fmpz(result, result, divisor, prec);
  }
}

void PrepareEquidistant(Level& level, std::int32_t n, const TrueInterval& interval,
                        const Formula* function) {
  const slong count = n + 1;
  const slong truePrec = level.truePrec;
  // The forward differences of F* at the true nodes t_i = (N·A + i·E)/(N·Q), in place: after
  // step k, differences[0] is Δ^k F*(a).
  ArbVector differences(count);
  Arb t;
  Fmpz numerator, denominator;
  fmpz_mul_si(denominator.value, interval.Q.value, n);
  for (slong i = 0; i < count; ++i) {
    fmpz_mul_si(numerator.value, interval.A.value, n);
    fmpz_addmul_ui(numerator.value, interval.E.value, static_cast<ulong>(i));
    SetQuotient(t.value, numerator.value, denominator.value, truePrec);
    TrueF(differences[i], t.value, truePrec, function);
    CheckFlintMemory();
  }
  Arb scale;  // 1 / (k! E^k)
  arb_one(scale.value);
  arb_set(level.trueCoefficients[0], differences[0]);
  for (slong step = 1; step < count; ++step) {
    // Ascending i reads differences[i + 1] before it is overwritten. The values 1, 4, 9 become 3,
    // 5 and then 2, the unused tail keeping old entries.
    for (slong i = 0; i + step < count; ++i)
      arb_sub(differences[i], differences[i + 1], differences[i], truePrec);
    // Dividing by step·E each round builds 1 / (k! E^k) from the previous scale. The powers of E
    // belong here because TrueP multiplies by the integer-scaled factors N·(Q·x − A) − i·E, each E
    // times the usual s − i.
    fmpz_mul_si(numerator.value, interval.E.value, step);
    DivideBy(scale.value, numerator.value, truePrec);
    arb_mul(level.trueCoefficients[step], differences[0], scale.value, truePrec);
    CheckFlintMemory();
  }
}

// The nodes t_i = m − r·c_i with c_i = cos(iπ/N), m = (a + b)/2 and r = (b − a)/2, and their
// weights in closed form: for the c_i, 1 / prod_{j != i} (c_i − c_j) = (−1)^i δ_i 2^(N−1) / N
// with δ_i = 1/2 at i = 0 and N, else 1; t_i − t_j = −r·(c_i − c_j) adds the factor (−1/r)^N.
void PrepareChebyshev(Level& level, std::int32_t n, const TrueInterval& interval,
                      const Formula* function) {
  const slong count = n + 1;
  const slong truePrec = level.truePrec;
  Fmpz twiceQ;
  fmpz_mul_2exp(twiceQ.value, interval.Q.value, 1);
  Fmpq exact;
  Arb mid, half, scale;
  // The midpoint (2A + E)/(2Q), written straight into numerator and denominator, hence the
  // explicit canonicalising. The same variable then holds r = E/(2Q), and after that 1/r.
  fmpz_mul_2exp(fmpq_numref(exact.value), interval.A.value, 1);
  fmpz_add(fmpq_numref(exact.value), fmpq_numref(exact.value), interval.E.value);
  fmpz_set(fmpq_denref(exact.value), twiceQ.value);
  fmpq_canonicalise(exact.value);
  arb_set_fmpq(mid.value, exact.value, truePrec);
  fmpq_set_fmpz_frac(exact.value, interval.E.value, twiceQ.value);
  // On the exercise's [0, 2] (r = 1) the nodes and weights take the steps they always have.
  const bool unitHalf = fmpq_is_one(exact.value);
  arb_set_fmpq(half.value, exact.value, truePrec);
  fmpq_inv(exact.value, exact.value);
  arb_set_fmpq(scale.value, exact.value, truePrec);  // 1/r
  arb_pow_ui(scale.value, scale.value, static_cast<ulong>(n), truePrec);
  Fmpq angle;
  Arb f;
  for (slong i = 0; i < count; ++i) {
    arb_ptr node = level.trueNodes[i];
    // A node with a rational cosine comes from its exact fraction, the same one TrueAbscissa
    // compares x with; the others go through the cosine ball.
    if (RationalChebyshevNode(exact.value, i, n, interval)) {
      arb_set_fmpq(node, exact.value, truePrec);
    } else {
      fmpq_set_si(angle.value, i, static_cast<ulong>(n));
      arb_cos_pi_fmpq(node, angle.value, truePrec);
      if (!unitHalf) arb_mul(node, node, half.value, truePrec);
      arb_neg(node, node);
      arb_add(node, node, mid.value, truePrec);
    }
    TrueF(f.value, node, truePrec, function);
    const bool end = i == 0 || i == n;
    // The factor 2^(N−1)·δ_i as one exact shift: for N = 4, by 3 bits inside and by 2 at either
    // end.
    arb_mul_2exp_si(f.value, f.value, n - 1 - (end ? 1 : 0));
    if (!unitHalf) arb_mul(f.value, f.value, scale.value, truePrec);
    arb_div_si(level.trueCoefficients[i], f.value, n, truePrec);
    // The signs (−1)^i and (−1)^N combined, so the last node's coefficient always keeps the sign
    // of its function value.
    if ((n + i) % 2 != 0) arb_neg(level.trueCoefficients[i], level.trueCoefficients[i]);
    CheckFlintMemory();
  }
}

}  // namespace

slong TruePrecision(NodeFamily family, std::int32_t n) {
  // For equidistant nodes the bits grow with n: each round of differences adds two radii and can
  // double the error, up to 2^n in all, and 6n/5 outpaces that. For n = 100 this is 64 + 120 + 128
  // = 312.
  return family == NodeFamily::Chebyshev ? kPrecisionP : 64 + (6 * n) / 5 + 128;
}

TrueInterval::TrueInterval(const Interval& interval) {
  Fmpq a, b;
  SetDecimal(a.value, interval.Left(), 'a');
  SetDecimal(b.value, interval.Right(), 'b');
  // Over the least common denominator both ends are integers: a = −1/2 and b = 3/4 give Q = 4, A =
  // −2 and E = 3 − (−2) = 5.
  fmpz_lcm(Q.value, fmpq_denref(a.value), fmpq_denref(b.value));
  fmpz_divexact(A.value, Q.value, fmpq_denref(a.value));
  fmpz_mul(A.value, A.value, fmpq_numref(a.value));
  fmpz_divexact(E.value, Q.value, fmpq_denref(b.value));
  fmpz_mul(E.value, E.value, fmpq_numref(b.value));
  fmpz_sub(E.value, E.value, A.value);
}

// On false, result is left untouched. On [0, 2] (A = 0, E = 2, Q = 1), halves = 1 means c = 1/2
// and gives t = 2/4 = 1/2.
bool RationalChebyshevNode(fmpq_t result, slong i, slong n, const TrueInterval& interval) {
  const std::optional<int> halves =
      RationalChebyshevNodeInHalves(static_cast<std::int32_t>(i), static_cast<std::int32_t>(n));
  if (!halves) return false;
  // c = 1 − halves/2, t = ((2A + E) − E·c)/(2Q) = (4A + E·halves)/(4Q).
  Fmpz numerator, denominator;
  fmpz_mul_2exp(numerator.value, interval.A.value, 2);
  fmpz_addmul_ui(numerator.value, interval.E.value, static_cast<ulong>(*halves));
  fmpz_mul_2exp(denominator.value, interval.Q.value, 2);
  fmpq_set_fmpz_frac(result, numerator.value, denominator.value);
  return true;
}

// F* at the ball x, by the formula or, when function is null, by the built-in x^(3/2) / (sqrt(10x²
// + 1)·(x² + 1)). A formula that yields no ball raises EExactValueError, naming x by its midpoint
// rounded to a double.
void TrueF(arb_t result, const arb_t x, slong prec, const Formula* function) {
  if (function != nullptr) {
    if (EvaluateFormulaBall(result, *function, x, prec)) return;
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", arf_get_d(arb_midref(x), ARF_RND_NEAR));
    throw EExactValueError(text);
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

// The family decides what trueCoefficients mean, so TrueP must be given a Level prepared for the
// family its TrueAbscissa was built with. n must be at least 1, since both branches divide by it.
void PrepareTruePolynomial(Level& level, std::int32_t n, NodeFamily family,
                           const TrueInterval& interval, const Formula* function) {
  if (family == NodeFamily::Chebyshev) {
    PrepareChebyshev(level, n, interval, function);
  } else {
    PrepareEquidistant(level, n, interval, function);
  }
}

TrueAbscissa::TrueAbscissa(const arf_t x, std::int32_t n, NodeFamily family,
                           const TrueInterval& interval)
    : count_(n + 1),
      chebyshev_(family == NodeFamily::Chebyshev),
      trueDiffs_(chebyshev_ ? 1 : count_),
      trueBalls_(chebyshev_ ? count_ : 1) {
  Arf u;
  if (chebyshev_) {
    Fmpq node, xq;
    arf_get_fmpq(xq.value, x);
    for (slong i = 0; i < count_ && trueNode_ < 0; ++i) {
      // Testing the rational nodes is enough: x is a binary fraction, while a node with an
      // irrational cosine is itself irrational and cannot equal it.
      if (RationalChebyshevNode(node.value, i, n, interval) && fmpq_equal(node.value, xq.value))
        trueNode_ = i;
    }
  } else {
    // u = N·(Q·x − A), without rounding, so the zero test below decides exactly whether x is a
    // node. On [0, 2] with N = 4, x = 1.5 gives u = 6 and the differences 6, 4, 2, 0, −2: node 3.
    arf_mul_fmpz(u.value, x, interval.Q.value, ARF_PREC_EXACT, ARF_RND_DOWN);
    arf_sub_fmpz(u.value, u.value, interval.A.value, ARF_PREC_EXACT, ARF_RND_DOWN);
    arf_mul_si(u.value, u.value, n, ARF_PREC_EXACT, ARF_RND_DOWN);
    Fmpz step;
    for (slong i = 0; i < count_; ++i) {
      fmpz_mul_si(step.value, interval.E.value, i);
      arf_sub_fmpz(trueDiffs_[i], u.value, step.value, ARF_PREC_EXACT, ARF_RND_DOWN);
      if (arf_is_zero(trueDiffs_[i])) trueNode_ = i;
    }
  }
}

// The stored differences of the equidistant case are exact, so one TrueAbscissa can serve Levels
// of differing precision. In the Chebyshev case trueBalls_ is scratch space, refilled from the
// Level at each call.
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
    // For N = 2 this is (c2·d1 + c1)·d0 + c0, with d_i = N·(Q·x − A) − i·E, which is N·x − 2i on
    // [0, 2]. The last difference is no factor here; it only serves the node test.
    for (slong i = count_ - 2; i >= 0; --i) {
      arb_mul_arf(result, result, trueDiffs_[i], truePrec);
      arb_add(result, result, level.trueCoefficients[i], truePrec);
    }
  }
}

}  // namespace exact
LAB_VARIANT_END
}  // namespace core
