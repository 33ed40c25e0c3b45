// The fast sampling against the literal algorithm: the same calls with the same doubles, bit for
// bit, on every thread count, and the same point of failure.
#include <gtest/gtest.h>

#include <cfloat>
#include <random>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "core/Funct.h"
#include "core/OrderedSampling.h"
#include "core/PLag.h"
#include "core/SampleEvaluator.h"
#include "core/Sampling.h"
#include "rtl/CheckedArithmetic.h"
#include "rtl/Exceptions.h"
#include "tests/support/CoreSeams.h"
#include "tests/support/TestSupport.h"

namespace {

using testing_support::Call;
using testing_support::E;
using testing_support::ExpectSameCalls;
using testing_support::Extended;
using testing_support::Hex;
using testing_support::ReceiverStop;
using testing_support::RecordingReceiver;

// Records the calls of the literal algorithm, the expected side of the comparisons below. For each
// sample it makes three calls in order: curve 1 with F, curve 2 with form 1 and curve 3 with form
// 2.
std::vector<Call> Literal(int n, int m, Extended h) {
  RecordingReceiver receiver;
  core::SampleCurvesLiterally(n, m, h, receiver);
  return receiver.calls;
}

// Records the fast sampling's calls for a given thread count and chunk. An error from the sampling
// leaves through here and the local receiver is lost with its calls, so the tests about faults
// keep a receiver of their own.
std::vector<Call> Fast(int n, int m, Extended h, unsigned threads, int chunk = 0) {
  RecordingReceiver receiver;
  core::SampleCurves(n, m, h, receiver, core::SamplingOptions{threads, chunk});
  return receiver.calls;
}

// The parameters are the degree n and the number m of steps per interval.
class EveryDegree : public testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(EveryDegree, FastEqualsLiteralOnEveryThreadCount) {
  const auto [n, m] = GetParam();
  // Both algorithms get the same h, so a difference in the calls cannot come from the step.
  const Extended h = core::PrepareSampling(n, m);
  const std::vector<Call> expected = Literal(n, m, h);
  for (const unsigned threads : {1u, 2u, 5u}) {
    SCOPED_TRACE(threads);
    ExpectSameCalls(expected, Fast(n, m, h, threads));
  }
  // The smallest positive chunk on several threads. At n = 1, m = 1 there are only 2 samples, so
  // here and with 5 threads above there are more threads than samples.
  ExpectSameCalls(expected, Fast(n, m, h, 4, 1));
}

// Range excludes its end, so this gives degrees 1 to 60 with three values of m each, 180 cases.
// With m = 1 every sample is a node.
INSTANTIATE_TEST_SUITE_P(Degrees1To60, EveryDegree,
                         testing::Combine(testing::Range(1, 61), testing::Values(1, 3, 10)));

// The literal algorithm at the highest degrees takes too long for every sample: it is checked at
// every 50th sample and at the ends, against the whole fast run on several thread counts.
TEST(FastSampling, HighDegreesEqualTheLiteralFormsAtSpreadSamples) {
  for (const auto& [n, m] : {std::pair{500, 2}, {1000, 2}}) {
    SCOPED_TRACE(n);
    core::TNodeArray MainNodes{};
    const Extended h = core::PrepareSampling(MainNodes, n, m);
    const std::vector<Call> fast = Fast(n, m, h, 0);
    ExpectSameCalls(fast, Fast(n, m, h, 3));
    // Both ends count: n = 500, m = 2 gives 1001 samples and so 3003 calls. The assertion on the
    // size must stop the test on a mismatch, because the loop below slices fast by position.
    const int samples = n * m + 1;
    ASSERT_EQ(3u * samples, fast.size());
    // Steps by 50 while that stays inside, otherwise jumps straight to the last sample, so the end
    // x = 2 is checked for any sample count. For 1001 samples k runs 0, 50, ..., 950, 1000. The
    // max keeps the step from being 0 at the last sample, where the break leaves the loop anyway.
    for (int k = 0; k < samples; k += (k + 50 < samples ? 50 : std::max(1, samples - 1 - k))) {
      // Sample k lies k % m steps after node k / m: with m = 2, sample 5 is 1 * h + MainNodes[2].
      // The product is rounded before the sum, and another order of operations could change the
      // last bits.
      const Extended x = rtl::ToExtended(k % m) * h + MainNodes[k / m];
      const std::vector<Call> expected = {
          {1, static_cast<double>(x), static_cast<double>(core::F(x))},
          {2, static_cast<double>(x), static_cast<double>(core::Lagrange1(n, x))},
          {3, static_cast<double>(x), static_cast<double>(core::Lagrange2(n, x))},
      };
      // Sample k owns the calls 3k to 3k + 2 of the fast run.
      ExpectSameCalls(expected, {fast.begin() + 3 * k, fast.begin() + 3 * k + 3});
      if (k == samples - 1) break;
    }
  }
}

TEST(SampleEvaluator, EqualsTheLiteralFormsInEveryBitAtRandomAbscissae) {
  // The fixed seed gives the same abscissae on every run, so a failure can be repeated.
  std::mt19937_64 random(20261222);
  std::uniform_real_distribution<double> abscissa(0.0, 2.0);
  for (const int n : {1, 2, 3, 4, 5, 8, 13, 37, 64, 101, 250, 1000}) {
    const core::SampleEvaluator evaluator(n);
    const int trials = n > 300 ? 3 : 40;
    for (int t = 0; t < trials; ++t) {
      // A random double, then a random low extension so that x is not a double.
      const Extended x = E(abscissa(random) + std::ldexp(static_cast<long double>(t), -60));
      const core::SampleEvaluator::Values v = evaluator.Evaluate(x);
      // The texts of the extended values are compared, not the doubles a receiver would get, which
      // could hide a difference in the low bits.
      ASSERT_EQ(Hex(core::F(x)), Hex(v.f)) << n << " " << Hex(x);
      ASSERT_EQ(Hex(core::Lagrange1(n, x)), Hex(v.form1)) << n << " " << Hex(x);
      ASSERT_EQ(Hex(core::Lagrange2(n, x)), Hex(v.form2)) << n << " " << Hex(x);
    }
  }
}

TEST(SampleEvaluator, NodeValuesEqualTheLiteralFormsInEveryBit) {
  for (const int n : {1, 2, 3, 4, 7, 41, 64, 100, 1000}) {
    const core::SampleEvaluator evaluator(n);
    const int step = n > 100 ? 97 : 1;
    // Visits every node up to n = 100 and every 97th beyond, and always the last one: for n = 1000
    // q runs 0, 97, ..., 970, then 1000 instead of 1067. At q = n the plain step applies again and
    // ends the loop.
    for (int q = 0; q <= n; q = (q < n && q + step > n) ? n : q + step) {
      const Extended x = evaluator.NodeGrid()[q];
      const core::SampleEvaluator::Values atNode = evaluator.EvaluateAtNode(q);
      const core::SampleEvaluator::Values general = evaluator.Evaluate(x);
      ASSERT_EQ(Hex(core::F(x)), Hex(atNode.f)) << n << " node " << q;
      ASSERT_EQ(Hex(core::Lagrange1(n, x)), Hex(atNode.form1)) << n << " node " << q;
      ASSERT_EQ(Hex(core::Lagrange2(n, x)), Hex(atNode.form2)) << n << " node " << q;
      // EvaluateAtNode takes an index and Evaluate an abscissa. Together with the checks above,
      // this shows that the general path also has the literal bits when x is exactly a node, which
      // the random abscissae hardly ever hit.
      ASSERT_EQ(Hex(general.form1), Hex(atNode.form1)) << n << " node " << q;
      ASSERT_EQ(Hex(general.form2), Hex(atNode.form2)) << n << " node " << q;
    }
  }
}

// Steps that no build uses reach faults at chosen places: each must end the fast sampling after
// exactly the calls the literal algorithm makes, with the same kind of error.
TEST(FastSampling, FaultsEndTheSamplingWhereTheLiteralAlgorithmMeetsThem) {
  struct Case {
    std::string what;
    int n;
    int m;
    long double h;
    // Three calls for each complete sample before the fault, plus those the failing sample still
    // makes: 4 means all of sample 0 and then F of sample 1, with form 1 failing.
    std::size_t callsBefore;
    // A reference, since std::type_info cannot be copied.
    const std::type_info& kind;
  };
  // In the second case sample 36 lies at 36/36.5 of DBL_MAX and sample 37 just above it, so
  // samples 0 to 36 make 37 * 3 = 111 calls. With m = 0 the index arithmetic fails before the
  // first call.
  const Case cases[] = {
      {"negative x: F fails at sample 1", 5, 10, -1.0L, 3, typeid(rtl::EInvalidOp)},
      {"x too large for a double at sample 37", 1, 100, DBL_MAX / 36.5L, 111,
       typeid(rtl::EOverflow)},
      {"form 1 overflows at sample 1", 20, 10, 1e300L, 4, typeid(rtl::EOverflow)},
      {"form 1 too large for a double at sample 1", 2, 10, 1e200L, 4, typeid(rtl::EOverflow)},
      {"degree 0: the first evaluation divides by zero", 0, 5, 1.0L, 1, typeid(rtl::EZeroDivide)},
      {"no points per interval: k mod m", 5, 0, 1.0L, 0, typeid(rtl::EDivByZero)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingReceiver literal;
    try {
      core::SampleCurvesLiterally(c.n, c.m, E(c.h), literal);
      ADD_FAILURE() << "literal: no error";
    } catch (const rtl::Exception& error) {
      // The error is caught by reference to its base, so typeid yields the type actually thrown,
      // and the kind must match exactly.
      EXPECT_EQ(c.kind, typeid(error)) << error.Message();
    }
    EXPECT_EQ(c.callsBefore, literal.calls.size());
    for (const unsigned threads : {1u, 3u}) {
      SCOPED_TRACE(threads);
      RecordingReceiver fast;
      try {
        core::SampleCurves(c.n, c.m, E(c.h), fast, core::SamplingOptions{threads, 4});
        ADD_FAILURE() << "fast: no error";
      } catch (const rtl::Exception& error) {
        EXPECT_EQ(c.kind, typeid(error)) << error.Message();
      }
      // With several threads, results of samples after the fault may already exist, but none of
      // them may reach the receiver.
      ExpectSameCalls(literal.calls, fast.calls);
    }
  }
}

// The first run fails at x = -1, its second sample. Anything it left behind, such as a raised
// fault flag, would show in the second run as an error or as different calls.
TEST(FastSampling, AfterAFaultTheNextSamplingComputesNormally) {
  RecordingReceiver failing;
  EXPECT_THROW(core::SampleCurves(5, 10, E(-1.0L), failing), rtl::EInvalidOp);
  const Extended h = core::PrepareSampling(5, 10);
  ExpectSameCalls(Literal(5, 10, h), Fast(5, 10, h, 1));
}

// A worker thread that cannot start (no memory for its stack) after others did leaves the work
// to those, and the first one failing leaves it to the calling thread: the same calls either
// way, and no abort for threads left unjoined.
TEST(FastSampling, AWorkerThatCannotStartLeavesTheWorkToTheOthers) {
  const int n = 40;
  const int m = 10;
  const Extended h = core::PrepareSampling(n, m);
  const std::vector<Call> expected = Literal(n, m, h);
  for (const int failing : {0, 1, 3}) {
    SCOPED_TRACE(testing::Message() << "worker " << failing << " fails to start");
    testing_support::FailWorkerStart(failing);
    const std::vector<Call> calls = Fast(n, m, h, 4, 3);
    // Turns the simulated failure off before the comparison, so that it cannot reach later
    // samplings.
    testing_support::FailWorkerStart(-1);
    ExpectSameCalls(expected, calls);
  }
}

TEST(FastSampling, AReceiverErrorStopsTheWorkersAndPassesUnchanged) {
  const int n = 60;
  const int m = 10;
  const Extended h = core::PrepareSampling(n, m);
  const std::vector<Call> all = Literal(n, m, h);
  // Stops at the first call, in the middle of sample 0, at the second call of sample 37 (call 113)
  // and at the very last of the 3 * 601 = 1803 calls. The vector's type is spelled out because the
  // list mixes int and std::size_t.
  for (const std::size_t stopAt : std::vector<std::size_t>{1, 2, 3 * 37 + 2, all.size()}) {
    for (const unsigned threads : {1u, 4u}) {
      SCOPED_TRACE(testing::Message() << "call " << stopAt << ", threads " << threads);
      RecordingReceiver receiver(stopAt, 77);
      try {
        core::SampleCurves(n, m, h, receiver, core::SamplingOptions{threads, 3});
        ADD_FAILURE() << "no error";
      } catch (const ReceiverStop& stop) {
        EXPECT_EQ(77, stop.id);
      }
      // The receiver records the call it throws on, so exactly stopAt calls are expected, the
      // refused one included.
      ExpectSameCalls({all.begin(), all.begin() + static_cast<std::ptrdiff_t>(stopAt)},
                      receiver.calls);
    }
  }
}

}  // namespace
