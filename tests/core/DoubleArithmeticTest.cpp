// The double arithmetic: the fast evaluator against the literal double algorithms in every bit,
// the double nodes and weights against exact values, the samples of a double build, and its
// errors against the exact reference through the double nodes and values.
#include <flint/fmpz.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "core/Build.h"
#include "core/DoubleEvaluator.h"
#include "core/DoubleNodes.h"
#include "core/ErrorLoop.h"
#include "core/ExactReference.h"
#include "core/Funct.h"
#include "core/PLag.h"
#include "core/SampleEvaluator.h"
#include "core/Sampling.h"
#include "rtl/DoubleArithmetic.h"
#include "rtl/Exceptions.h"

namespace {

using core::NodeFamily;

std::uint64_t Bits(double d) { return std::bit_cast<std::uint64_t>(d); }

core::Experiment DoubleExperiment(NodeFamily nodes, bool barycentric) {
  core::Experiment experiment;
  experiment.nodes = nodes;
  experiment.arithmetic = core::Arithmetic::Double;
  experiment.forms = barycentric ? core::FormSet::All() : core::kDefaultForms;
  return experiment;
}

struct EvaluatorCase {
  NodeFamily nodes;
  bool barycentric;
  int n;
};

void PrintTo(const EvaluatorCase& c, std::ostream* os) {
  *os << (c.nodes == NodeFamily::Chebyshev ? "Chebyshev" : "equidistant")
      << (c.barycentric ? "_barycentric" : "") << "_N" << c.n;
}

class DoubleEvaluatorAgainstLiteral : public testing::TestWithParam<EvaluatorCase> {};

// The literal value, or NaN where the literal algorithm raises a floating-point error.
template <class Form>
double LiteralOrFault(const Form& form, bool& faulted) {
  try {
    return form();
  } catch (const rtl::EMathError&) {
    faulted = true;
    return std::numeric_limits<double>::quiet_NaN();
  }
}

// At abscissae of the build with m = 3 (nodes among them) and next to the ends, every value the
// literal algorithm computes is the fast one bit for bit; where it faults, the fast evaluation
// raises the fault flags.
TEST_P(DoubleEvaluatorAgainstLiteral, AgreesInEveryBit) {
  const EvaluatorCase& c = GetParam();
  const core::Experiment experiment = DoubleExperiment(c.nodes, c.barycentric);
  const core::DoubleEvaluator evaluator(c.n, experiment);
  core::TDoubleArray grid;
  core::InitDoubleNodes(NodeFamily::Equidistant, grid, c.n);
  const double h = core::DoubleSamplingStep(c.n, 3, core::SamplingStep(c.n, 3));
  std::vector<double> xs;
  for (const int q : {0, 1, c.n / 3, c.n / 2, c.n - 1}) {
    for (int r = 0; r < 3; ++r) xs.push_back(static_cast<double>(r) * h + grid[q]);
  }
  xs.push_back(2.0);
  xs.push_back(std::nextafter(2.0, 0.0));
  int compared = 0;
  for (const double x : xs) {
    SCOPED_TRACE(x);
    bool faulted = false;
    const double f = LiteralOrFault([x] { return core::FDouble(x); }, faulted);
    const double l1 =
        LiteralOrFault([&] { return core::Lagrange1Double(c.nodes, c.n, x); }, faulted);
    const double l2 =
        LiteralOrFault([&] { return core::Lagrange2Double(c.nodes, c.n, x); }, faulted);
    const double l3 =
        c.barycentric
            ? LiteralOrFault([&] { return core::BarycentricDouble(c.n, x, c.nodes); }, faulted)
            : 0.0;
    rtl::ClearDoubleFlags();
    const core::DoubleEvaluator::Values fast = evaluator.Evaluate(x);
    const bool fastFaulted = rtl::RaisedDoubleFaults() != 0;
    EXPECT_EQ(faulted, fastFaulted);
    if (faulted) continue;
    ++compared;
    EXPECT_EQ(Bits(f), Bits(fast.f));
    EXPECT_EQ(Bits(l1), Bits(fast.form1));
    EXPECT_EQ(Bits(l2), Bits(fast.form2));
    EXPECT_EQ(Bits(l3), Bits(fast.form3));
  }
  // At N = 1000 the denominators of form 2 round to 0 in double: every sample faults there.
  if (c.n < 700) {
    EXPECT_EQ(static_cast<int>(xs.size()), compared);
  }
}

std::vector<EvaluatorCase> AllCombinations() {
  std::vector<EvaluatorCase> cases;
  for (const NodeFamily nodes : {NodeFamily::Equidistant, NodeFamily::Chebyshev}) {
    for (const bool barycentric : {false, true}) {
      for (const int n : {1, 7, 100, 1000}) cases.push_back({nodes, barycentric, n});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Combinations, DoubleEvaluatorAgainstLiteral,
                         testing::ValuesIn(AllCombinations()));

// At N = 1000 form 1 and the barycentric form still agree, form 2 alone faults.
TEST(DoubleEvaluator, AtDegree1000OnlyForm2Faults) {
  const core::DoubleEvaluator evaluator(1000, DoubleExperiment(NodeFamily::Chebyshev, true));
  const double x = 0.3;
  rtl::ClearDoubleFlags();
  const core::DoubleEvaluator::Values fast = evaluator.Evaluate(x);
  EXPECT_NE(0, rtl::RaisedDoubleFaults());
  EXPECT_EQ(Bits(core::Lagrange1Double(NodeFamily::Chebyshev, 1000, x)), Bits(fast.form1));
  EXPECT_EQ(Bits(core::BarycentricDouble(1000, x, NodeFamily::Chebyshev)), Bits(fast.form3));
  EXPECT_THROW(core::Lagrange2Double(NodeFamily::Chebyshev, 1000, x), rtl::EMathError);
}

class DegreeTable : public testing::TestWithParam<int> {};

// 1 − cos(jπ/n) at 300 bits, rounded to the nearest double.
TEST_P(DegreeTable, ChebyshevDoubleNodesAreTheNearestDoubles) {
  const int n = GetParam();
  core::TDoubleArray nodes;
  core::InitDoubleNodes(NodeFamily::Chebyshev, nodes, n);
  mpfr_t pi, t;
  mpfr_inits2(300, pi, t, static_cast<mpfr_ptr>(nullptr));
  mpfr_const_pi(pi, MPFR_RNDN);
  for (int j = 0; j <= n; ++j) {
    mpfr_mul_si(t, pi, j, MPFR_RNDN);
    mpfr_div_si(t, t, n, MPFR_RNDN);
    mpfr_cos(t, t, MPFR_RNDN);
    mpfr_si_sub(t, 1, t, MPFR_RNDN);
    EXPECT_EQ(Bits(mpfr_get_d(t, MPFR_RNDN)), Bits(nodes[j])) << j;
  }
  mpfr_clears(pi, t, static_cast<mpfr_ptr>(nullptr));
}

// (−1)^j·C(n, j) from FLINT, rounded once to 53 bits by MPFR.
TEST_P(DegreeTable, EquidistantDoubleWeightsAreTheNearestDoubles) {
  const int n = GetParam();
  core::TDoubleArray w;
  core::DoubleBarycentricWeights(NodeFamily::Equidistant, n, w);
  fmpz_t binomial;
  fmpz_init(binomial);
  mpz_t z;
  mpz_init(z);
  mpfr_t r;
  mpfr_init2(r, 53);
  for (int j = 0; j <= n; ++j) {
    fmpz_bin_uiui(binomial, static_cast<ulong>(n), static_cast<ulong>(j));
    if (j % 2 != 0) fmpz_neg(binomial, binomial);
    fmpz_get_mpz(z, binomial);
    mpfr_set_z(r, z, MPFR_RNDN);
    EXPECT_EQ(Bits(mpfr_get_d(r, MPFR_RNDN)), Bits(w[j])) << j;
  }
  mpfr_clear(r);
  mpz_clear(z);
  fmpz_clear(binomial);
}

INSTANTIATE_TEST_SUITE_P(Degrees, DegreeTable, testing::Values(1, 7, 100, 999, 1000));

TEST(DoubleNodes, EquidistantNodesAreRoundedInDoubleAndEndAtTwo) {
  for (const int n : {3, 41, 1000}) {
    core::TDoubleArray a;
    core::InitDoubleNodes(NodeFamily::Equidistant, a, n);
    const double step = 2.0 / static_cast<double>(n);
    for (int i = 0; i < n; ++i) EXPECT_EQ(Bits(static_cast<double>(i) * step), Bits(a[i])) << i;
    EXPECT_EQ(2.0, a[n]);
  }
  core::TDoubleArray a;
  EXPECT_THROW(core::InitDoubleNodes(NodeFamily::Equidistant, a, 0), rtl::EZeroDivide);
  EXPECT_THROW(core::InitDoubleNodes(NodeFamily::Chebyshev, a, 1001),
               rtl::EArgumentOutOfRangeException);
}

TEST(DoubleArithmetic, FaultsRaiseTheErrorsOfTheExtendedArithmetic) {
  EXPECT_THROW(core::FDouble(-1.0), rtl::EInvalidOp);
  EXPECT_THROW(core::FDouble(1e200), rtl::EOverflow);
  EXPECT_THROW(rtl::CheckedDoubleArithmetic::Div(1.0, 0.0), rtl::EZeroDivide);
  EXPECT_EQ(0.0, core::FDouble(0.0));
}

// Every double converts exactly, the software arithmetic's too.
TEST(DoubleArithmetic, DoublesConvertToExtendedExactly) {
  for (const double d : {0.0, -0.0, 1.0, -2.5, DBL_MIN, DBL_TRUE_MIN, -DBL_TRUE_MIN * 3, DBL_MAX,
                         0.1, std::numeric_limits<double>::infinity()}) {
    EXPECT_EQ(Bits(d), Bits(static_cast<double>(rtl::ExtendedOfDouble(d)))) << d;
  }
  EXPECT_TRUE(rtl::IsNaN(rtl::ExtendedOfDouble(std::numeric_limits<double>::quiet_NaN())));
}

// The double step is the quotient rounded once: for some builds the extended step rounded to a
// double is another number.
TEST(DoubleBuild, TheStepIsTheQuotientRoundedOnceToADouble) {
  int differing = 0;
  for (int m = 1; m <= 20000; ++m) {
    const double step = core::DoubleSamplingStep(1, m, core::SamplingStep(1, m));
    EXPECT_EQ(Bits(2.0 / static_cast<double>(m)), Bits(step)) << m;
    differing += Bits(step) != Bits(static_cast<double>(core::SamplingStep(1, m)));
  }
  EXPECT_GT(differing, 0);
}

// Samples at nodes and between: x = r·h + G[q] in double, the values those of the evaluator,
// handed over exactly.
TEST(DoubleBuild, SamplesAreTheDoubleEvaluatorsAtTheDoubleAbscissae) {
  const int n = 7;
  const int m = 3;
  const core::Experiment experiment = DoubleExperiment(NodeFamily::Equidistant, true);
  const core::Build build = core::BuildOfDegree(n, m, experiment);
  ASSERT_NE(nullptr, build.evaluator);
  const core::DoubleEvaluator evaluator(n, experiment);
  const double h = 2.0 / (n * m);
  for (std::int64_t k = 0; k < build.samples; ++k) {
    const core::SampleValues v = build.Sample(k);
    const double x = static_cast<double>(k % m) * h + evaluator.SampleGrid()[k / m];
    EXPECT_EQ(Bits(x), Bits(static_cast<double>(v.x))) << k;
    const core::DoubleEvaluator::Values expected = evaluator.Evaluate(x);
    EXPECT_EQ(Bits(expected.form1), Bits(static_cast<double>(v.form1))) << k;
    EXPECT_EQ(Bits(expected.form2), Bits(static_cast<double>(v.form2))) << k;
    EXPECT_EQ(Bits(expected.form3), Bits(static_cast<double>(v.form3))) << k;
    if (k % m == 0) {
      // At a node every form gives the node's value.
      EXPECT_EQ(Bits(core::FDouble(x)), Bits(static_cast<double>(v.form1))) << k;
      EXPECT_EQ(Bits(core::FDouble(x)), Bits(static_cast<double>(v.form3))) << k;
    }
  }
}

// The errors of a double build are those against P through the double nodes and the double F
// there, which differ from the extended F.
TEST(DoubleBuild, ErrorsAreTakenAgainstThePolynomialOfTheDoubleValues) {
  const int n = 9;
  const core::Experiment experiment = DoubleExperiment(NodeFamily::Chebyshev, true);
  const core::Build build = core::BuildOfDegree(n, 2, experiment);
  const core::DoubleEvaluator evaluator(n, experiment);
  core::TNodeArray nodes{};
  core::TNodeArray values{};
  for (int i = 0; i <= n; ++i) {
    nodes[i] = rtl::ExtendedOfDouble(evaluator.NodeGrid()[i]);
    values[i] = rtl::ExtendedOfDouble(evaluator.NodeValues()[i]);
  }
  const core::ExactReference reference(n, NodeFamily::Chebyshev, nodes, &values);
  const core::ExactReference ofExtendedF(n, NodeFamily::Chebyshev, nodes);
  std::int64_t lines = 0;
  int differentData = 0;
  core::RunErrorBlocks(
      build, {}, [&](std::int64_t first, std::span<const core::SampleErrorLine> block) {
        for (std::size_t i = 0; i < block.size(); ++i) {
          const core::SampleErrorLine& line = block[i];
          const core::SampleValues v = build.Sample(first + static_cast<std::int64_t>(i));
          const core::SampleErrors e = reference.Errors(v.x, v.form1, v.form2, v.form3);
          EXPECT_FALSE(line.faulted);
          EXPECT_EQ(e.data, line.errors.data);
          EXPECT_EQ(e.form1, line.errors.form1);
          EXPECT_EQ(e.form2, line.errors.form2);
          EXPECT_EQ(e.form3, line.errors.form3);
          EXPECT_EQ(e.method, line.errors.method);
          differentData += !(ofExtendedF.Errors(v.x, v.form1, v.form2).data == line.errors.data);
          ++lines;
        }
        return true;
      });
  EXPECT_EQ(build.samples, lines);
  EXPECT_GT(differentData, 0);
}

}  // namespace
