// The Lebesgue function of a build's nodes: 1 at the nodes, at least 1 everywhere, the same
// bits as the direct product formula in exact rationals, and the well-known constants.
#include <gmp.h>
#include <mpfr.h>
// After MPFR, which FLINT's fmpq_get_mpfr needs declared.
#include <arb.h>
#include <flint/fmpq.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "core/ArbNumbers.h"
#include "core/Arithmetics.h"
#include "core/Build.h"
#include "core/ExtendedArb.h"
#include "core/Lebesgue.h"
#include "core/NodeFamilies.h"
#include "core/SampleEvaluator.h"
#include "rtl/Exceptions.h"
#include "rtl/Extended.h"
#include "tests/support/CoreSeams.h"
#include "tests/support/TestSupport.h"

namespace {

using core::Extended;
using testing_support::Bits;

// Σ_j |Π_{k≠j} (x − X[k]) / (X[j] − X[k])| in exact rationals, rounded to nearest by MPFR.
double DirectLambda(std::int32_t n, const core::TNodeArray& nodes, Extended x) {
  // sum is added to without being set first, so the code relies on a new Fmpq being zero.
  core::Fmpq xq, a, b, term, factor, sum;
  core::Arf t;
  core::SetArf(t.value, x);
  arf_get_fmpq(xq.value, t.value);
  // With nodes 0 and 2 and x = 0.5 the terms are |(0.5 − 2)/(0 − 2)| = 0.75 and |(0.5 − 0)/(2 −
  // 0)| = 0.25, so the sum is 1.
  for (std::int32_t j = 0; j <= n; ++j) {
    core::SetArf(t.value, nodes[j]);
    arf_get_fmpq(a.value, t.value);
    fmpq_one(term.value);
    for (std::int32_t k = 0; k <= n; ++k) {
      // The factor for k = j would divide by X[j] − X[j] = 0. Two equal nodes would do the same,
      // so the nodes must be distinct.
      if (k == j) continue;
      core::SetArf(t.value, nodes[k]);
      arf_get_fmpq(b.value, t.value);
      fmpq_sub(factor.value, xq.value, b.value);
      fmpq_mul(term.value, term.value, factor.value);
      fmpq_sub(factor.value, a.value, b.value);
      fmpq_div(term.value, term.value, factor.value);
    }
    fmpq_abs(term.value, term.value);
    fmpq_add(sum.value, sum.value, term.value);
  }
  mpfr_t r;
  // 53 bits is the precision of a double, so fmpq_get_mpfr does the one rounding and mpfr_get_d
  // then changes nothing for a value in double's normal range.
  mpfr_init2(r, 53);
  fmpq_get_mpfr(r, sum.value, MPFR_RNDN);
  const double lambda = mpfr_get_d(r, MPFR_RNDN);
  mpfr_clear(r);
  return lambda;
}

std::vector<core::LebesgueLine> LinesOf(const core::Build& build, unsigned threads) {
  std::vector<core::LebesgueLine> lines;
  EXPECT_TRUE(core::RunLebesgueBlocks(
      build, threads, nullptr, [&](std::int64_t first, std::span<const core::LebesgueLine> block) {
        // Blocks must arrive in sample order without gaps: each one starts at the count of lines
        // gathered so far. The vector has no lock, so the calls must also come one at a time,
        // however many threads compute.
        EXPECT_EQ(static_cast<std::int64_t>(lines.size()), first);
        lines.insert(lines.end(), block.begin(), block.end());
        return true;
      }));
  return lines;
}

struct LebesgueCase {
  core::NodeFamily nodes;
  core::Arithmetic arithmetic;
};

void PrintTo(const LebesgueCase& c, std::ostream* os) {
  *os << core::DescriptorOf(c.nodes).word << " nodes in " << core::DescriptorOf(c.arithmetic).word;
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique, so
// the descriptor words must keep to that.
std::string NameOf(const testing::TestParamInfo<LebesgueCase>& info) {
  return std::string(core::DescriptorOf(info.param.nodes).word) +
         core::DescriptorOf(info.param.arithmetic).word;
}

class LebesgueOfNodes : public testing::TestWithParam<LebesgueCase> {
protected:
  core::Build BuildOf(std::int32_t n, std::int32_t m) const {
    core::Experiment experiment;
    experiment.nodes = GetParam().nodes;
    experiment.arithmetic = GetParam().arithmetic;
    return core::BuildOfDegree(n, m, experiment);
  }
};

TEST_P(LebesgueOfNodes, IsOneAtTheNodesAndAtLeastOneElsewhere) {
  const core::Build build = BuildOf(20, 7);
  const core::TNodeArray& nodes = build.Evaluator().NodeGrid();
  const core::LebesgueFunction lambda(build.degree, nodes);
  // Exactly 1, with no tolerance: at node j one basis polynomial is 1 and the others are 0.
  for (std::int32_t j = 0; j <= build.degree; ++j) EXPECT_EQ(1.0, lambda.At(nodes[j])) << j;
  const std::vector<core::LebesgueLine> lines = LinesOf(build, 0);
  ASSERT_EQ(static_cast<std::size_t>(build.samples), lines.size());
  for (std::size_t k = 0; k < lines.size(); ++k) {
    EXPECT_EQ(Bits(static_cast<double>(build.Sample(static_cast<std::int64_t>(k)).x)),
              Bits(lines[k].x));
    // The basis polynomials sum to 1, so the sum of their absolute values is at least 1. Rounding
    // to nearest cannot take it lower, because 1 is itself a double.
    EXPECT_GE(lines[k].lambda, 1.0) << k;
  }
}

// Samples next to a node, in the middle and at the ends, where λ is largest.
TEST_P(LebesgueOfNodes, HasTheBitsOfTheDirectProductFormula) {
  const core::Build build = BuildOf(20, 10);
  const core::TNodeArray& nodes = build.Evaluator().NodeGrid();
  const core::LebesgueFunction lambda(build.degree, nodes);
  for (const std::int64_t k : {1, 3, 5, 99, 101, 150, 197, 199}) {
    const Extended x = build.Sample(k).x;
    EXPECT_EQ(Bits(DirectLambda(build.degree, nodes, x)), Bits(lambda.At(x))) << k;
  }
  // Between two samples, an abscissa that is no number of the format.
  const Extended x = rtl::ToExtended(1) / rtl::ToExtended(3);
  EXPECT_EQ(Bits(DirectLambda(build.degree, nodes, x)), Bits(lambda.At(x)));
}

TEST_P(LebesgueOfNodes, OneThreadAndManyGiveTheSameBits) {
  const core::Build build = BuildOf(200, 5);
  const std::vector<core::LebesgueLine> one = LinesOf(build, 1);
  const std::vector<core::LebesgueLine> many = LinesOf(build, 6);
  // Has to be an ASSERT: the loop below indexes both vectors by the size of the first.
  ASSERT_EQ(one.size(), many.size());
  for (std::size_t k = 0; k < one.size(); ++k) EXPECT_EQ(Bits(one[k].lambda), Bits(many[k].lambda));
}

// The constants at N = 20: about 1.1·10^4 on equidistant nodes, 2.9 on Chebyshev points.
TEST_P(LebesgueOfNodes, TheConstantAtDegreeTwentyIsTheKnownOne) {
  const core::Build build = BuildOf(20, 10);
  core::LebesgueMaximum maximum;
  // The maximum is taken over the samples only, so it depends on the samples per interval asked
  // for above.
  for (const core::LebesgueLine& line : LinesOf(build, 0)) maximum.Take(line);
  if (GetParam().nodes == core::NodeFamily::Equidistant) {
    // One figure serves every arithmetic; the tolerance leaves room for nodes that are rounded
    // differently in each format.
    EXPECT_NEAR(10772.37, maximum.lambda, 0.01);
    EXPECT_NEAR(0.03, maximum.x, 1e-7);
  } else {
    EXPECT_NEAR(2.867, maximum.lambda, 0.001);
  }
}

// Every node family is crossed with every arithmetic from the core tables, so a new entry joins
// all the tests of the suite. A new family would also land in the else branch above, which expects
// 2.867.
std::vector<LebesgueCase> AllCases() {
  std::vector<LebesgueCase> cases;
  for (const auto& nodes : core::kNodeFamilies) {
    for (const auto& arithmetic : core::kArithmetics) cases.push_back({nodes.id, arithmetic.id});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, LebesgueOfNodes, testing::ValuesIn(AllCases()), NameOf);

TEST(Lebesgue, RefusesNodesThatAreNotIncreasing) {
  // Two equal nodes are the smallest case that breaks the strict increase; the second check
  // refuses degree 0, whatever the nodes.
  core::TNodeArray nodes{};
  nodes[0] = rtl::ToExtended(1);
  nodes[1] = rtl::ToExtended(1);
  EXPECT_THROW(core::LebesgueFunction(1, nodes), rtl::EArgumentOutOfRangeException);
  EXPECT_THROW(core::LebesgueFunction(0, nodes), rtl::EArgumentOutOfRangeException);
}

TEST(Lebesgue, TheCsvHasTheSamplersNumberText) {
  std::string text = core::LebesgueCsvHeader();
  core::AppendLebesgueCsvLine(text, 3, {0.1, 10772.370766704473});
  // The fields of the maximum are in the order lambda, x, the reverse of the line above. The
  // expected text carries 17 significant digits, enough to read back the same double, hence
  // 0.029999999999999999 for 0.03.
  core::AppendLebesgueCsvMaximum(text, {10772.370766704473, 0.03});
  EXPECT_EQ(
      "k,x,lambda\n3,0.10000000000000001,10772.370766704473\n"
      "# Lambda = 10772.370766704473 at x = 0.029999999999999999\n",
      text);
}

class LebesgueMemory : public testing::Test {
protected:
  // Runs even when an ASSERT leaves the test early, so failing allocations do not carry over into
  // later tests.
  void TearDown() override { testing_support::FailFlintAllocations(0); }
};

// Memory that runs out on every thread leaves the run with the program's error, no abort; one
// allocation that fails now and then only gives its work to another thread, to the same bits.
TEST_F(LebesgueMemory, RunningOutIsTheProgramsErrorAndAFailureNowAndThenChangesNothing) {
  // The build and the expected lines are made before any failure is switched on, so only the run
  // under test meets it.
  const core::Build build = core::BuildOfDegree(40, 5);
  const std::vector<core::LebesgueLine> expected = LinesOf(build, 1);
  testing_support::FailFlintAllocations(1, std::numeric_limits<std::int64_t>::max());
  EXPECT_THROW(core::RunLebesgueBlocks(
                   build, 4, nullptr,
                   [](std::int64_t, std::span<const core::LebesgueLine>) { return true; }),
               rtl::EOutOfMemory);
  testing_support::FailFlintAllocations(0);
  // Different counts put the failure at different points of the run.
  for (const std::int64_t count : {1, 50, 3000}) {
    testing_support::FailFlintAllocations(count);
    const std::vector<core::LebesgueLine> lines = LinesOf(build, 4);
    testing_support::FailFlintAllocations(0);
    ASSERT_EQ(expected.size(), lines.size());
    for (std::size_t k = 0; k < lines.size(); ++k)
      EXPECT_EQ(Bits(expected[k].lambda), Bits(lines[k].lambda)) << count << ", " << k;
  }
  // The failure is switched on inside the statement, just before the constructor, and stays on
  // afterwards; TearDown switches it off.
  EXPECT_THROW(
      {
        testing_support::FailFlintAllocations(1, std::numeric_limits<std::int64_t>::max());
        core::LebesgueFunction(40, build.Evaluator().NodeGrid());
      },
      rtl::EOutOfMemory);
}

// A cancelled run hands nothing over.
TEST(Lebesgue, ACancelledRunEndsWithoutBlocks) {
  // Set before the run starts, so not even the first block may be delivered.
  const std::atomic<bool> cancel{true};
  bool delivered = false;
  EXPECT_FALSE(core::RunLebesgueBlocks(
      core::BuildOfDegree(50, 10), 2, &cancel,
      [&](std::int64_t, std::span<const core::LebesgueLine>) { return delivered = true; }));
  EXPECT_FALSE(delivered);
}

}  // namespace
