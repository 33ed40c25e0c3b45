// The nodes, the sampling steps and the abscissae on an interval [a, b] in every format, against
// an independent computation of the rounding rules with MPFR at the format's precision: the ends
// rounded once, g = (b ⊖ a) ⊘ N, X[i] = (i ⊗ g) ⊕ a, X[N] = b, h = (b ⊖ a) ⊘ (N·m) rounded once
// from the exact quotient, x = (r ⊗ h) ⊕ X[q]; the Chebyshev nodes the nearest numbers to
// (a + b)/2 − (b − a)/2·cos(jπ/N). And the errors split on such an interval against an exact
// computation of its own.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/Build.h"
#include "core/ExactReference.h"
#include "core/Formula.h"
#include "core/InterpolationNodes.h"
#include "core/IntervalEnds.h"
#include "core/NumberFormat.h"
#include "core/SampleEvaluator.h"
#include "core/Sampling.h"
#include "tests/support/TestSupport.h"

namespace {

using testing_support::E;
using testing_support::Extended;
using testing_support::L;

// An MPFR number of a given precision, cleared at the end of its scope.
struct Big {
  // MPFR rounds each result to the precision of the variable that receives it, so the precision
  // given here decides which format a calculation imitates. The value is NaN until something is
  // assigned.
  explicit Big(mpfr_prec_t bits) { mpfr_init2(value, bits); }
  ~Big() { mpfr_clear(value); }
  // An mpfr_t refers to digits on the heap; a memberwise copy would have both destructors release
  // the same block.
  Big(const Big&) = delete;
  Big& operator=(const Big&) = delete;
  mpfr_t value;
};

// The overloads bring the three formats to long double without rounding, so one comparison serves
// them all and an equality there is an equality in the format.
long double Ld(Extended x) { return L(x); }
long double Ld(double x) { return x; }
long double Ld(float x) { return x; }

// The widths of the significands, with the leading bit counted. Only the precision is imitated:
// MPFR's exponent range is far wider than that of these formats.
mpfr_prec_t BitsOf(core::Arithmetic arithmetic) {
  switch (arithmetic) {
    case core::Arithmetic::Double:
      return 53;
    case core::Arithmetic::Single:
      return 24;
    case core::Arithmetic::Extended:
      break;
  }
  return 64;
}

// The ends stay decimal text so that the library and the reference each round them from the same
// digits on their own.
struct Ends {
  const char* a;
  const char* b;
};

// The reference: every step rounded once at `bits`, as the rules say.
class Reference {
public:
  Reference(const Ends& ends, mpfr_prec_t bits, int n) : bits_(bits), n_(n), a_(bits), b_(bits) {
    // The decimal is rounded straight to the target precision. Reading it as a double first would
    // round twice for single and lose digits for extended.
    mpfr_strtofr(a_.value, ends.a, nullptr, 10, MPFR_RNDN);
    mpfr_strtofr(b_.value, ends.b, nullptr, 10, MPFR_RNDN);
  }

  // Gives n + 1 nodes. The steps are rounded separately, as the formats do it, so the results are
  // meant to differ from the true a + i(b − a)/N.
  std::vector<long double> Grid() const {
    Big g(bits_), x(bits_);
    mpfr_sub(g.value, b_.value, a_.value, MPFR_RNDN);
    // The second rounding of g: the dividend is the already rounded difference.
    mpfr_div_si(g.value, g.value, n_, MPFR_RNDN);
    std::vector<long double> grid;
    for (int i = 0; i < n_; ++i) {
      // The product is rounded before a is added; a fused operation, with one rounding, could give
      // another last bit. For i = 0 the product is zero and the node is a itself.
      mpfr_mul_si(x.value, g.value, i, MPFR_RNDN);
      mpfr_add(x.value, x.value, a_.value, MPFR_RNDN);
      grid.push_back(mpfr_get_ld(x.value, MPFR_RNDN));
    }
    // The last node is b as rounded, not (n ⊗ g) ⊕ a, whose roundings could miss the end.
    grid.push_back(mpfr_get_ld(b_.value, MPFR_RNDN));
    return grid;
  }

