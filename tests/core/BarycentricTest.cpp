// The barycentric form and the Chebyshev nodes in the evaluator and the sampling: the fast
// evaluator against the literal algorithms in every bit, the node rule, and the points a build
// with an experiment hands over.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <ostream>
#include <random>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/Build.h"
#include "core/Funct.h"
#include "core/InterpolationNodes.h"
#include "core/PLag.h"
#include "core/SampleEvaluator.h"
#include "core/Sampling.h"
#include "rtl/Exceptions.h"
#include "tests/support/TestSupport.h"

namespace {

using core::NodeFamily;
using testing_support::Call;
using testing_support::E;
using testing_support::ExpectSameCalls;
using testing_support::Extended;
using testing_support::Hex;
using testing_support::L;
using testing_support::RecordingReceiver;

// Checks the sampling code by running two implementations of the same mathematics and comparing
// their results. One group of tests compares the evaluator with the literal forms one abscissa at
// a time. Another records every call that a whole sampling makes to its receiver, once through
// Literal and once through Fast, and compares the two recordings for one and for three threads.
// Most comparisons go through Hex, so a difference in the last bit fails where a tolerance would
// hide it. The last test feeds both paths steps that raise errors and compares the error as well
// as the calls made before it.
const char* NameOf(NodeFamily family) {
  return family == NodeFamily::Chebyshev ? "Chebyshev" : "equidistant";
}

// Only the nodes and the forms are set, so the arithmetic stays at its default; the fault test
// sets that afterwards.
core::Experiment WithBarycentric(NodeFamily family) {
  core::Experiment experiment;
  experiment.nodes = family;
  experiment.forms = core::FormSet::All();
  return experiment;
}

struct DegreeCase {
  NodeFamily nodes;
  int n;
  int randomAbscissae;  // besides the nodes and a few others
};

void PrintTo(const DegreeCase& c, std::ostream* os) { *os << NameOf(c.nodes) << "_N" << c.n; }

// Abscissae for the comparison: random ones in [0, 2], a few beyond 2 or near 0 (F needs x >= 0),
// and every node of the family, where the node rule applies.
std::vector<Extended> Abscissae(const DegreeCase& c, const core::TNodeArray& nodes) {
  // The seed differs for each case and is the same in every run, so a failure can be repeated:
  // degree 7 gives 14 for equidistant nodes and 15 for Chebyshev ones.
  std::mt19937_64 random(static_cast<std::uint64_t>(c.n) * 2 + (c.nodes == NodeFamily::Chebyshev));
  std::uniform_real_distribution<long double> inside(0.0L, 2.0L);
  std::vector<Extended> xs;
  for (int i = 0; i < c.randomAbscissae; ++i) xs.push_back(E(inside(random)));
  for (const long double outside : {2.5L, 7.0L, 1e-30L}) xs.push_back(E(outside));
  // Above degree 100 only every 97th node is taken: for n = 1000 that is 0, 97, ... 970, eleven
  // nodes instead of 1001.
  const int step = c.n > 100 ? 97 : 1;
  for (int j = 0; j <= c.n; j += step) xs.push_back(nodes[j]);
  // The stride can miss the last node (for n = 101 it stops at 97), so that one is added by hand.
  // With a stride of 1 it is merely there twice, which does no harm.
  xs.push_back(nodes[c.n]);
  return xs;
}

class ExperimentEvaluator : public testing::TestWithParam<DegreeCase> {};

TEST_P(ExperimentEvaluator, EqualsTheLiteralFormsInEveryBit) {
  const DegreeCase& c = GetParam();
  const core::SampleEvaluator evaluator(c.n, WithBarycentric(c.nodes));
  // The nodes come from the evaluator's own grid, so x equals a node in every bit and the node
  // rule is really met.
  for (const Extended x : Abscissae(c, evaluator.NodeGrid())) {
    SCOPED_TRACE(Hex(x));
    const core::SampleEvaluator::Values fast = evaluator.Evaluate(x);
    EXPECT_EQ(Hex(core::F(x)), Hex(fast.f));
    EXPECT_EQ(Hex(core::Lagrange1On(c.nodes, c.n, x)), Hex(fast.form1));
    EXPECT_EQ(Hex(core::Lagrange2On(c.nodes, c.n, x)), Hex(fast.form2));
    EXPECT_EQ(Hex(core::Barycentric(c.n, x, c.nodes)), Hex(fast.form3));
  }
}

TEST_P(ExperimentEvaluator, GivesTheNodeValueAtEveryNode) {
  // At a node the barycentric quotient would divide by x − x_j = 0, so the form has to return F at
  // that node instead. This test asks for it at every node, while the comparison above skips most
  // of them at high degrees.
  const DegreeCase& c = GetParam();
  const core::SampleEvaluator evaluator(c.n, WithBarycentric(c.nodes));
  core::TNodeArray nodes{};
  core::InitNodesOf(c.nodes, nodes, c.n);
  for (int j = 0; j <= c.n; ++j) {
    SCOPED_TRACE(j);
    // The grid is checked against a separately filled array first; if the two differed, the
    // comparisons below would not be made at nodes of the evaluator, so the test stops here.
    ASSERT_EQ(Hex(nodes[j]), Hex(evaluator.NodeGrid()[j]));
    const Extended y = core::F(nodes[j]);
    EXPECT_EQ(Hex(y), Hex(evaluator.Evaluate(nodes[j]).form3));
    // The literal form is asked at every 17th node and the last: for n = 40 at 0, 17, 34 and 40.
    if (j % 17 == 0 || j == c.n) {
      EXPECT_EQ(Hex(y), Hex(core::Barycentric(c.n, nodes[j], c.nodes)));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Degrees, ExperimentEvaluator,
    testing::Values(
        DegreeCase{NodeFamily::Equidistant, 1, 40}, DegreeCase{NodeFamily::Equidistant, 2, 40},
        DegreeCase{NodeFamily::Equidistant, 7, 40}, DegreeCase{NodeFamily::Equidistant, 40, 40},
        DegreeCase{NodeFamily::Equidistant, 101, 20}, DegreeCase{NodeFamily::Equidistant, 1000, 6},
        DegreeCase{NodeFamily::Chebyshev, 1, 40}, DegreeCase{NodeFamily::Chebyshev, 2, 40},
        DegreeCase{NodeFamily::Chebyshev, 7, 40}, DegreeCase{NodeFamily::Chebyshev, 40, 40},
        DegreeCase{NodeFamily::Chebyshev, 101, 20}, DegreeCase{NodeFamily::Chebyshev, 1000, 6}));

TEST(BarycentricForm, IsTheChordForOneInterval) {
  // w = (1, −1): at x = 1 both quotients are 1, so P = (0 + F(2)) / 2, every step exact but F.
  const Extended f2 = core::F(E(2.0L));
  // Halving a binary number changes only its exponent, so the expected value brings in no rounding
  // of its own and can be compared bit by bit.
  const Extended expected = f2 / E(2.0L);
  EXPECT_EQ(Hex(expected), Hex(core::Barycentric(1, E(1.0L), NodeFamily::Equidistant)));
  // Chebyshev weights (1/2, −1/2) on the same nodes give the same quotient.
  EXPECT_EQ(Hex(expected), Hex(core::Barycentric(1, E(1.0L), NodeFamily::Chebyshev)));
}

TEST(BarycentricForm, AgreesWithTheLagrangeFormsOnChebyshevNodes) {
  // The three forms of one polynomial, well conditioned on these nodes: a few units of 1e−17.
  for (const long double x : {0.013L, 0.4L, 1.1L, 1.97L}) {
    // The forms take different steps and round differently, so they are compared with a tolerance
    // and not in every bit.
    const Extended form1 = core::Lagrange1On(NodeFamily::Chebyshev, 30, E(x));
    const Extended form3 = core::Barycentric(30, E(x), NodeFamily::Chebyshev);
    EXPECT_NEAR(static_cast<double>(L(form1)), static_cast<double>(L(form3)), 1e-15) << x;
  }
}

// The reference recording. The step comes from PrepareSampling here, while the fault test passes a
// step of its own to the same algorithm.
std::vector<Call> Literal(int n, int m, const core::Experiment& experiment) {
  RecordingReceiver receiver;
  core::SampleExperimentLiterally(n, m, core::PrepareSampling(n, m), receiver, experiment);
  return receiver.calls;
}

std::vector<Call> Fast(int n, int m, const core::Experiment& experiment, unsigned threads) {
  RecordingReceiver receiver;
  const core::Build build = core::BuildOfDegree(n, m, experiment);
  core::SampleCurves(build, receiver, core::SamplingOptions{threads, 3});
  return receiver.calls;
}

struct SamplingCase {
  core::Experiment experiment;
  int n;
  int m;
};

void PrintTo(const SamplingCase& c, std::ostream* os) {
  *os << NameOf(c.experiment.nodes)
      << (c.experiment.Computes(core::FormId::Barycentric) ? "_barycentric" : "") << "_N" << c.n
      << "_m" << c.m;
}

class ExperimentSampling : public testing::TestWithParam<SamplingCase> {};

// The recorded calls go abscissa by abscissa, with one call for each curve, and the fast sampling
// must reproduce that on several threads too.
TEST_P(ExperimentSampling, FastEqualsLiteralOnEveryThreadCount) {
  const SamplingCase& c = GetParam();
  const std::vector<Call> expected = Literal(c.n, c.m, c.experiment);
  const int curves = c.experiment.Computes(core::FormId::Barycentric) ? 4 : 3;
  const core::Build build = core::BuildOfDegree(c.n, c.m, c.experiment);
  ASSERT_EQ(static_cast<std::size_t>(build.Points()), expected.size());
  // For n = 9 and m = 4 there are 37 abscissae, hence 111 calls with three curves and 148 with the
  // barycentric one.
  ASSERT_EQ(static_cast<std::size_t>(curves * (c.n * c.m + 1)), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Curves are numbered from 1 and come in turn at each abscissa: with four curves, calls 0 to 3
    // are curves 1 to 4 and call 4 is curve 1 again.
    ASSERT_EQ(static_cast<int>(i % curves) + 1, expected[i].curve) << i;
  }
  for (const unsigned threads : {1u, 3u}) {
    SCOPED_TRACE(threads);
    ExpectSameCalls(expected, Fast(c.n, c.m, c.experiment, threads));
  }
}

// The forms stay at their default, which leaves the barycentric one out, so a build has three
// curves.
core::Experiment ChebyshevOnly() {
  core::Experiment experiment;
  experiment.nodes = NodeFamily::Chebyshev;
  return experiment;
}

INSTANTIATE_TEST_SUITE_P(
    Experiments, ExperimentSampling,
    testing::Values(SamplingCase{ChebyshevOnly(), 9, 4}, SamplingCase{ChebyshevOnly(), 60, 3},
                    SamplingCase{WithBarycentric(NodeFamily::Equidistant), 9, 4},
                    SamplingCase{WithBarycentric(NodeFamily::Equidistant), 41, 3},
                    SamplingCase{WithBarycentric(NodeFamily::Chebyshev), 1, 5},
                    SamplingCase{WithBarycentric(NodeFamily::Chebyshev), 10, 1},
                    SamplingCase{WithBarycentric(NodeFamily::Chebyshev), 60, 3}));

TEST(ExperimentBuild, ChebyshevNodesChangeTheFormsButNotTheAbscissae) {
  const core::Build equidistant = core::BuildOfDegree(10, 3);
  const core::Build chebyshev = core::BuildOfDegree(10, 3, ChebyshevOnly());
  // Both builds must have equally many samples, since one index k runs through both below.
  ASSERT_EQ(equidistant.samples, chebyshev.samples);
  int differentForms = 0;
  for (std::int64_t k = 0; k < equidistant.samples; ++k) {
    const core::SampleValues a = equidistant.Sample(k);
    const core::SampleValues b = chebyshev.Sample(k);
    EXPECT_EQ(Hex(a.x), Hex(b.x)) << k;
    EXPECT_EQ(Hex(a.f), Hex(b.f)) << k;
    // A form that the experiment does not compute is left at zero.
    EXPECT_EQ(Hex(E(0.0L)), Hex(b.form3)) << k;
    differentForms += Hex(a.form1) != Hex(b.form1);
  }
  // Not every sample has to differ, because the forms can agree where both families have a node.
  // With 10 · 3 + 1 = 31 samples, at least 16 must differ.
  EXPECT_GT(differentForms, equidistant.samples / 2);
  EXPECT_EQ(3 * chebyshev.samples, chebyshev.Points());
}

// Steps that no build uses reach faults: with the experiment the fast sampling must end after the
// calls the literal algorithm makes, with the same kind of error, or with none where it has none.
TEST(ExperimentSampling, FaultsEndTheSamplingWhereTheLiteralAlgorithmMeetsThem) {
  for (const auto arithmetic : {core::Arithmetic::Extended, core::Arithmetic::Double}) {
    for (const NodeFamily family : {NodeFamily::Equidistant, NodeFamily::Chebyshev}) {
      // A step of −1 leads to negative abscissae, where F is not defined. With DBL_MAX / 36.5, 36
      // steps stay within the range of double and 37 pass it, well before the last of the 2 · 40 =
      // 80 steps.
      for (const long double h : {-1.0L, 1e300L, 1e200L, DBL_MAX / 36.5L}) {
        SCOPED_TRACE(std::string(NameOf(family)) + " " + std::to_string(static_cast<double>(h)) +
                     (arithmetic == core::Arithmetic::Double ? " double" : " extended"));
        // A product of 20 factors near 1e300 would be near 1e6000, beyond even the extended range
        // of about 1e4932, while two such factors give 1e600, which still fits.
        const int n = h == 1e300L ? 20 : 2;
        core::Experiment experiment = WithBarycentric(family);
        experiment.arithmetic = arithmetic;
        // Declared outside the try block, so the calls made before the error are still there to
        // compare.
        RecordingReceiver literal;
        std::string literalError = "none";
        try {
          core::SampleExperimentLiterally(n, 40, E(h), literal, experiment);
        } catch (const rtl::Exception& error) {
          literalError = typeid(error).name();
        }
        // Each combination must really raise an error; otherwise two runs that both end with
        // "none" would agree without testing any fault.
        EXPECT_NE("none", literalError);
        for (const unsigned threads : {1u, 3u}) {
          RecordingReceiver fast;
          std::string fastError = "none";
          try {
            // The build is made inside the try block too, so an error raised while making it
            // counts as the fast path's error.
            core::SampleCurves(core::MakeBuild(n, 40, E(h), experiment), fast,
                               core::SamplingOptions{threads, 4});
          } catch (const rtl::Exception& error) {
            fastError = typeid(error).name();
          }
          EXPECT_EQ(literalError, fastError) << threads;
          // With several threads, work beyond the fault may already be under way, yet none of its
          // calls may reach the receiver, and none from before the fault may be missing.
          ExpectSameCalls(literal.calls, fast.calls);
        }
      }
    }
  }
}

}  // namespace
