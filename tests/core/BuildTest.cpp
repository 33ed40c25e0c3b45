// A build as the window and the sampler both make it: which error the texts of N and m give, what
// the build holds, and its samples against the literal algorithm; the builds of the sweep, and a
// build whose evaluator cannot be prepared.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <typeinfo>
#include <utility>

#include "core/Build.h"
#include "core/Funct.h"
#include "core/Init1.h"
#include "core/PLag.h"
#include "core/SampleEvaluator.h"
#include "core/Sampling.h"
#include "rtl/Exceptions.h"
#include "tests/support/TestSupport.h"

namespace {

using testing_support::Extended;
using testing_support::Hex;
using testing_support::Opaque;

TEST(PrepareBuild, ReportsTheFirstFaultInTheOrderMThenNThenTheLimits) {
  struct Case {
    const char* n;
    const char* m;
    const std::type_info& kind;
    std::string message;
  };
  const std::string range = " is out of range: N must be between 1 and 1000";
  const Case cases[] = {
      {"def", "abc", typeid(rtl::EConvertError), "'abc' is not a valid integer value"},
      {"abc", "4", typeid(rtl::EConvertError), "'abc' is not a valid integer value"},
      {"1001", "x", typeid(rtl::EConvertError), "'x' is not a valid integer value"},
      {"1001", "1", typeid(rtl::EArgumentOutOfRangeException), "N = 1001" + range},
      {"-4", "0", typeid(rtl::EArgumentOutOfRangeException), "N = -4" + range},
      {"1000", "3000000", typeid(rtl::EArgumentOutOfRangeException),
       "N*m = 1000*3000000 = 3000000000 is out of range: N*m must be between -2147483648 and "
       "2147483647"},
      {"0", "10", typeid(rtl::EZeroDivide), "Floating point division by zero"},
      {"5", "0", typeid(rtl::EZeroDivide), "Floating point division by zero"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "N '" << c.n << "', m '" << c.m << "'");
    try {
      core::PrepareBuild(c.n, c.m);
      ADD_FAILURE() << "no error";
    } catch (const rtl::Exception& error) {
      EXPECT_EQ(c.kind, typeid(error)) << error.Message();
      EXPECT_EQ(c.message, error.Message());
    }
  }
}

TEST(PrepareBuild, ReturnsTheInputsTheStepAndTheSampleCount) {
  struct Case {
    const char* n;
    const char* m;
    std::int32_t degree;
    std::int32_t pointsPerInterval;
    std::int64_t samples;
  };
  const Case cases[] = {
      {"2", "2", 2, 2, 5},
      {"$4", "x2", 4, 2, 9},
      {"1000", "10", 1000, 10, 10001},
      // Beyond the 32-bit range in points: they are counted in 64 bits.
      {"1000", "2147483", 1000, 2147483, 2147483001},
      {"5", "-1", 5, -1, 0},
      {"1", "-2147483648", 1, -2147483647 - 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "N '" << c.n << "', m '" << c.m << "'");
    const core::Build build = core::PrepareBuild(c.n, c.m);
    EXPECT_EQ(c.degree, build.degree);
    EXPECT_EQ(c.pointsPerInterval, build.pointsPerInterval);
    EXPECT_EQ(c.samples, build.samples);
    EXPECT_EQ(3 * c.samples, build.Points());
    EXPECT_EQ(c.samples > 0, build.evaluator != nullptr);
    EXPECT_FALSE(build.fault);
    const long double intervals = static_cast<long double>(c.degree) * c.pointsPerInterval;
    EXPECT_EQ(Hex(Opaque(2.0L) / Opaque(intervals)), Hex(build.step));
  }
}

TEST(PrepareBuild, SamplesOnTheGridOfTheDegree) {
  const core::Build build = core::PrepareBuild("4", "3");
  ASSERT_NE(nullptr, build.evaluator);
  const long double grid[] = {0.0L, 0.5L, 1.0L, 1.5L, 2.0L};
  for (int i = 0; i <= 4; ++i) {
    EXPECT_EQ(Hex(grid[i]), Hex(build.evaluator->SampleGrid()[i])) << i;
    EXPECT_EQ(Hex(grid[i]), Hex(build.Sample(3 * i).x)) << i;
  }
}

// Every sample of a build against the literal algorithm on the grid its preparation lays: x from
// MainNodes and the step, F, Lagrange1 and Lagrange2 there, bit for bit.
TEST(Build, SamplesAreThoseOfTheLiteralAlgorithm) {
  for (const auto& [n, m] : {std::pair{"1", "1"}, {"7", "3"}, {"41", "5"}}) {
    SCOPED_TRACE(n);
    const core::Build build = core::PrepareBuild(n, m);
    core::TNodeArray MainNodes{};
    const Extended h = core::PrepareSampling(MainNodes, build.degree, build.pointsPerInterval);
    ASSERT_EQ(Hex(h), Hex(build.step));
    for (std::int64_t k = 0; k < build.samples; ++k) {
      const int perInterval = build.pointsPerInterval;
      const Extended x =
          rtl::ToExtended(static_cast<int>(k % perInterval)) * h + MainNodes[k / perInterval];
      const core::SampleValues values = build.Sample(k);
      ASSERT_EQ(Hex(x), Hex(values.x)) << k;
      ASSERT_EQ(Hex(core::F(x)), Hex(values.f)) << k;
      ASSERT_EQ(Hex(core::Lagrange1(build.degree, x)), Hex(values.form1)) << k;
      ASSERT_EQ(Hex(core::Lagrange2(build.degree, x)), Hex(values.form2)) << k;
    }
  }
}

TEST(Build, OfADegreeIsTheWindowBuildOfThatDegree) {
  const core::Build build = core::BuildOfDegree(6, 4);
  const core::Build window = core::PrepareBuild("6", "4");
  EXPECT_EQ(6, build.degree);
  EXPECT_EQ(4, build.pointsPerInterval);
  EXPECT_EQ(25, build.samples);
  ASSERT_NE(nullptr, build.evaluator);
  EXPECT_EQ(Hex(window.step), Hex(build.step));
  core::TNodeArray MainNodes{};
  core::PrepareSampling(MainNodes, 6, 4);
  for (int i = 0; i <= 6; ++i) {
    EXPECT_EQ(Hex(MainNodes[i]), Hex(build.evaluator->NodeGrid()[i])) << i;
    EXPECT_EQ(Hex(MainNodes[i]), Hex(build.evaluator->SampleGrid()[i])) << i;
  }
}

// Copies share the evaluator, so that handing a build to a thread costs nothing.
TEST(Build, CopiesShareTheEvaluator) {
  const core::Build build = core::BuildOfDegree(300, 2);
  const core::Build copy = build;  // NOLINT(performance-unnecessary-copy-initialization)
  EXPECT_EQ(build.evaluator.get(), copy.evaluator.get());
  EXPECT_EQ(build.evaluator.get(), &copy.Evaluator());
}

// Degree 0 reaches no build, but shows what a fault in the preparation of the evaluator does:
// the build keeps the error, and the sampling runs the literal algorithm, which meets it after
// the first point.
TEST(Build, AFaultInThePreparationOfTheEvaluatorIsKept) {
  const core::Build build = core::MakeBuild(0, 5, testing_support::E(1.0L));
  EXPECT_EQ(1, build.samples);
  EXPECT_EQ(nullptr, build.evaluator);
  ASSERT_TRUE(build.fault);
  EXPECT_THROW(static_cast<void>(build.Evaluator()), rtl::EZeroDivide);
  testing_support::RecordingReceiver receiver;
  EXPECT_THROW(core::SampleCurves(build, receiver), rtl::EZeroDivide);
  EXPECT_EQ(1u, receiver.calls.size());
}

TEST(Build, WithoutSamplesHasNoEvaluatorAndNoFault) {
  const core::Build build = core::MakeBuild(5, -1, testing_support::E(-0.4L));
  EXPECT_EQ(0, build.samples);
  EXPECT_EQ(nullptr, build.evaluator);
  EXPECT_FALSE(build.fault);
}

}  // namespace