  // Unlike Grid(), this works at 600 bits throughout and rounds to the format once at the end,
  // which gives the nearest number to the true node. As j grows the cosine falls from 1 to −1, so
  // the nodes rise from a to b.
  std::vector<long double> Chebyshev() const {
    std::vector<long double> nodes;
    Big mid(600), half(600), t(600);
    mpfr_add(mid.value, b_.value, a_.value, MPFR_RNDN);  // exact at 600 bits
    mpfr_div_2ui(mid.value, mid.value, 1, MPFR_RNDN);
    mpfr_sub(half.value, b_.value, a_.value, MPFR_RNDN);
    mpfr_div_2ui(half.value, half.value, 1, MPFR_RNDN);
    for (int j = 0; j <= n_; ++j) {
      mpfr_set_prec(t.value, 600);  // rounded to the format at the end of the last turn
      // The rational cosines exactly, the others at 600 bits, far from any rounding boundary.
      if (j == 0 || 3 * j == n_ || 2 * j == n_ || 3 * j == 2 * n_ || j == n_) {
        // The tests multiply instead of dividing, so no remainder is lost. With n = 12, j = 4
        // gives 3·4 = 12 and the cosine 0.5, j = 6 gives 0, and j = 8 gives 3·8 = 2·12, the
        // remaining case, −0.5. On [-1, 1] the exact zero matters: the cosine of a rounded π/2
        // would leave a tiny nonzero node.
        const double c = j == 0        ? 1.0
                         : 3 * j == n_ ? 0.5
                         : 2 * j == n_ ? 0.0
                         : j == n_     ? -1.0
                                       : -0.5;
        mpfr_set_d(t.value, c, MPFR_RNDN);
      } else {
        mpfr_const_pi(t.value, MPFR_RNDN);
        mpfr_mul_si(t.value, t.value, j, MPFR_RNDN);
        mpfr_div_si(t.value, t.value, n_, MPFR_RNDN);
        mpfr_cos(t.value, t.value, MPFR_RNDN);
      }
      mpfr_mul(t.value, t.value, half.value, MPFR_RNDN);
      mpfr_sub(t.value, mid.value, t.value, MPFR_RNDN);
      // The only rounding to the format. It also shortens t itself, which is why each turn starts
      // by restoring the precision.
      mpfr_prec_round(t.value, bits_, MPFR_RNDN);
      nodes.push_back(mpfr_get_ld(t.value, MPFR_RNDN));
    }
    return nodes;
  }

