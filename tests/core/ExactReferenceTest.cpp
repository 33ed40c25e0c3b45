// The exact reference against independent evaluations: the Lagrange form itself (not the
// barycentric one of the reference), in exact rationals or at twice the bits, and at N = 1000 the
// barycentric form of P* for errors far beneath the doubles.
#include <arb.h>
#include <flint/fmpq.h>
#include <flint/fmpz.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/ArbNumbers.h"
#include "core/Build.h"
#include "core/ExactReference.h"
#include "core/ExtendedArb.h"
#include "core/Funct.h"
#include "core/Init1.h"
#include "core/SampleEvaluator.h"
#include "core/UnboundedDouble.h"
#include "rtl/Exceptions.h"
#include "rtl/ExtendedBits.h"
#include "rtl/FpuFlags.h"
#include "tests/support/TestSupport.h"

namespace {

using core::Arb;
using core::ExactReference;
using core::Extended;
using core::Fmpq;
using core::Fmpz;
using core::SampleErrors;
using core::TNodeArray;
using core::UnboundedDouble;
using testing_support::Bits;

// The arf x, of at most 53 bits, as significand and exponent: x = man · 2^exp with an odd man.
UnboundedDouble Split(const arf_t x) {
  if (arf_is_zero(x)) return {};
  fmpz_t man, exp;
  fmpz_init(man);
  fmpz_init(exp);
  arf_get_fmpz_2exp(man, exp, x);
  int e = 0;
  const double m = std::frexp(static_cast<double>(fmpz_get_si(man)), &e);
  const UnboundedDouble result{m, e + fmpz_get_si(exp)};
  fmpz_clear(man);
  fmpz_clear(exp);
  return result;
}

// The midpoint rounded to 53 bits, whatever its exponent.
UnboundedDouble Round53(const arf_t x) {
  core::Arf r;
  arf_set_round(r.value, x, 53, ARF_RND_NEAR);
  return Split(r.value);
}

// Exactly.
void SetArb(arb_t result, const UnboundedDouble& value) {
  arb_set_d(result, value.significand);
  arb_mul_2exp_si(result, result, static_cast<slong>(value.exponent));
}

std::string Text(const UnboundedDouble& value) {
  std::ostringstream os;
  os << value.significand << "*2^" << value.exponent;
  return os.str();
}

std::pair<std::uint64_t, std::int64_t> Parts(const UnboundedDouble& value) {
  return {Bits(value.significand), value.exponent};
}

void RationalOf(fmpq_t q, Extended x) {
  Arb b;
  core::SetArb(b.value, x);
  arf_get_fmpq(q, arb_midref(b.value));
}

// The ball rounded to 53 bits; fails the test when it cannot be rounded.
UnboundedDouble Rounded(const arb_t x) {
  if (arb_is_zero(x)) return {};
  EXPECT_TRUE(arb_can_round_arf(x, 53, ARF_RND_NEAR)) << arb_get_str(x, 20, 0);
  return Round53(arb_midref(x));
}

UnboundedDouble RoundedRational(const fmpq_t q) {
  if (fmpq_is_zero(q)) return {};
  Arb b;
  for (slong prec = 256;; prec *= 2) {
    arb_set_fmpq(b.value, q, prec);
    if (arb_can_round_arf(b.value, 53, ARF_RND_NEAR)) return Round53(arb_midref(b.value));
  }
}

void TrueF(arb_t result, const arb_t x, slong prec) {
  Arb s, num, x2, r, v;
  arb_sqrt(s.value, x, prec);
  arb_mul(num.value, s.value, x, prec);
  arb_sqr(x2.value, x, prec);
  arb_mul_ui(r.value, x2.value, 10, prec);
  arb_add_ui(r.value, r.value, 1, prec);
  arb_sqrt(r.value, r.value, prec);
  arb_add_ui(v.value, x2.value, 1, prec);
  arb_mul(r.value, r.value, v.value, prec);
  arb_div(result, num.value, r.value, prec);
}

// One sample of a build as the program computes it.
struct Sample {
  Extended x, f, l1, l2;
};

class Build {
public:
  explicit Build(int n, int m) : n_(n), evaluator_(n) {
    rtl::EstablishFpuEnvironment();
    core::InitNodes(grid_, n);
    h_ = rtl::ToExtended(2) / rtl::ToExtended(n * m);
    m_ = m;
  }
  Sample At(int k) const {
    const int r = k % m_, q = k / m_;
    const Extended x = rtl::ToExtended(r) * h_ + grid_[q];
    const auto values = r == 0 ? evaluator_.EvaluateAtNode(q) : evaluator_.Evaluate(x);
    return {x, values.f, values.form1, values.form2};
  }
  const TNodeArray& Grid() const { return grid_; }

private:
  int n_, m_ = 1;
  core::SampleEvaluator evaluator_;
  TNodeArray grid_{};
  Extended h_{};
};

// The four errors by the Lagrange form: P in exact rationals when exactP, else at prec bits;
// P* and F* at prec bits.
SampleErrors Independent(int n, const TNodeArray& grid, const Sample& s, slong prec, bool exactP) {
  Arb x, u, pTrue, fTrue, t, ti, tj, term, factor, p, e;
  core::SetArb(x.value, s.x);
  // The basis factors (x − 2j/N) / (2i/N − 2j/N) as (N*x − 2j) / (2i − 2j): an exact zero at a
  // true node.
  arb_mul_si(u.value, x.value, n, prec);
  arb_zero(pTrue.value);
  for (int i = 0; i <= n; ++i) {
    arb_set_si(ti.value, 2 * i);
    arb_div_si(ti.value, ti.value, n, prec);
    TrueF(term.value, ti.value, prec);
    for (int j = 0; j <= n; ++j) {
      if (j == i) continue;
      arb_sub_si(factor.value, u.value, 2 * j, prec);
      arb_mul(term.value, term.value, factor.value, prec);
      arb_div_si(term.value, term.value, 2 * i - 2 * j, prec);
    }
    arb_add(pTrue.value, pTrue.value, term.value, prec);
  }
  TrueF(fTrue.value, x.value, prec);
  SampleErrors errors{};
  // At a true node P* takes F*'s value, which no ball of finite radius shows to be exact.
  Fmpq nx;
  RationalOf(nx.value, s.x);
  fmpq_mul_si(nx.value, nx.value, n);
  const bool trueNode = fmpz_is_one(fmpq_denref(nx.value)) && fmpz_is_even(fmpq_numref(nx.value));
  if (trueNode) arb_set(pTrue.value, fTrue.value);
  arb_sub(e.value, fTrue.value, pTrue.value, prec);
  errors.method = trueNode ? UnboundedDouble{} : Rounded(e.value);
  // The whole errors L − F*, with no P at all.
  core::SetArb(t.value, s.l1);
  arb_sub(e.value, t.value, fTrue.value, prec);
  errors.total1 = Rounded(e.value);
  core::SetArb(t.value, s.l2);
  arb_sub(e.value, t.value, fTrue.value, prec);
  errors.total2 = Rounded(e.value);

  if (exactP) {
    Fmpq xq, pq, tq, fq, a, b, l;
    RationalOf(xq.value, s.x);
    for (int i = 0; i <= n; ++i) {
      RationalOf(tq.value, core::F(grid[i]));
      RationalOf(a.value, grid[i]);
      for (int j = 0; j <= n; ++j) {
        if (j == i) continue;
        RationalOf(b.value, grid[j]);
        fmpq_sub(fq.value, xq.value, b.value);
        fmpq_mul(tq.value, tq.value, fq.value);
        fmpq_sub(fq.value, a.value, b.value);
        fmpq_div(tq.value, tq.value, fq.value);
      }
      fmpq_add(pq.value, pq.value, tq.value);
    }
    RationalOf(l.value, s.l1);
    fmpq_sub(l.value, l.value, pq.value);
    errors.form1 = RoundedRational(l.value);
    RationalOf(l.value, s.l2);
    fmpq_sub(l.value, l.value, pq.value);
    errors.form2 = RoundedRational(l.value);
    arb_set_fmpq(p.value, pq.value, 2 * prec);
  } else {
    arb_zero(p.value);
    for (int i = 0; i <= n; ++i) {
      core::SetArb(term.value, core::F(grid[i]));
      core::SetArb(ti.value, grid[i]);
      for (int j = 0; j <= n; ++j) {
        if (j == i) continue;
        core::SetArb(tj.value, grid[j]);
        arb_sub(factor.value, x.value, tj.value, prec);
        arb_mul(term.value, term.value, factor.value, prec);
        arb_sub(factor.value, ti.value, tj.value, prec);
        arb_div(term.value, term.value, factor.value, prec);
      }
      arb_add(p.value, p.value, term.value, prec);
    }
    core::SetArb(t.value, s.l1);
    arb_sub(e.value, t.value, p.value, prec);
    errors.form1 = Rounded(e.value);
    core::SetArb(t.value, s.l2);
    arb_sub(e.value, t.value, p.value, prec);
    errors.form2 = Rounded(e.value);
  }
  arb_sub(e.value, p.value, pTrue.value, prec);
  errors.data = Rounded(e.value);
  return errors;
}

void ExpectSame(const SampleErrors& expected, const SampleErrors& actual, int n, int k) {
  EXPECT_EQ(Parts(expected.method), Parts(actual.method))
      << "method, n " << n << " k " << k << ": " << Text(expected.method) << " vs "
      << Text(actual.method);
  EXPECT_EQ(Parts(expected.data), Parts(actual.data))
      << "data, n " << n << " k " << k << ": " << Text(expected.data) << " vs "
      << Text(actual.data);
  EXPECT_EQ(Parts(expected.form1), Parts(actual.form1))
      << "form1, n " << n << " k " << k << ": " << Text(expected.form1) << " vs "
      << Text(actual.form1);
  EXPECT_EQ(Parts(expected.form2), Parts(actual.form2))
      << "form2, n " << n << " k " << k << ": " << Text(expected.form2) << " vs "
      << Text(actual.form2);
  EXPECT_EQ(Parts(expected.total1), Parts(actual.total1))
      << "total1, n " << n << " k " << k << ": " << Text(expected.total1) << " vs "
      << Text(actual.total1);
  EXPECT_EQ(Parts(expected.total2), Parts(actual.total2))
      << "total2, n " << n << " k " << k << ": " << Text(expected.total2) << " vs "
      << Text(actual.total2);
}

slong TwiceTheBits(int n) { return 2 * (64 + (6 * n) / 5 + 128); }

// The reference of InitNodes' grid, and the one given the same grid as the build's equidistant
// nodes; with a third form equal to the first, form3 is form1.
TEST(ExactReference, AgreesWithTheLagrangeFormInRationalsUpToDegree60) {
  constexpr int m = 7;
  for (int n = 1; n <= 60; ++n) {
    const Build build(n, m);
    const ExactReference reference(n);
    const ExactReference onNodes(n, core::NodeFamily::Equidistant, build.Grid());
    // Samples near both ends, in the middle, and nodes.
    for (const int k : {1, 3, m, (n * m) / 2 + 1, n * m - 2, n * m - 1, n * m}) {
      const Sample s = build.At(k);
      const SampleErrors expected = Independent(n, build.Grid(), s, TwiceTheBits(n), true);
      const SampleErrors errors = reference.Errors(s.x, s.l1, s.l2);
      ExpectSame(expected, errors, n, k);
      EXPECT_TRUE(errors.form3.IsZero()) << Text(errors.form3);
      EXPECT_TRUE(errors.total3.IsZero()) << Text(errors.total3);
      const SampleErrors withForm3 = onNodes.Errors(s.x, s.l1, s.l2, s.l1);
      ExpectSame(expected, withForm3, n, k);
      EXPECT_EQ(Parts(withForm3.form1), Parts(withForm3.form3)) << "n " << n << " k " << k;
      EXPECT_EQ(Parts(withForm3.total1), Parts(withForm3.total3)) << "n " << n << " k " << k;
    }
  }
}

TEST(ExactReference, AgreesWithTheLagrangeFormAtHighDegrees) {
  struct Case {
    int n, m;
    std::vector<int> samples;
  };
  for (const Case& c : std::vector<Case>{{200, 3, {1, 301, 598}}, {1000, 2, {1, 1001}}}) {
    const Build build(c.n, c.m);
    const ExactReference reference(c.n);
    for (const int k : c.samples) {
      const Sample s = build.At(k);
      ExpectSame(Independent(c.n, build.Grid(), s, TwiceTheBits(c.n), false),
                 reference.Errors(s.x, s.l1, s.l2), c.n, k);
    }
  }
}

// L1 − L2 exactly, rounded once.
double RoundedFormDifference(const Sample& s) {
  Arb a, b, d;
  core::SetArb(a.value, s.l1);
  core::SetArb(b.value, s.l2);
  arb_sub(d.value, a.value, b.value, ARF_PREC_EXACT);
  return Rounded(d.value).ToDouble();
}

// A difference of two extended numbers and the double it rounds to.
struct DifferenceCase {
  const char* name;
  long double a, b;
  double expected;
};

void PrintTo(const DifferenceCase& c, std::ostream* os) { *os << c.name; }

class Difference : public testing::TestWithParam<DifferenceCase> {};

// Rounded once from the exact difference, not from the extended one: where the extended a − b is
// rounded on its own, the cases marked "twice" come out one unit off (or overflow).
TEST_P(Difference, IsTheExactDifferenceRoundedOnceToADouble) {
  rtl::EstablishFpuEnvironment();
  const DifferenceCase& c = GetParam();
  const double d = ExactReference::Difference(testing_support::E(c.a), testing_support::E(c.b));
  if (std::isnan(c.expected)) {
    EXPECT_TRUE(std::isnan(d)) << d;
  } else {
    EXPECT_EQ(Bits(c.expected), Bits(d)) << std::hexfloat << c.expected << " vs " << d;
  }
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr long double kInfL = std::numeric_limits<long double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    ExactReference, Difference,
    testing::Values(
        DifferenceCase{"EqualValues", 1.5L, 1.5L, 0.0},
        DifferenceCase{"MinusZeroLessZero", -0.0L, 0.0L, -0.0},
        DifferenceCase{"ZeroLessMinusZero", 0.0L, -0.0L, 0.0},
        DifferenceCase{"MinusZeroLessMinusZero", -0.0L, -0.0L, 0.0},
        DifferenceCase{"TieToEvenDown", 0x1.00000000000008p0L, 0.0L, 1.0},
        DifferenceCase{"TieToEvenUp", 0x1.00000000000018p0L, 0.0L, 0x1.0000000000002p0},
        // twice: 1 + 2^-53, a tie, then 1
        DifferenceCase{"AboveATieOppositeSigns", 1.0L, -(0x1p-53L + 0x1p-80L), 0x1.0000000000001p0},
        DifferenceCase{"AboveATieNegative", -1.0L, 0x1p-53L + 0x1p-80L, -0x1.0000000000001p0},
        // twice: 1 + 3·2^-53, a tie, then 1 + 2^-51
        DifferenceCase{"BelowATie", 0x1.00000000000018p0L, 0x1p-80L, 0x1.0000000000001p0},
        // twice: the halfway point to 2^1024, then infinity
        DifferenceCase{"HugeLessTiny", 0x1.fffffffffffff8p1023L, 0x1p-16000L,
                       0x1.fffffffffffffp1023},
        DifferenceCase{"HugeOfOppositeSigns", LDBL_MAX, -LDBL_MAX, kInf},
        DifferenceCase{"HugeOfOppositeSignsNegative", -LDBL_MAX, LDBL_MAX, -kInf},
        DifferenceCase{"EqualHuge", LDBL_MAX, LDBL_MAX, 0.0},
        DifferenceCase{"TinyTieToZero", 0x1p-1075L, 0.0L, 0.0},
        // twice: 2^-1075, a tie, then 0
        DifferenceCase{"TinyAboveATie", 0x1p-1075L, -0x1p-16445L, 0x1p-1074},
        DifferenceCase{"SubnormalTieToEven", 0x1.8p-1074L, 0.0L, 0x1p-1073},
        DifferenceCase{"ExtendedDenormals", 0x1p-16445L, 0x1p-16444L, -0.0},
        DifferenceCase{"Infinity", kInfL, 1.0L, kInf},
        DifferenceCase{"LessInfinity", 1.0L, kInfL, -kInf},
        DifferenceCase{"InfinityLessInfinity", kInfL, kInfL, kNaN},
        DifferenceCase{"NaN", std::numeric_limits<long double>::quiet_NaN(), 1.0L, kNaN}),
    [](const testing::TestParamInfo<DifferenceCase>& test) { return test.param.name; });

// form1 and form2 are L1 − P and L2 − P rounded once each, with the same P: their difference
// lies within the three roundings of L1 − L2 rounded once.
TEST(ExactReference, TheFormErrorsDifferByTheDifferenceOfTheForms) {
  struct Case {
    int n, m;
  };
  for (const Case c : {Case{3, 50}, Case{17, 9}, Case{40, 5}, Case{100, 2}}) {
    const Build build(c.n, c.m);
    const ExactReference reference(c.n);
    int differing = 0;
    for (int k = 0; k <= c.n * c.m; ++k) {
      const Sample s = build.At(k);
      const SampleErrors e = reference.Errors(s.x, s.l1, s.l2);
      const double d = RoundedFormDifference(s);
      if (d != 0.0) ++differing;
      Arb f1, f2, diff, bound;
      SetArb(f1.value, e.form1);
      SetArb(f2.value, e.form2);
      arb_sub(diff.value, f1.value, f2.value, ARF_PREC_EXACT);
      Arb dd;
      arb_set_d(dd.value, d);
      arb_sub(diff.value, diff.value, dd.value, ARF_PREC_EXACT);
      arb_abs(diff.value, diff.value);
      arb_set_d(bound.value, std::ldexp(std::fabs(e.form1.ToDouble()) +
                                            std::fabs(e.form2.ToDouble()) + std::fabs(d),
                                        -52));
      EXPECT_TRUE(arb_le(diff.value, bound.value))
          << "n " << c.n << " k " << k << ": " << Text(e.form1) << " - " << Text(e.form2) << " vs "
          << d;
    }
    // The forms do differ, so that the bound above is tested against something.
    EXPECT_GT(differing, c.n * c.m / 2) << "n " << c.n;
  }
}

// The largest errors of whole builds, as the lab's analysis expects them: an accurate method at
// N = 5 with negligible data and form errors; at N = 100 the rounding of nodes and values
// amplified by the Lebesgue constant, and both forms far off.
TEST(ExactReference, TheLargestErrorsOfABuildHaveTheirKnownMagnitudes) {
  struct Case {
    int n, m;
    double method[2], data[2], form1[2], form2[2];  // the range of each largest |error|
  };
  const std::vector<Case> cases{
      {5, 10, {0.0176, 0.0178}, {1e-21, 1e-15}, {1e-21, 1e-15}, {1e-21, 1e-15}},
      {100, 2, {1e-7, 1e-5}, {7e5, 9e5}, {1.2e7, 1.4e7}, {4e6, 6e6}},
  };
  for (const Case& c : cases) {
    const Build build(c.n, c.m);
    const ExactReference reference(c.n);
    double method = 0, data = 0, form1 = 0, form2 = 0;
    for (int k = 0; k <= c.n * c.m; ++k) {
      const Sample s = build.At(k);
      const SampleErrors e = reference.Errors(s.x, s.l1, s.l2);
      method = std::max(method, std::fabs(e.method.ToDouble()));
      data = std::max(data, std::fabs(e.data.ToDouble()));
      form1 = std::max(form1, std::fabs(e.form1.ToDouble()));
      form2 = std::max(form2, std::fabs(e.form2.ToDouble()));
    }
    const auto within = [](double v, const double(&range)[2]) {
      return v >= range[0] && v <= range[1];
    };
    EXPECT_TRUE(within(method, c.method)) << "n " << c.n << ": method " << method;
    EXPECT_TRUE(within(data, c.data)) << "n " << c.n << ": data " << data;
    EXPECT_TRUE(within(form1, c.form1)) << "n " << c.n << ": form1 " << form1;
    EXPECT_TRUE(within(form2, c.form2)) << "n " << c.n << ": form2 " << form2;
  }
}

// L − F* = form + data − method, with L the form's value at x: the doubles add up to the form's
// whole error, taken exactly here, to within their own roundings (half a unit in the last place
// each); the reference's whole error is that exact one rounded once.
void ExpectAddUp(Extended at, Extended value, const UnboundedDouble& form,
                 const UnboundedDouble& total, const SampleErrors& e, slong prec) {
  Arb x, whole, parts, term, slack;
  core::SetArb(x.value, at);
  TrueF(term.value, x.value, prec);
  core::SetArb(whole.value, value);
  arb_sub(whole.value, whole.value, term.value, prec);  // L − F*
  EXPECT_EQ(Parts(Rounded(whole.value)), Parts(total)) << Text(total);
  SetArb(parts.value, form);
  SetArb(term.value, e.data);
  arb_add(parts.value, parts.value, term.value, prec);
  SetArb(term.value, e.method);
  arb_sub(parts.value, parts.value, term.value, prec);
  arb_sub(parts.value, parts.value, whole.value, prec);
  const double bound =
      (std::abs(form.ToDouble()) + std::abs(e.data.ToDouble()) + std::abs(e.method.ToDouble())) *
          0x1p-52 +
      1e-300;
  arb_set_d(slack.value, bound);
  EXPECT_TRUE(arb_le(parts.value, slack.value));
  arb_neg(slack.value, slack.value);
  EXPECT_TRUE(arb_ge(parts.value, slack.value));
}

TEST(ExactReference, TheErrorsAddUpToTheWholeErrorOfEachForm) {
  for (const int n : {4, 30, 100}) {
    SCOPED_TRACE(n);
    const int m = 5;
    const Build build(n, m);
    const ExactReference reference(n);
    const slong prec = 256 + 2 * n;
    for (int k = 1; k < n * m; k += 3) {
      SCOPED_TRACE(k);
      const Sample s = build.At(k);
      const SampleErrors e = reference.Errors(s.x, s.l1, s.l2);
      ExpectAddUp(s.x, s.l1, e.form1, e.total1, e, prec);
      ExpectAddUp(s.x, s.l2, e.form2, e.total2, e, prec);
    }
  }
}

// At N = 1000 the method error falls far beneath the smallest double around x = 0.95: the
// reference keeps it, and its text has the 17 correctly rounded digits of the exact error rounded
// to 53 bits, here computed independently: the error by the barycentric form of P* on the true
// nodes in ball arithmetic, the digits by exact integer arithmetic.
constexpr int kN = 1000;
constexpr int kM = 10;

// F*(x) − P*(x) for x off the true nodes 2i/N: with u = N·x/2 and the weights (−1)^i C(N, i),
// P* = sum w_i F*(2i/N) / (u − i) / sum w_i / (u − i).
void MethodError(arb_t result, core::Extended x, slong prec) {
  Arb xb, u, num, den, t, fi, node;
  core::SetArb(xb.value, x);
  arb_mul_si(u.value, xb.value, kN, prec);
  arb_mul_2exp_si(u.value, u.value, -1);
  Fmpz weight;
  fmpz_one(weight.value);  // C(N, 0)
  for (slong i = 0; i <= kN; ++i) {
    arb_set_si(node.value, 2 * i);
    arb_div_si(node.value, node.value, kN, prec);
    TrueF(fi.value, node.value, prec);
    arb_sub_si(t.value, u.value, i, prec);
    arb_inv(t.value, t.value, prec);
    arb_mul_fmpz(t.value, t.value, weight.value, prec);
    if (i % 2 == 1) arb_neg(t.value, t.value);
    arb_add(den.value, den.value, t.value, prec);
    arb_addmul(num.value, t.value, fi.value, prec);
    fmpz_mul_ui(weight.value, weight.value, static_cast<ulong>(kN - i));  // C(N, i + 1)
    fmpz_divexact_ui(weight.value, weight.value, static_cast<ulong>(i + 1));
  }
  arb_div(num.value, num.value, den.value, prec);
  TrueF(t.value, xb.value, prec);
  arb_sub(result, t.value, num.value, prec);
}

// The 17 significant digits of |v|, rounded to nearest, as an integer and the decimal exponent of
// the first, where the ball decides them; false where it does not. Exact for an exact v beneath 1.
bool Digits17(const arb_t v, std::string& digits, long& exponent) {
  Arb a, scaled, ten;
  arb_abs(a.value, v);
  if (!arb_is_positive(a.value)) return false;
  const double bits = static_cast<double>(fmpz_get_si(ARF_EXPREF(arb_midref(a.value))));
  exponent = static_cast<long>(std::floor(bits * std::log10(2.0)));
  for (int attempt = 0; attempt < 4; ++attempt) {
    Fmpz power;
    fmpz_ui_pow_ui(power.value, 10, static_cast<ulong>(std::labs(16 - exponent)));
    if (16 - exponent >= 0) {
      arb_mul_fmpz(scaled.value, a.value, power.value, ARF_PREC_EXACT);
    } else {
      arb_div_fmpz(scaled.value, a.value, power.value, 4096);
    }
    arb_set_d(ten.value, 1e16);
    if (arb_lt(scaled.value, ten.value)) {
      --exponent;
      continue;
    }
    arb_set_d(ten.value, 1e17);
    if (arb_ge(scaled.value, ten.value)) {
      ++exponent;
      continue;
    }
    Arb half;
    arb_set_d(half.value, 0.5);
    arb_add(scaled.value, scaled.value, half.value, ARF_PREC_EXACT);
    arb_floor(scaled.value, scaled.value, ARF_PREC_EXACT);
    Fmpz d;
    if (!arb_get_unique_fmpz(d.value, scaled.value)) return false;
    char* text = fmpz_get_str(nullptr, 10, d.value);
    digits = text;
    flint_free(text);
    return digits.size() == 17;
  }
  return false;
}

struct TinyCase {
  const char* name;
  std::int64_t k;
  bool exactZero;  // x is a true node 2j/N
};

void PrintTo(const TinyCase& c, std::ostream* os) { *os << c.name << " (k = " << c.k << ")"; }

class TinyMethodError : public testing::TestWithParam<TinyCase> {
protected:
  static void SetUpTestSuite() {
    rtl::EstablishFpuEnvironment();
    build_ = new core::Build(core::BuildOfDegree(kN, kM));
    reference_ = new core::ExactReference(kN);
  }
  static void TearDownTestSuite() {
    delete reference_;
    delete build_;
  }
  static core::Build* build_;
  static core::ExactReference* reference_;
};

core::Build* TinyMethodError::build_ = nullptr;
core::ExactReference* TinyMethodError::reference_ = nullptr;

TEST_P(TinyMethodError, IsWrittenWithTheExactErrorsSeventeenDigits) {
  const TinyCase& c = GetParam();
  const core::SampleValues values = build_->Sample(c.k);
  const core::UnboundedDouble method =
      reference_->Errors(values.x, values.form1, values.form2).method;
  char buffer[core::kLongestUnboundedText];
  const std::string text(buffer, core::WriteNumberText(buffer, method));
  if (c.exactZero) {
    EXPECT_EQ("0", text);
    return;
  }
  std::string digits;
  long exponent = 0;
  Arb exact;
  for (slong prec = 2048;; prec *= 2) {
    ASSERT_LE(prec, 1 << 16);
    MethodError(exact.value, values.x, prec);
    if (arb_can_round_arf(exact.value, 53, ARF_RND_NEAR)) break;
  }
  // The 53-bit rounding, exactly, and its digits.
  Arb rounded;
  arf_set_round(arb_midref(rounded.value), arb_midref(exact.value), 53, ARF_RND_NEAR);
  ASSERT_TRUE(Digits17(rounded.value, digits, exponent));
  ASSERT_LT(exponent, -308) << "beneath the normal doubles: " << text;
  // "-d.ddde-XXX": sign, the digits without the point padded to 17, and the exponent.
  const std::size_t e = text.find('e');
  ASSERT_NE(std::string::npos, e) << text;
  std::string mantissa = text.substr(0, e);
  const bool negative = !mantissa.empty() && mantissa[0] == '-';
  if (negative) mantissa.erase(0, 1);
  if (mantissa.size() > 1) {
    ASSERT_EQ('.', mantissa[1]) << text;
    mantissa.erase(1, 1);
  }
  mantissa.resize(17, '0');
  EXPECT_EQ(arb_is_negative(rounded.value) != 0, negative) << text;
  EXPECT_EQ(digits, mantissa) << text;
  EXPECT_EQ(exponent, std::stol(text.substr(e + 1))) << text;
}

INSTANTIATE_TEST_SUITE_P(
    AtN1000, TinyMethodError,
    testing::Values(TinyCase{"Below0_95", 4749, false}, TinyCase{"NextTo0_95", 4750, false},
                    TinyCase{"Above0_95", 4751, false}, TinyCase{"Near0_726", 3630, false},
                    TinyCase{"AtZero", 0, true}, TinyCase{"AtTheNode1_25", 6250, true}),
    [](const testing::TestParamInfo<TinyCase>& test) { return test.param.name; });

// --- Chebyshev nodes ----------------------------------------------------------------------------

constexpr slong kChebyshevBits = 2000;

// The finite extended number nearest to the ball of 2000 bits, which decides it, or which it
// contains (as 1/2 = 1 − cos(π/3)): no irrational number lies that close to one of 64 bits.
Extended NearestExtended(const arb_t v) {
  if (arb_is_zero(v)) return rtl::ToExtended(0);
  core::Arf r;
  arf_set_round(r.value, arb_midref(v), 64, ARF_RND_NEAR);
  EXPECT_TRUE(arb_can_round_arf(v, 64, ARF_RND_NEAR) || arb_contains_arf(v, r.value))
      << arb_get_str(v, 30, 0);
  fmpz_t man, exp;
  fmpz_init(man);
  fmpz_init(exp);
  arf_get_fmpz_2exp(man, exp, r.value);
  const bool negative = fmpz_sgn(man) < 0;
  fmpz_abs(man, man);
  const auto shift = static_cast<slong>(64 - fmpz_bits(man));
  fmpz_mul_2exp(man, man, static_cast<ulong>(shift));
  const std::uint64_t significand = fmpz_get_ui(man);
  const slong ulp = fmpz_get_si(exp) - shift;  // value = significand · 2^ulp
  fmpz_clear(man);
  fmpz_clear(exp);
  const auto biased = static_cast<std::uint16_t>(ulp + 16383 + 63);
  return rtl::ExtendedOf(
      {static_cast<std::uint16_t>(biased | (negative ? 0x8000 : 0)), significand});
}

// 1 − cos(jπ/N), from the cosine of the ball j/N.
void TrueChebyshevNode(arb_t result, int j, int n) {
  Arb angle;
  arb_set_si(angle.value, j);
  arb_div_si(angle.value, angle.value, n, kChebyshevBits);
  arb_cos_pi(result, angle.value, kChebyshevBits);
  arb_neg(result, result);
  arb_add_si(result, result, 1, kChebyshevBits);
}

// The Chebyshev nodes of a build: each the extended number nearest to the true node.
TNodeArray RoundedChebyshevNodes(int n) {
  TNodeArray nodes{};
  Arb t;
  for (int j = 0; j <= n; ++j) {
    TrueChebyshevNode(t.value, j, n);
    nodes[static_cast<std::size_t>(j)] = NearestExtended(t.value);
  }
  return nodes;
}

// The next extended number above the positive x.
Extended NextUp(Extended x) {
  rtl::ExtendedBits bits = rtl::BitsOf(x);
  ++bits.significand;  // no carry out for the nodes used here, whose significands end in 0 bits
  return rtl::ExtendedOf(bits);
}

// The interpolating polynomial through (nodes[i], values[i]) at x by the Lagrange formula, with
// every ball at 2000 bits: sum_i values[i] · prod_{j != i} (x − nodes[j]) / (nodes[i] − nodes[j]).
// At x = nodes[q] exactly, values[q].
void LagrangeAt(arb_t result, const arb_t x, const core::ArbVector& nodes,
                const core::ArbVector& values, int n) {
  Arb term, factor;
  arb_zero(result);
  for (int i = 0; i <= n; ++i) {
    arb_sub(factor.value, x, nodes[i], kChebyshevBits);
    if (arb_is_zero(factor.value)) {
      arb_set(result, values[i]);
      return;
    }
  }
  for (int i = 0; i <= n; ++i) {
    arb_set(term.value, values[i]);
    for (int j = 0; j <= n; ++j) {
      if (j == i) continue;
      arb_sub(factor.value, x, nodes[j], kChebyshevBits);
      arb_mul(term.value, term.value, factor.value, kChebyshevBits);
      arb_sub(factor.value, nodes[i], nodes[j], kChebyshevBits);
      arb_div(term.value, term.value, factor.value, kChebyshevBits);
    }
    arb_add(result, result, term.value, kChebyshevBits);
  }
}

struct ChebyshevCase {
  int n;
};

void PrintTo(const ChebyshevCase& c, std::ostream* os) { *os << "N = " << c.n; }

class ChebyshevReference : public testing::TestWithParam<ChebyshevCase> {};

// Against P and P* by the Lagrange formula at 2000 bits, the true nodes from Arb's cosine: at the
// nodes (the rational true nodes among them, where the method error is exactly 0), between them,
// next to them and elsewhere. The forms' values: P rounded to the nearest extended (form1, exactly
// 0 at a node), the program's F (form2) and P plus 2^-45 (form3).
TEST_P(ChebyshevReference, AgreesWithTheLagrangeFormOnTheTrueAndRoundedNodes) {
  rtl::EstablishFpuEnvironment();
  const int n = GetParam().n;
  const TNodeArray rounded = RoundedChebyshevNodes(n);
  const ExactReference reference(n, core::NodeFamily::Chebyshev, rounded);
  EXPECT_EQ(core::NodeFamily::Chebyshev, reference.Family());
  core::ArbVector trueNodes(n + 1), trueValues(n + 1), nodes(n + 1), values(n + 1);
  for (int j = 0; j <= n; ++j) {
    TrueChebyshevNode(trueNodes[j], j, n);
    TrueF(trueValues[j], trueNodes[j], kChebyshevBits);
    core::SetArb(nodes[j], rounded[static_cast<std::size_t>(j)]);
    core::SetArb(values[j], core::F(rounded[static_cast<std::size_t>(j)]));
  }

  std::vector<Extended> xs;
  const auto node = [&](int j) { return rounded[static_cast<std::size_t>(j)]; };
  for (const int j : {0, 1, n / 3, n / 2, (2 * n) / 3, n - 1, n}) xs.push_back(node(j));
  for (const int j : {0, n / 2, n - 1}) {
    xs.push_back((node(j) + node(j + 1)) / rtl::ToExtended(2));
  }
  for (const int j : {1, n / 2 - 1, n - 1}) {
    if (j > 0) xs.push_back(NextUp(node(j)));
  }
  for (const long double x : {1e-9L, 0.3L, 0.5L, 1.0L, 1.5L, 1.7L}) {
    xs.push_back(testing_support::E(x));
  }

  std::set<int> metTrueNodes;
  for (const Extended x : xs) {
    Arb xb, p, pTrue, fTrue, e, t;
    core::SetArb(xb.value, x);
    LagrangeAt(p.value, xb.value, nodes, values, n);
    TrueF(fTrue.value, xb.value, kChebyshevBits);
    // x on a true node: there P* is F*, and the method error exactly 0.
    bool onTrueNode = false;
    for (int j = 0; j <= n; ++j) {
      if (arb_contains_arf(trueNodes[j], arb_midref(xb.value))) {
        onTrueNode = true;
        metTrueNodes.insert(j);
      }
    }
    if (onTrueNode) {
      arb_set(pTrue.value, fTrue.value);
    } else {
      LagrangeAt(pTrue.value, xb.value, trueNodes, trueValues, n);
    }
    const Extended l1 = NearestExtended(p.value);
    const Extended l2 = core::F(x);
    arb_set_si(t.value, 1);
    arb_mul_2exp_si(t.value, t.value, -45);
    arb_add(t.value, t.value, p.value, kChebyshevBits);
    const Extended l3 = NearestExtended(t.value);

    SampleErrors expected{};
    arb_sub(e.value, fTrue.value, pTrue.value, kChebyshevBits);
    expected.method = onTrueNode ? UnboundedDouble{} : Rounded(e.value);
    arb_sub(e.value, p.value, pTrue.value, kChebyshevBits);
    expected.data = Rounded(e.value);
    const std::pair<UnboundedDouble*, Extended> forms[] = {
        {&expected.form1, l1}, {&expected.form2, l2}, {&expected.form3, l3}};
    for (const auto& [form, value] : forms) {
      core::SetArb(t.value, value);
      arb_sub(e.value, t.value, p.value, kChebyshevBits);
      *form = Rounded(e.value);
    }
    const std::pair<UnboundedDouble*, Extended> totals[] = {
        {&expected.total1, l1}, {&expected.total2, l2}, {&expected.total3, l3}};
    for (const auto& [total, value] : totals) {
      core::SetArb(t.value, value);
      arb_sub(e.value, t.value, fTrue.value, kChebyshevBits);
      *total = Rounded(e.value);
    }

    const SampleErrors errors = reference.Errors(x, l1, l2, l3);
    SCOPED_TRACE(testing::Message() << "x = " << static_cast<double>(x));
    ExpectSame(expected, errors, n, 0);
    EXPECT_EQ(Parts(expected.form3), Parts(errors.form3))
        << Text(expected.form3) << " vs " << Text(errors.form3);
    EXPECT_EQ(Parts(expected.total3), Parts(errors.total3))
        << Text(expected.total3) << " vs " << Text(errors.total3);
    ExpectAddUp(x, l1, errors.form1, errors.total1, errors, kChebyshevBits);
    ExpectAddUp(x, l2, errors.form2, errors.total2, errors, kChebyshevBits);
    ExpectAddUp(x, l3, errors.form3, errors.total3, errors, kChebyshevBits);
    // Without a third form, form3 is 0 and the rest the same; with the first form's value, the
    // first form's error.
    const SampleErrors twoForms = reference.Errors(x, l1, l2);
    EXPECT_TRUE(twoForms.form3.IsZero()) << Text(twoForms.form3);
    EXPECT_TRUE(twoForms.total3.IsZero()) << Text(twoForms.total3);
    ExpectSame(errors,
               SampleErrors{twoForms.method, twoForms.data, twoForms.form1, twoForms.form2,
                            errors.form3, twoForms.total1, twoForms.total2, errors.total3},
               n, 0);
    EXPECT_EQ(Parts(errors.form1), Parts(reference.Errors(x, l1, l2, l1).form3));
    // The exact zeros: of the method error on a true node, of the data error at 0.
    if (onTrueNode) {
      EXPECT_TRUE(errors.method.IsZero()) << Text(errors.method);
    }
    if (x == rtl::ToExtended(0)) {
      EXPECT_TRUE(errors.data.IsZero()) << Text(errors.data);
      // F*(0) = 0 exactly: the whole error is the form's value, here P(0) + 2^-45 = 2^-45.
      EXPECT_EQ(Parts(UnboundedDouble::Of(0x1p-45)), Parts(errors.total3)) << Text(errors.total3);
    }
  }
  // 0 and 2, and 1/2 and 3/2 where 3 divides N, 1 where N is even.
  EXPECT_EQ(2 + (n % 3 == 0 ? 2 : 0) + (n % 2 == 0 ? 1 : 0), static_cast<int>(metTrueNodes.size()));
}

// Off the nodes the forms' values are not the exact P(x), and their errors are not 0; on them,
// the first form's value is F(X[q]) and its error exactly 0.
TEST_P(ChebyshevReference, TheFormErrorsAreExactlyZeroOnlyAtTheNodes) {
  rtl::EstablishFpuEnvironment();
  const int n = GetParam().n;
  const TNodeArray rounded = RoundedChebyshevNodes(n);
  const ExactReference reference(n, core::NodeFamily::Chebyshev, rounded);
  for (int j = 0; j <= n; ++j) {
    const Extended x = rounded[static_cast<std::size_t>(j)];
    const Extended fx = core::F(x);
    const SampleErrors atNode = reference.Errors(x, fx, fx, fx);
    EXPECT_TRUE(atNode.form1.IsZero() && atNode.form2.IsZero() && atNode.form3.IsZero())
        << "j " << j << ": " << Text(atNode.form1);
    if (j == n) break;
    const Extended between = (x + rounded[static_cast<std::size_t>(j + 1)]) / rtl::ToExtended(2);
    const Extended f = core::F(between);
    const SampleErrors off = reference.Errors(between, f, f, f);
    EXPECT_FALSE(off.form1.IsZero()) << "j " << j;
    EXPECT_EQ(Parts(off.form1), Parts(off.form3)) << "j " << j;
  }
}

INSTANTIATE_TEST_SUITE_P(ExactReference, ChebyshevReference,
                         testing::Values(ChebyshevCase{3}, ChebyshevCase{8}, ChebyshevCase{25},
                                         ChebyshevCase{100}),
                         [](const testing::TestParamInfo<ChebyshevCase>& test) {
                           return "N" + std::to_string(test.param.n);
                         });

// What the reference refuses: degrees outside 1 to 1000 and nodes that are not finite and
// strictly increasing; a negative node, where F is not defined, fails as F does.
struct RefusedCase {
  const char* name;
  int n;
  int node;             // the index of the node changed, or -1
  long double value;    // its new value
  bool repeatPrevious;  // instead, the value of the node before it
  const char* kind;     // the exception's class
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedNodes : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedNodes, ThrowTheProgramsError) {
  rtl::EstablishFpuEnvironment();
  const RefusedCase& c = GetParam();
  for (const core::NodeFamily family :
       {core::NodeFamily::Equidistant, core::NodeFamily::Chebyshev}) {
    TNodeArray nodes = RoundedChebyshevNodes(8);
    if (c.node >= 0) {
      const auto i = static_cast<std::size_t>(c.node);
      nodes[i] = c.repeatPrevious ? nodes[i - 1] : testing_support::E(c.value);
    }
    try {
      const ExactReference reference(c.n, family, nodes);
      ADD_FAILURE() << "no exception";
    } catch (const rtl::Exception& e) {
      EXPECT_STREQ(c.kind, e.ClassName()) << e.Message();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    ExactReference, RefusedNodes,
    testing::Values(
        RefusedCase{"DegreeZero", 0, -1, 0.0L, false, "EArgumentOutOfRangeException"},
        RefusedCase{"NegativeDegree", -3, -1, 0.0L, false, "EArgumentOutOfRangeException"},
        RefusedCase{"DegreeAbove1000", 1001, -1, 0.0L, false, "EArgumentOutOfRangeException"},
        RefusedCase{"RepeatedNode", 8, 3, 0.0L, true, "EArgumentOutOfRangeException"},
        RefusedCase{"DecreasingNodes", 8, 5, 0.1L, false, "EArgumentOutOfRangeException"},
        RefusedCase{"InfiniteLastNode", 8, 8, std::numeric_limits<long double>::infinity(), false,
                    "EArgumentOutOfRangeException"},
        RefusedCase{"NaNNode", 8, 4, std::numeric_limits<long double>::quiet_NaN(), false,
                    "EArgumentOutOfRangeException"},
        RefusedCase{"NegativeNode", 8, 0, -0.5L, false, "EInvalidOp"}),
    [](const testing::TestParamInfo<RefusedCase>& test) { return test.param.name; });

}  // namespace
