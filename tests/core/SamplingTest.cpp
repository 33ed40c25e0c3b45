// What a sampling hands to its receiver, checked on the fast path with one and with several
// threads and on the literal reference.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/Build.h"
#include "core/Init1.h"
#include "core/Sampling.h"
#include "rtl/Exceptions.h"
#include "tests/support/TestSupport.h"

namespace {

using core::TNodeArray;
using testing_support::Bits;
using testing_support::Call;
using testing_support::E;
using testing_support::Extended;
using testing_support::Hex;
using testing_support::RecordingReceiver;

// One way to run a sampling, called with the degree n, the points per interval m, the step and the
// receiver. Each test of the suite runs once for every Path.
struct Path {
  std::string name;
  std::function<void(int, int, Extended, core::TSampleReceiver&)> run;
};

// By name: the bytes of the function object would differ from run to run, and with them the
// names of the tests.
void PrintTo(const Path& path, std::ostream* os) { *os << path.name; }

std::vector<Path> Paths() {
  const auto fast = [](unsigned threads) {
    return [threads](int n, int m, Extended h, core::TSampleReceiver& receiver) {
      core::SamplingOptions options;
      options.threads = threads;
      // Chunks this small split even short runs: the 51 samples of Run(5, 10) make 26 chunks, the
      // last with one sample.
      options.chunkSamples = 2;
      core::SampleCurves(n, m, h, receiver, options);
    };
  };
  return {
      {"literal", core::SampleCurvesLiterally},
      {"one thread", fast(1)},
      {"three threads", fast(3)},
  };
}

class Sampling : public testing::TestWithParam<Path> {
protected:
  // Takes the step from PrepareSampling, as the paths expect it from their caller, and returns the
  // receiver's calls in the order they came. An error of either step leaves through here.
  std::vector<Call> Run(int n, int m) {
    const Extended h = core::PrepareSampling(n, m);
    RecordingReceiver receiver;
    GetParam().run(n, m, h, receiver);
    return receiver.calls;
  }
};

TEST_P(Sampling, HandsThreeCurvesPerSampleInOrder) {
  const std::vector<Call> calls = Run(5, 10);
  // 5 intervals of 10 points and the end point are 51 samples, with three calls each.
  ASSERT_EQ(153u, calls.size());
  for (std::size_t i = 0; i < calls.size(); ++i) {
    ASSERT_EQ(static_cast<int>(i % 3) + 1, calls[i].curve) << i;
    // i - i % 3 is the first call of the same sample, for example 6 for call 7; the three curves
    // must share its abscissa to the bit.
    ASSERT_EQ(Bits(calls[i - i % 3].x), Bits(calls[i].x)) << i;
  }
}

TEST_P(Sampling, AbscissaeRunStrictlyFromZeroToTwo) {
  for (const auto& [n, m] : {std::pair{1, 1}, {7, 13}, {41, 3}, {200, 1}}) {
    const std::vector<Call> calls = Run(n, m);
    ASSERT_EQ(3u * (n * m + 1), calls.size());
    for (int c = 0; c < 3; ++c) {
      EXPECT_EQ(Bits(0.0), Bits(calls[c].x));
      EXPECT_EQ(Bits(0.0), Bits(calls[c].y)) << "the first point of every curve is (0, 0)";
      // The last three calls are the last sample, which must reach 2 exactly, not merely come
      // close.
      EXPECT_EQ(2.0, calls[calls.size() - 3 + c].x);
    }
    for (std::size_t i = 3; i < calls.size(); i += 3) {
      ASSERT_LT(calls[i - 3].x, calls[i].x) << "n " << n << " m " << m << " call " << i;
    }
  }
}

TEST_P(Sampling, TwoPointsPerIntervalOfTwoIntervalsAreExact) {
  const std::vector<Call> calls = Run(2, 2);
  // The step is 2 / (2 * 2) = 0.5, so every abscissa is a double without rounding; sample k starts
  // at call 3 * k.
  const double expected[] = {0.0, 0.5, 1.0, 1.5, 2.0};
  ASSERT_EQ(15u, calls.size());
  for (int k = 0; k < 5; ++k) EXPECT_EQ(expected[k], calls[3 * k].x) << k;
}

TEST_P(Sampling, NodeSamplesLieOnTheGridAndFormOneEqualsF) {
  const int n = 9;
  const int m = 4;
  const std::vector<Call> calls = Run(n, m);
  TNodeArray MainNodes{};
  core::PrepareSampling(MainNodes, n, m);
  for (int q = 0; q <= n; ++q) {
    // Node q is sample q * m, and each sample takes three calls: with m = 4, node 2 is sample 8,
    // at call 24.
    const std::size_t i = 3u * q * m;
    EXPECT_EQ(Bits(static_cast<double>(MainNodes[q])), Bits(calls[i].x)) << q;
    EXPECT_EQ(Bits(calls[i].y), Bits(calls[i + 1].y)) << q;
  }
}

// PrepareSampling accepts a negative m and returns a negative step, so the path itself is reached;
// n * m + 1 is then below 1 and there is no sample to hand over.
TEST_P(Sampling, NegativePointsPerIntervalDeliverNothing) {
  for (const int m : {-1, -10, -2147483}) {
    EXPECT_TRUE(Run(5, m).empty()) << m;
  }
}

// The sampling keeps nothing between calls: what a sampling or a build of another degree left
// behind changes no point.
TEST_P(Sampling, SamplesTheGridOfItsDegreeWhateverRanBefore) {
  // The reference for the later runs. The degrees in between are both larger and smaller than 6,
  // so nodes left over from either kind would show.
  const std::vector<Call> first = Run(6, 3);
  Run(41, 1);
  testing_support::ExpectSameCalls(first, Run(6, 3));
  core::PrepareBuild("9", "2");
  testing_support::ExpectSameCalls(first, Run(6, 3));
  Run(2, 5);
  testing_support::ExpectSameCalls(first, Run(6, 3));
}

// Calls the path directly instead of through Run, so the refusal must come from the path and not
// from PrepareSampling. The step of 1 is arbitrary.
TEST_P(Sampling, RefusesInputsOutsideTheDataModel) {
  RecordingReceiver receiver;
  EXPECT_THROW(GetParam().run(1001, 1, E(1.0L), receiver), rtl::EArgumentOutOfRangeException);
  EXPECT_THROW(GetParam().run(-3, 1, E(1.0L), receiver), rtl::EArgumentOutOfRangeException);
  // Both factors fit an int, but their product of 3000000000 is above 2147483647.
  EXPECT_THROW(GetParam().run(1000, 3000000, E(1.0L), receiver), rtl::EArgumentOutOfRangeException);
  EXPECT_TRUE(receiver.calls.empty());
}

INSTANTIATE_TEST_SUITE_P(Paths, Sampling, testing::ValuesIn(Paths()), [](const auto& test) {
  std::string name = test.param.name;
  // Test names may not contain spaces, so "one thread" becomes "onethread".
  std::erase(name, ' ');
  return name;
});

TEST(PrepareSampling, ZeroDegreeFailsWithMainNodesUntouched) {
  TNodeArray MainNodes;
  MainNodes.fill(E(-1.0L));
  try {
    core::PrepareSampling(MainNodes, 0, 10);
    FAIL() << "no error";
  } catch (const rtl::EZeroDivide& error) {
    EXPECT_EQ("Floating point division by zero", error.Message());
  }
  for (const Extended v : MainNodes) ASSERT_EQ(Hex(-1.0L), Hex(v));
  EXPECT_THROW(core::PrepareSampling(0, 10), rtl::EZeroDivide);
}

// The nodes are stored before the step is divided out, so with m = 0 the error leaves a complete
// new grid behind, unlike degree 0, which fails before any store.
TEST(PrepareSampling, ZeroPointsPerIntervalFailAfterTheRefill) {
  TNodeArray MainNodes;
  MainNodes.fill(E(-1.0L));
  EXPECT_THROW(core::PrepareSampling(MainNodes, 5, 0), rtl::EZeroDivide);
  TNodeArray grid{};
  core::InitNodes(grid, 5);
  for (int i = 0; i <= 5; ++i) EXPECT_EQ(Hex(grid[i]), Hex(MainNodes[i])) << i;
  EXPECT_EQ(Hex(-1.0L), Hex(MainNodes[6])) << "elements above n stay";
  EXPECT_THROW(core::PrepareSampling(5, 0), rtl::EZeroDivide);
}

TEST(PrepareSampling, StepIsTwoOverTheSampleCount) {
  EXPECT_EQ(Hex(2.0L / testing_support::Opaque(50.0L)), Hex(core::PrepareSampling(5, 10)));
  // A negative product is no error here: 5 * -1 gives the step -0.4.
  EXPECT_EQ(Hex(2.0L / testing_support::Opaque(-5.0L)), Hex(core::PrepareSampling(5, -1)));
  // The product is the largest int, so adding 1 to it in int would overflow.
  EXPECT_EQ(Hex(2.0L / testing_support::Opaque(2147483647.0L)),
            Hex(core::PrepareSampling(1, 2147483647)));
}

}  // namespace