  // Splits k into q = k / m and r = k % m: with m = 3, k = 7 is one step past X[2]. The base
  // points come from Grid() whatever the node family, so Chebyshev builds are expected to sample
  // at the same abscissae. For r = 0 the abscissa is the grid node, and the last one is b.
  std::vector<long double> Abscissae(int m) const {
    const std::vector<long double> grid = Grid();
    Big h(bits_), x(bits_), node(bits_);
    mpfr_sub(h.value, b_.value, a_.value, MPFR_RNDN);
    // Dividing g by m instead would round once more and could change the last bit of h.
    mpfr_div_si(h.value, h.value, n_ * m, MPFR_RNDN);  // from the exact quotient
    std::vector<long double> abscissae;
    for (int k = 0; k <= n_ * m; ++k) {
      mpfr_set_ld(node.value, grid[static_cast<std::size_t>(k / m)], MPFR_RNDN);
      mpfr_mul_si(x.value, h.value, k % m, MPFR_RNDN);
      mpfr_add(x.value, x.value, node.value, MPFR_RNDN);
      abscissae.push_back(mpfr_get_ld(x.value, MPFR_RNDN));
    }
    return abscissae;
  }

private:
  mpfr_prec_t bits_;
  int n_;
  Big a_;
  Big b_;
};

std::shared_ptr<const core::Formula> Runge() {
  return std::make_shared<const core::Formula>(core::Formula::Parse("1/(1+25*x^2)"));
}

core::Experiment ExperimentOn(const Ends& ends, core::Arithmetic arithmetic,
                              core::NodeFamily family) {
  core::Experiment experiment;
  experiment.arithmetic = arithmetic;
  experiment.nodes = family;
  experiment.function = Runge();
  // The ends are parsed in the build's own format, so they are rounded once, as in the reference.
  experiment.interval = core::Interval::Parse(ends.a, ends.b, arithmetic);
  return experiment;
}

std::vector<long double> LibraryNodes(const core::Experiment& experiment, int n) {
  std::vector<long double> nodes;
  // The visitor calls the lambda with the tag of the chosen format, so T is the type the nodes are
  // really computed in; widening to long double comes only afterwards.
  core::VisitArithmetic(experiment.arithmetic, [&]<class T>(core::FormatTag<T>) {
    core::NodeArrayOf<T> a{};
    core::InitNodesIn<T>(experiment.nodes, a, n, experiment.interval);
    for (int i = 0; i <= n; ++i) nodes.push_back(Ld(a[static_cast<std::size_t>(i)]));
  });
  return nodes;
}

void ExpectSameNumbers(const std::vector<long double>& expected,
                       const std::vector<long double>& actual, const char* what) {
  // A failed ASSERT leaves only this helper; the calling test goes on to its next check. The sizes
  // come first because the loop indexes both vectors.
  ASSERT_EQ(expected.size(), actual.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    ASSERT_EQ(expected[i], actual[i]) << what << " " << i;
    // −0 and +0 compare equal, so the sign needs a check of its own.
    ASSERT_EQ(std::signbit(expected[i]), std::signbit(actual[i])) << what << " " << i;
  }
}

struct Case {
  Ends ends;
  core::Arithmetic arithmetic;
  core::NodeFamily family;
};

void PrintTo(const Case& c, std::ostream* os) {
  // Indexed by the value of the enumerator, so the names must keep the order of core::Arithmetic.
  const char* formats[] = {"extended", "double", "single"};
  *os << "[" << c.ends.a << ", " << c.ends.b << "] " << formats[static_cast<int>(c.arithmetic)]
      << (c.family == core::NodeFamily::Chebyshev ? " chebyshev" : " equidistant");
}

// Six intervals, three formats and two families make 36 cases. Among the intervals are ends that
// binary cannot hold exactly, such as 0.1 and 0.7, and ones that lie on both sides of zero or
// wholly below it.
std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (const Ends& ends : {Ends{"0", "2"}, Ends{"-1", "1"}, Ends{"0.1", "0.7"},
                           Ends{"-3.25", "1e2"}, Ends{"1e-3", "2.5e-3"}, Ends{"-7", "-0.3"}}) {
    for (const core::Arithmetic arithmetic :
         {core::Arithmetic::Extended, core::Arithmetic::Double, core::Arithmetic::Single}) {
      for (const core::NodeFamily family :
           {core::NodeFamily::Equidistant, core::NodeFamily::Chebyshev})
        cases.push_back({ends, arithmetic, family});
    }
  }
  return cases;
}

class IntervalNodes : public testing::TestWithParam<Case> {};

