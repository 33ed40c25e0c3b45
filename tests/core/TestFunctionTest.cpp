/*
 * Checks F(x) = x * sqrt(x) / (sqrt(10 * x * x + 1) * (x * x + 1)) in long double: its value at
 * zero, a few known points, the exact grouping of its factors and the error for a negative
 * argument.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/Funct.h"
#include "rtl/Exceptions.h"
#include "tests/support/TestSupport.h"

namespace {

using core::F;
using testing_support::E;
using testing_support::Hex;

TEST(F, IsExactlyPositiveZeroAtZero) { EXPECT_EQ(Hex(0.0L), Hex(F(E(0.0L)))); }

TEST(F, MatchesTheFormulaAtKnownPoints) {
  struct Case {
    long double x;
    long double expected;
  };
  const Case cases[] = {
      {0.5L, 0.151185789203691L},
      {1.0L, 1.0L / (2.0L * std::sqrt(11.0L))},
      {1.5L, 0.116605650609210L},
      {2.0L, 2.0L * std::sqrt(2.0L) / (5.0L * std::sqrt(41.0L))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.x));
    // Compared as doubles with a tolerance, because two of the expected values are written with
    // only 15 digits.
    EXPECT_NEAR(static_cast<double>(c.expected), static_cast<double>(F(E(c.x))), 1e-15);
  }
}

TEST(F, GroupsTenTimesXBeforeTheSecondFactor) {
  // At this x, (x * 10) * x and 10 * (x * x) round differently; only the first is F's.
  const long double x = testing_support::Opaque(0.1L);
  const long double mine = (x * 10.0L) * x;
  const long double other = 10.0L * (x * x);
  ASSERT_NE(Hex(mine), Hex(other)) << "pick another x";
  const long double s = std::sqrt(x);
  const long double expected = (s * x) / (std::sqrt(mine + 1.0L) * (x * x + 1.0L));
  // Bit-for-bit, so a regrouping that is equal in algebra but rounds differently fails.
  EXPECT_EQ(Hex(expected), Hex(F(E(x))));
}

TEST(F, NegativeArgumentIsAnInvalidOperation) {
  try {
    F(E(-0.5L));
    FAIL() << "no error";
  } catch (const rtl::EInvalidOp& error) {
    EXPECT_EQ("Invalid floating point operation", error.Message());
  }
}

}  // namespace
