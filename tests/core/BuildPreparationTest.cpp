// The first half of a build as the window and the sampler both run it: which error the texts of
// N and m give, and what N and m hold afterwards.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <typeinfo>

#include "core/BuildPreparation.h"
#include "core/Sampling.h"
#include "rtl/Exceptions.h"
#include "tests/support/TestSupport.h"

namespace {

using testing_support::Hex;
using testing_support::Opaque;

// What N and m hold before every case, so that a global left alone shows.
constexpr std::int32_t kOldN = 7;
// Neither 7 nor 9 is an input in the tables below, so an old value cannot pass for one that was
// assigned.
constexpr std::int32_t kOldM = 9;

void SetOldInputs() {
  core::N = kOldN;
  core::m = kOldM;
}

TEST(PrepareBuild, ReportsTheFirstFaultInTheOrderMThenNThenTheLimits) {
  struct Case {
    const char* n;
    const char* m;
    // A reference, because type_info objects cannot be copied; they live as long as the program.
    const std::type_info& kind;
    std::string message;
    std::int32_t nAfter;
    std::int32_t mAfter;
  };
  const std::string range = " is out of range: N must be between 1 and 1000";
  // The values afterwards show how far each case got. With "abc" and "4", m is already 4 when the
  // text of N fails, so N keeps 7. With "1001" and "1" both are stored before the limit refuses N.
  // With "-4" and "0" the limit speaks before the division by zero could, while N = 0 is left to
  // the division.
  const Case cases[] = {
      {"def", "abc", typeid(rtl::EConvertError), "'abc' is not a valid integer value", kOldN,
       kOldM},
      {"abc", "4", typeid(rtl::EConvertError), "'abc' is not a valid integer value", kOldN, 4},
      {"1001", "x", typeid(rtl::EConvertError), "'x' is not a valid integer value", kOldN, kOldM},
      {"1001", "1", typeid(rtl::EArgumentOutOfRangeException), "N = 1001" + range, 1001, 1},
      {"-4", "0", typeid(rtl::EArgumentOutOfRangeException), "N = -4" + range, -4, 0},
      {"1000", "3000000", typeid(rtl::EArgumentOutOfRangeException),
       "N*m = 1000*3000000 = 3000000000 is out of range: N*m must be between -2147483648 and "
       "2147483647",
       1000, 3000000},
      {"0", "10", typeid(rtl::EZeroDivide), "Floating point division by zero", 0, 10},
      {"5", "0", typeid(rtl::EZeroDivide), "Floating point division by zero", 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "N '" << c.n << "', m '" << c.m << "'");
    SetOldInputs();
    try {
      core::PrepareBuild(c.n, c.m);
      ADD_FAILURE() << "no error";
    } catch (const rtl::Exception& error) {
      // Compares the exact class thrown, so a class derived from the expected one would fail.
      EXPECT_EQ(c.kind, typeid(error)) << error.Message();
      EXPECT_EQ(c.message, error.Message());
    }
    EXPECT_EQ(c.nAfter, core::N);
    EXPECT_EQ(c.mAfter, core::m);
  }
}

TEST(PrepareBuild, ReturnsTheInputsTheStepAndThePointCount) {
  struct Case {
    const char* n;
    const char* m;
    std::int32_t degree;
    std::int32_t pointsPerInterval;
    std::int64_t points;
  };
  // The count is 3 * (N * m + 1): for 4 and 2 that is 3 * 9 = 27. A negative m gives 0 points and
  // no error. Both $ and x introduce hexadecimal digits. The last m is written as a subtraction
  // because 2147483648, the literal behind the minus sign, does not fit in 32 bits.
  const Case cases[] = {
      {"2", "2", 2, 2, 15},
      {"$4", "x2", 4, 2, 27},
      {"1000", "10", 1000, 10, 30003},
      // Beyond the 32-bit range: the count is taken in 64 bits.
      {"1000", "2147483", 1000, 2147483, 6442449003},
      {"5", "-1", 5, -1, 0},
      {"1", "-2147483648", 1, -2147483647 - 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "N '" << c.n << "', m '" << c.m << "'");
    SetOldInputs();
    const core::PreparedBuild build = core::PrepareBuild(c.n, c.m);
    EXPECT_EQ(c.degree, build.degree);
    EXPECT_EQ(c.pointsPerInterval, build.pointsPerInterval);
    EXPECT_EQ(c.points, build.points);
    EXPECT_EQ(c.degree, core::N);
    EXPECT_EQ(c.pointsPerInterval, core::m);
    // Widened before multiplying, so the product is not formed in 32 bits. A negative m gives a
    // negative step: 5 and -1 make 2 / -5.
    const long double intervals = static_cast<long double>(c.degree) * c.pointsPerInterval;
    EXPECT_EQ(Hex(Opaque(2.0L) / Opaque(intervals)), Hex(build.step));
  }
}

TEST(PrepareBuild, FillsMainNodesWithTheGridOfTheDegree) {
  // No node is negative, so -1 marks untouched elements. Degree 4 has the five nodes 0 to 4, and
  // element 5 must still hold the mark afterwards.
  core::MainNodes.fill(testing_support::E(-1.0L));
  core::PrepareBuild("4", "3");
  const long double grid[] = {0.0L, 0.5L, 1.0L, 1.5L, 2.0L};
  for (int i = 0; i <= 4; ++i) EXPECT_EQ(Hex(grid[i]), Hex(core::MainNodes[i])) << i;
  EXPECT_EQ(Hex(-1.0L), Hex(core::MainNodes[5]));
}

}  // namespace