TEST_P(IntervalNodes, AndAbscissaeFollowTheRoundingRules) {
  const auto& [ends, arithmetic, family] = GetParam();
  const core::Experiment experiment = ExperimentOn(ends, arithmetic, family);
  constexpr int kM = 3;
  // N = 12 is divisible by 2 and 3 and so meets all the exact cosines of the reference; 1 leaves
  // only the two ends; 7 and 41 have no middle node.
  for (int n : {1, 2, 7, 12, 41}) {
    SCOPED_TRACE("N = " + std::to_string(n));
    const Reference reference(ends, BitsOf(arithmetic), n);
    ExpectSameNumbers(
        family == core::NodeFamily::Chebyshev ? reference.Chebyshev() : reference.Grid(),
        LibraryNodes(experiment, n), "node");
    const core::Build build = core::BuildOfDegree(n, kM, experiment);
    // Wide intervals overflow single's denominator products at high degrees: no samples then.
    if (!build.evaluator) {
      // Only single may come without an evaluator; in the other formats its absence is a failure.
      // The nodes were already compared above, so just the abscissae are skipped.
      ASSERT_EQ(core::Arithmetic::Single, arithmetic);
      continue;
    }
    std::vector<long double> abscissae;
    // Every sample is read, and the size check in the comparison makes sure there are N·m + 1 of
    // them.
    for (std::int64_t k = 0; k < build.samples; ++k) abscissae.push_back(L(build.Sample(k).x));
    ExpectSameNumbers(reference.Abscissae(kM), abscissae, "abscissa");
  }
}

INSTANTIATE_TEST_SUITE_P(Table, IntervalNodes, testing::ValuesIn(Cases()));

TEST(IntervalNodesBits, AreTheExpectedNumbers) {
  // Double on [0.1, 0.7], N = 2: g = (0.7 ⊖ 0.1)/2 = 0x3FD3333333333333, X[1] = g ⊕ 0.1.
  core::NodeArrayOf<double> grid{};
  // The quotient is about 0.3, so the middle node is about 0.4, while the last one must have the
  // bits of 0.7 itself.
  core::InitEquidistantNodesIn<double>(
      grid, 2, core::Interval::Parse("0.1", "0.7", core::Arithmetic::Double));
  EXPECT_EQ(0x3FB999999999999AU, testing_support::Bits(grid[0]));
  EXPECT_EQ(0x3FD999999999999AU, testing_support::Bits(grid[1]));
  EXPECT_EQ(0x3FE6666666666666U, testing_support::Bits(grid[2]));
  // Single on [-1, 1], N = 4: the inner Chebyshev nodes ∓√2/2 and 0.
  core::NodeArrayOf<float> chebyshev{};
  core::InitNodesIn<float>(core::NodeFamily::Chebyshev, chebyshev, 4,
                           core::Interval::Parse("-1", "1", core::Arithmetic::Single));
  EXPECT_EQ(-1.0f, chebyshev[0]);
  EXPECT_EQ(-0x1.6a09e6p-1f, chebyshev[1]);
  EXPECT_EQ(0.0f, chebyshev[2]);
  // The comparison before it would accept −0; the middle node has to be +0.
  EXPECT_FALSE(std::signbit(chebyshev[2]));
  EXPECT_EQ(0x1.6a09e6p-1f, chebyshev[3]);
  // Extended on [-1, 1], N = 3: X[1] = 1·(2/3) − 1 and h = 2/9 rounded once.
  core::TNodeArray extended{};
  const core::Interval symmetric = core::Interval::Parse("-1", "1", core::Arithmetic::Extended);
  core::InitNodesOf(core::NodeFamily::Equidistant, extended, 3, symmetric);
  // 2/3 is rounded up to 64 bits and the subtraction of 1 is then exact, so the error of the
  // product stays visible: the result ends in …54, while the number nearest to −1/3 ends in …56. A
  // node computed in one rounding would fail here.
  EXPECT_EQ(-0x1.5555555555555554p-2L, L(extended[1]));
  EXPECT_EQ(0x1.c71c71c71c71c71cp-3L, L(core::SamplingStep(3, 3, symmetric)));
}

