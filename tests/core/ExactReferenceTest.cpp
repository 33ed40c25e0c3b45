// The exact reference against independent evaluations: the Lagrange form itself (not the
// barycentric one of the reference), in exact rationals or at twice the bits.
#include <arb.h>
#include <flint/fmpq.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/ExactReference.h"
#include "core/ExtendedArb.h"
#include "core/Funct.h"
#include "core/Init1.h"
#include "core/SampleEvaluator.h"
#include "rtl/FpuFlags.h"
#include "tests/support/TestSupport.h"

namespace {

using core::ExactReference;
using core::Extended;
using core::SampleErrors;
using core::TNodeArray;
using testing_support::Bits;

struct Ball {
  Ball() { arb_init(v); }
  ~Ball() { arb_clear(v); }
  Ball(const Ball&) = delete;
  Ball& operator=(const Ball&) = delete;
  arb_t v;
};

struct Rational {
  Rational() { fmpq_init(v); }
  ~Rational() { fmpq_clear(v); }
  Rational(const Rational&) = delete;
  Rational& operator=(const Rational&) = delete;
  fmpq_t v;
};

void RationalOf(fmpq_t q, Extended x) {
  Ball b;
  core::SetArb(b.v, x);
  arf_get_fmpq(q, arb_midref(b.v));
}

// The ball rounded to a double; fails the test when it cannot be rounded.
double Rounded(const arb_t x) {
  if (arb_is_zero(x)) return 0.0;
  EXPECT_TRUE(arb_can_round_arf(x, 53, ARF_RND_NEAR)) << arb_get_str(x, 20, 0);
  return arf_get_d(arb_midref(x), ARF_RND_NEAR);
}

double RoundedRational(const fmpq_t q) {
  if (fmpq_is_zero(q)) return 0.0;
  Ball b;
  for (slong prec = 256;; prec *= 2) {
    arb_set_fmpq(b.v, q, prec);
    if (arb_can_round_arf(b.v, 53, ARF_RND_NEAR)) return arf_get_d(arb_midref(b.v), ARF_RND_NEAR);
  }
}

void TrueF(arb_t result, const arb_t x, slong prec) {
  Ball s, num, x2, r, v;
  arb_sqrt(s.v, x, prec);
  arb_mul(num.v, s.v, x, prec);
  arb_sqr(x2.v, x, prec);
  arb_mul_ui(r.v, x2.v, 10, prec);
  arb_add_ui(r.v, r.v, 1, prec);
  arb_sqrt(r.v, r.v, prec);
  arb_add_ui(v.v, x2.v, 1, prec);
  arb_mul(r.v, r.v, v.v, prec);
  arb_div(result, num.v, r.v, prec);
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
  Ball x, u, pTrue, fTrue, t, ti, tj, term, factor, p, e;
  core::SetArb(x.v, s.x);
  // The basis factors (x − 2j/N) / (2i/N − 2j/N) as (N*x − 2j) / (2i − 2j): an exact zero at a
  // true node.
  arb_mul_si(u.v, x.v, n, prec);
  arb_zero(pTrue.v);
  for (int i = 0; i <= n; ++i) {
    arb_set_si(ti.v, 2 * i);
    arb_div_si(ti.v, ti.v, n, prec);
    TrueF(term.v, ti.v, prec);
    for (int j = 0; j <= n; ++j) {
      if (j == i) continue;
      arb_sub_si(factor.v, u.v, 2 * j, prec);
      arb_mul(term.v, term.v, factor.v, prec);
      arb_div_si(term.v, term.v, 2 * i - 2 * j, prec);
    }
    arb_add(pTrue.v, pTrue.v, term.v, prec);
  }
  TrueF(fTrue.v, x.v, prec);
  SampleErrors errors{};
  // At a true node P* takes F*'s value, which no ball of finite radius shows to be exact.
  Rational nx;
  RationalOf(nx.v, s.x);
  fmpq_mul_si(nx.v, nx.v, n);
  const bool trueNode = fmpz_is_one(fmpq_denref(nx.v)) && fmpz_is_even(fmpq_numref(nx.v));
  if (trueNode) arb_set(pTrue.v, fTrue.v);
  arb_sub(e.v, fTrue.v, pTrue.v, prec);
  errors.method = trueNode ? 0.0 : Rounded(e.v);

  if (exactP) {
    Rational xq, pq, tq, fq, a, b, l;
    RationalOf(xq.v, s.x);
    for (int i = 0; i <= n; ++i) {
      RationalOf(tq.v, core::F(grid[i]));
      RationalOf(a.v, grid[i]);
      for (int j = 0; j <= n; ++j) {
        if (j == i) continue;
        RationalOf(b.v, grid[j]);
        fmpq_sub(fq.v, xq.v, b.v);
        fmpq_mul(tq.v, tq.v, fq.v);
        fmpq_sub(fq.v, a.v, b.v);
        fmpq_div(tq.v, tq.v, fq.v);
      }
      fmpq_add(pq.v, pq.v, tq.v);
    }
    RationalOf(l.v, s.l1);
    fmpq_sub(l.v, l.v, pq.v);
    errors.form1 = RoundedRational(l.v);
    RationalOf(l.v, s.l2);
    fmpq_sub(l.v, l.v, pq.v);
    errors.form2 = RoundedRational(l.v);
    arb_set_fmpq(p.v, pq.v, 2 * prec);
  } else {
    arb_zero(p.v);
    for (int i = 0; i <= n; ++i) {
      core::SetArb(term.v, core::F(grid[i]));
      core::SetArb(ti.v, grid[i]);
      for (int j = 0; j <= n; ++j) {
        if (j == i) continue;
        core::SetArb(tj.v, grid[j]);
        arb_sub(factor.v, x.v, tj.v, prec);
        arb_mul(term.v, term.v, factor.v, prec);
        arb_sub(factor.v, ti.v, tj.v, prec);
        arb_div(term.v, term.v, factor.v, prec);
      }
      arb_add(p.v, p.v, term.v, prec);
    }
    core::SetArb(t.v, s.l1);
    arb_sub(e.v, t.v, p.v, prec);
    errors.form1 = Rounded(e.v);
    core::SetArb(t.v, s.l2);
    arb_sub(e.v, t.v, p.v, prec);
    errors.form2 = Rounded(e.v);
  }
  arb_sub(e.v, p.v, pTrue.v, prec);
  errors.data = Rounded(e.v);
  return errors;
}

void ExpectSame(const SampleErrors& expected, const SampleErrors& actual, int n, int k) {
  EXPECT_EQ(Bits(expected.method), Bits(actual.method))
      << "method, n " << n << " k " << k << ": " << expected.method << " vs " << actual.method;
  EXPECT_EQ(Bits(expected.data), Bits(actual.data))
      << "data, n " << n << " k " << k << ": " << expected.data << " vs " << actual.data;
  EXPECT_EQ(Bits(expected.form1), Bits(actual.form1))
      << "form1, n " << n << " k " << k << ": " << expected.form1 << " vs " << actual.form1;
  EXPECT_EQ(Bits(expected.form2), Bits(actual.form2))
      << "form2, n " << n << " k " << k << ": " << expected.form2 << " vs " << actual.form2;
}

slong TwiceTheBits(int n) { return 2 * (64 + (6 * n) / 5 + 128); }

TEST(ExactReference, AgreesWithTheLagrangeFormInRationalsUpToDegree60) {
  constexpr int m = 7;
  for (int n = 1; n <= 60; ++n) {
    const Build build(n, m);
    const ExactReference reference(n);
    // Samples near both ends, in the middle, and nodes.
    for (const int k : {1, 3, m, (n * m) / 2 + 1, n * m - 2, n * m - 1, n * m}) {
      const Sample s = build.At(k);
      ExpectSame(Independent(n, build.Grid(), s, TwiceTheBits(n), true),
                 reference.Errors(s.x, s.l1, s.l2), n, k);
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
  Ball a, b, d;
  core::SetArb(a.v, s.l1);
  core::SetArb(b.v, s.l2);
  arb_sub(d.v, a.v, b.v, ARF_PREC_EXACT);
  return Rounded(d.v);
}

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
      Ball f1, f2, diff, bound;
      arb_set_d(f1.v, e.form1);
      arb_set_d(f2.v, e.form2);
      arb_sub(diff.v, f1.v, f2.v, ARF_PREC_EXACT);
      Ball dd;
      arb_set_d(dd.v, d);
      arb_sub(diff.v, diff.v, dd.v, ARF_PREC_EXACT);
      arb_abs(diff.v, diff.v);
      arb_set_d(bound.v, std::ldexp(std::fabs(e.form1) + std::fabs(e.form2) + std::fabs(d), -52));
      EXPECT_TRUE(arb_le(diff.v, bound.v))
          << "n " << c.n << " k " << k << ": " << e.form1 << " - " << e.form2 << " vs " << d;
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
      method = std::max(method, std::fabs(e.method));
      data = std::max(data, std::fabs(e.data));
      form1 = std::max(form1, std::fabs(e.form1));
      form2 = std::max(form2, std::fabs(e.form2));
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

// L1 − F* = form1 + data − method: the four doubles add up to the form's whole error, taken
// exactly here, to within their own roundings (half a unit in the last place each).
TEST(ExactReference, TheErrorsAddUpToTheWholeErrorOfEachForm) {
  for (const int n : {4, 30, 100}) {
    SCOPED_TRACE(n);
    const int m = 5;
    const Build build(n, m);
    const ExactReference reference(n);
    const slong prec = 256 + 2 * n;
    for (int k = 1; k < n * m; k += 3) {
      const Sample s = build.At(k);
      const SampleErrors e = reference.Errors(s.x, s.l1, s.l2);
      for (const auto& [form, value] : {std::pair<double, Extended>{e.form1, s.l1},
                                        std::pair<double, Extended>{e.form2, s.l2}}) {
        Ball x, whole, parts, term, slack;
        core::SetArb(x.v, s.x);
        TrueF(term.v, x.v, prec);
        core::SetArb(whole.v, value);
        arb_sub(whole.v, whole.v, term.v, prec);  // L − F*
        arb_set_d(parts.v, form);
        arb_set_d(term.v, e.data);
        arb_add(parts.v, parts.v, term.v, prec);
        arb_set_d(term.v, e.method);
        arb_sub(parts.v, parts.v, term.v, prec);
        arb_sub(parts.v, parts.v, whole.v, prec);
        const double bound =
            (std::abs(form) + std::abs(e.data) + std::abs(e.method)) * 0x1p-52 + 1e-300;
        arb_set_d(slack.v, bound);
        EXPECT_TRUE(arb_le(parts.v, slack.v)) << "k = " << k;
        arb_neg(slack.v, slack.v);
        EXPECT_TRUE(arb_ge(parts.v, slack.v)) << "k = " << k;
      }
    }
  }
}

}  // namespace