TEST(IntervalSingleStep, IsRoundedOnceFromTheExactQuotientBeyondTwoToThe24) {
  // N·m beyond 2^24, which a single does not hold: (b ⊖ a) / (N·m) rounded once, by MPFR.
  for (const Ends& ends : {Ends{"-1", "1"}, Ends{"0.1", "0.7"}, Ends{"-3.25", "1e2"}}) {
    // 999·33331 = 33297669 is odd and above 2^24, where neighbouring singles are 2 apart, so
    // turning N·m into a single would round it before the division. The pair 7 and 3 covers the
    // ordinary small product.
    for (const auto& [n, m] : {std::pair{1000, 16779}, std::pair{999, 33331}, std::pair{7, 3}}) {
      const core::Interval interval =
          core::Interval::Parse(ends.a, ends.b, core::Arithmetic::Single);
      const float step =
          core::FormatSamplingStep<float>(n, m, core::SamplingStep(n, m, interval), interval);
      // All three have 24 bits, so the difference is rounded as a single, while the divisor n·m
      // enters as an exact integer.
      Big a(24), b(24), h(24);
      mpfr_strtofr(a.value, ends.a, nullptr, 10, MPFR_RNDN);
      mpfr_strtofr(b.value, ends.b, nullptr, 10, MPFR_RNDN);
      mpfr_sub(h.value, b.value, a.value, MPFR_RNDN);
      mpfr_div_si(h.value, h.value, n * m, MPFR_RNDN);
      EXPECT_EQ(mpfr_get_flt(h.value, MPFR_RNDN), step) << ends.a << " " << n << " " << m;
    }
  }
}

// One experiment is given [0, 2] in another spelling and the other keeps its default interval.
// Step, abscissae and values must agree exactly, so an explicit interval may not lead to different
// arithmetic.
TEST(IntervalNodesDefault, WrittenOtherwiseAreTheExercisesGrid) {
  for (const core::Arithmetic arithmetic :
       {core::Arithmetic::Extended, core::Arithmetic::Double, core::Arithmetic::Single}) {
    core::Experiment given;
    given.arithmetic = arithmetic;
    given.interval = core::Interval::Parse("0.0", "2e0", arithmetic);
    core::Experiment plain;
    plain.arithmetic = arithmetic;
    const core::Build a = core::BuildOfDegree(41, 7, given);
    const core::Build b = core::BuildOfDegree(41, 7, plain);
    ASSERT_EQ(L(a.formatStep), L(b.formatStep));
    for (std::int64_t k = 0; k < a.samples; ++k) {
      ASSERT_EQ(L(a.Sample(k).x), L(b.Sample(k).x)) << k;
      ASSERT_EQ(L(a.Sample(k).form1), L(b.Sample(k).form1)) << k;
    }
  }
}

TEST(IntervalNodesRefused, WhereTheBuildsFormatCannotHoldTheEnds) {
  core::Experiment experiment;
  experiment.arithmetic = core::Arithmetic::Single;
  // The interval is parsed in extended on purpose, where 1e39 fits. The build is in single, whose
  // largest number is about 3.4e38, so the refusal has to come from PrepareBuild and name the end
  // b.
  experiment.interval = core::Interval::Parse("0", "1e39", core::Arithmetic::Extended);
  try {
    static_cast<void>(core::PrepareBuild("4", "2", experiment));
    FAIL() << "no error";
  } catch (const core::EIntervalError& error) {
    EXPECT_EQ(core::IntervalErrorKind::kOutOfRange, error.Kind());
    EXPECT_EQ('b', error.End());
  }
  // Distinct in extended, one number in single.
  experiment.interval = core::Interval::Parse("1", "1.00000001", core::Arithmetic::Extended);
  try {
    static_cast<void>(core::PrepareBuild("4", "2", experiment));
    FAIL() << "no error";
  } catch (const core::EIntervalError& error) {
    // Singles just above 1 are 2^−23, about 1.2e−7, apart, so 1.00000001 rounds to 1 and the two
    // ends coincide.
    EXPECT_EQ(core::IntervalErrorKind::kNotIncreasing, error.Kind());
  }
}

// The errors split on an interval against an exact computation of its own, at 3000 bits: P
// through the program's nodes and values, P* through the true nodes a + i(b − a)/N (or the true
// Chebyshev nodes) and F*, both by the Lagrange form.
struct FamilyCase {
  // The family is wrapped in a type of this namespace because GoogleTest looks PrintTo up by the
  // namespace of the argument; for a bare core::NodeFamily the one below would not be found.
  core::NodeFamily family;
};

void PrintTo(const FamilyCase& c, std::ostream* os) {
  *os << (c.family == core::NodeFamily::Chebyshev ? "chebyshev" : "equidistant");
}

class IntervalErrors : public testing::TestWithParam<FamilyCase> {};

// Must stay the same function as the formula in Runge(). x is read only by the first step, so the
// result may overwrite it from then on.
void TrueRunge(mpfr_t result, const mpfr_t x) {
  mpfr_sqr(result, x, MPFR_RNDN);
  mpfr_mul_ui(result, result, 25, MPFR_RNDN);
  mpfr_add_ui(result, result, 1, MPFR_RNDN);
  mpfr_ui_div(result, 1, result, MPFR_RNDN);
}

// Sums values[i] times the product of (x − nodes[j]) / (nodes[i] − nodes[j]) over j ≠ i. The nodes
// must be distinct, or a divisor is zero. The result is accumulated while x is still being read,
// so the two must be different variables.
void Lagrange(mpfr_t result, const std::vector<Big*>& nodes, const std::vector<Big*>& values,
              const mpfr_t x) {
  constexpr mpfr_prec_t kBits = 3000;
  Big term(kBits), factor(kBits);
  mpfr_set_zero(result, 1);
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    mpfr_set(term.value, values[i]->value, MPFR_RNDN);
    for (std::size_t j = 0; j < nodes.size(); ++j) {
      if (j == i) continue;
      mpfr_sub(factor.value, x, nodes[j]->value, MPFR_RNDN);
      mpfr_mul(term.value, term.value, factor.value, MPFR_RNDN);
      mpfr_sub(factor.value, nodes[i]->value, nodes[j]->value, MPFR_RNDN);
      mpfr_div(term.value, term.value, factor.value, MPFR_RNDN);
    }
    mpfr_add(result, result, term.value, MPFR_RNDN);
  }
}

// Within one double ulp of the exact value e.
void ExpectWithinOneUlp(const mpfr_t e, const core::UnboundedDouble& actual, const char* what) {
  // The exact value is rounded to double once, and the distance is measured from there.
  const double expected = mpfr_get_d(e, MPFR_RNDN);
  if (expected == 0.0) {
    // Beneath the doubles (a true node: zero but for the reference's own rounding).
    EXPECT_TRUE(actual.IsZero() || actual.Log10() < -300) << what;
    return;
  }
  const double got = actual.ToDouble();
  ASSERT_TRUE(actual.IsDouble()) << what;
  // The tolerance is the gap to the neighbour toward zero. At a power of two this is the smaller
  // of the two gaps: for 1.0 it is 2^−53, not 2^−52.
  EXPECT_LE(std::fabs(got - expected), std::fabs(std::nextafter(expected, 0.0) - expected))
      << what << ": " << got << " vs " << expected;
}

TEST_P(IntervalErrors, AreWithinOneUlpOfAnExactComputation) {
  constexpr mpfr_prec_t kBits = 3000;
  constexpr int kN = 10;
  constexpr int kM = 7;
  const core::Experiment experiment =
      ExperimentOn({"-1", "1"}, core::Arithmetic::Extended, GetParam().family);
  const core::Build build = core::BuildOfDegree(kN, kM, experiment);
  const core::SampleEvaluator& evaluator = build.Evaluator();
  // The exact reference receives the build's own nodes and a pointer to its node values. The build
  // is declared earlier, so it is destroyed later and the pointer stays valid.
  const core::ExactReference reference(kN, experiment.nodes, evaluator.NodeGrid(),
                                       &evaluator.NodeValues(), experiment.function,
                                       experiment.interval);
  // Owns the numbers, while the four vectors hold plain pointers to them. Each Big is allocated
  // separately, so the pointers survive when this vector grows.
  std::vector<std::unique_ptr<Big>> owned;
  std::vector<Big*> nodes, values, trueNodes, trueValues;
  const auto make = [&] { return owned.emplace_back(std::make_unique<Big>(kBits)).get(); };
  for (int i = 0; i <= kN; ++i) {
    nodes.push_back(make());
    values.push_back(make());
    trueNodes.push_back(make());
    trueValues.push_back(make());
    // Exact at 3000 bits: the nodes and values are taken with the roundings the program made,
    // since those are what the data error measures.
    mpfr_set_ld(nodes.back()->value, L(evaluator.NodeGrid()[i]), MPFR_RNDN);
    mpfr_set_ld(values.back()->value, L(evaluator.NodeValues()[i]), MPFR_RNDN);
    if (GetParam().family == core::NodeFamily::Chebyshev) {
      // On [-1, 1] the midpoint is 0 and the half-width 1, so the true node is just −cos(iπ/N).
      mpfr_const_pi(trueNodes.back()->value, MPFR_RNDN);
      mpfr_mul_si(trueNodes.back()->value, trueNodes.back()->value, i, MPFR_RNDN);
      mpfr_div_si(trueNodes.back()->value, trueNodes.back()->value, kN, MPFR_RNDN);
      mpfr_cos(trueNodes.back()->value, trueNodes.back()->value, MPFR_RNDN);
      mpfr_neg(trueNodes.back()->value, trueNodes.back()->value, MPFR_RNDN);
    } else {
      // −1 + 2i/N written as (2i − N)/N: the numerator is an exact integer and only the division
      // rounds. For i = 3 it is −4/10.
      mpfr_set_si(trueNodes.back()->value, 2 * i - kN, MPFR_RNDN);
      mpfr_div_si(trueNodes.back()->value, trueNodes.back()->value, kN, MPFR_RNDN);
    }
    // The function is taken at the true node, not at the program's rounded one, so P* has no trace
    // of the format's rounding.
    TrueRunge(trueValues.back()->value, trueNodes.back()->value);
  }
  Big x(kBits), p(kBits), pTrue(kBits), f(kBits), e(kBits);
  // Samples out of 0 to 70, near both ends and in the middle. k = 35 = 5·7 falls on the middle
  // node, 0, where P* meets the function and the method error vanishes; this is the case for the
  // zero branch of ExpectWithinOneUlp. k = 36 is one step past it.
  for (const std::int64_t k : {1, 3, 8, 23, 35, 36, 50, 69}) {
    SCOPED_TRACE("k = " + std::to_string(k));
    const core::SampleValues sample = build.Sample(k);
    const core::SampleErrors errors = reference.Errors(sample.x, sample.form1, sample.form2);
    mpfr_set_ld(x.value, L(sample.x), MPFR_RNDN);
    Lagrange(p.value, nodes, values, x.value);
    Lagrange(pTrue.value, trueNodes, trueValues, x.value);
    TrueRunge(f.value, x.value);
    // The signs matter: method is F − P*, data is P − P*, and form1 is the computed value minus P.
    // Together they give the whole error, since form1 + data − method is the computed value minus
    // F.
    mpfr_sub(e.value, f.value, pTrue.value, MPFR_RNDN);
    ExpectWithinOneUlp(e.value, errors.method, "method");
    mpfr_sub(e.value, p.value, pTrue.value, MPFR_RNDN);
    ExpectWithinOneUlp(e.value, errors.data, "data");
    // The computed value is converted exactly before P is subtracted, so the difference holds only
    // the rounding made in evaluating the first form.
    mpfr_set_ld(e.value, L(sample.form1), MPFR_RNDN);
    mpfr_sub(e.value, e.value, p.value, MPFR_RNDN);
    ExpectWithinOneUlp(e.value, errors.form1, "form1");
  }
}

INSTANTIATE_TEST_SUITE_P(Families, IntervalErrors,
                         testing::Values(FamilyCase{core::NodeFamily::Equidistant},
                                         FamilyCase{core::NodeFamily::Chebyshev}));

}  // namespace
