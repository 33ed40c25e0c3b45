/*
 * Checks which pairs of n and m CheckSamplingInputs lets through and which it refuses, with pairs
 * at or next to the limits. A refusal must be an EArgumentOutOfRangeException whose message
 * matches word for word.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/InputLimits.h"
#include "rtl/Exceptions.h"

namespace {

using core::CheckSamplingInputs;

TEST(CheckSamplingInputs, AcceptsTheDataModelAndTheCasesThatFailLater) {
  // A zero n, or an m of zero or below, passes here as long as the product fits 32 bits: 2 *
  // -1073741824 is exactly -2147483648, the lowest value allowed.
  const std::pair<int, int> accepted[] = {
      {1, 1},           {1000, 10},           {5, 10},         {0, 10},         {5, 0},
      {5, -1},          {0, -2147483647 - 1}, {1, 2147483647}, {1000, 2147483}, {1000, -2147483},
      {2, -1073741824},
  };
  for (const auto& [n, m] : accepted) {
    EXPECT_NO_THROW(CheckSamplingInputs(n, m)) << n << ", " << m;
  }
}

TEST(CheckSamplingInputs, RefusesWhatTheArraysOrTheCountCannotHold) {
  struct Case {
    int n;
    int m;
    std::string message;
  };
  // The products just miss the range: 1000 * 2147484 is 353 above the top, 2 * -1073741825 is 2
  // below the bottom.
  const Case cases[] = {
      {-1, 10, "N = -1 is out of range: N must be between 1 and 1000"},
      {1001, 10, "N = 1001 is out of range: N must be between 1 and 1000"},
      {-2147483647 - 1, 1, "N = -2147483648 is out of range: N must be between 1 and 1000"},
      {1000, 2147484,
       "N*m = 1000*2147484 = 2147484000 is out of range: N*m must be between -2147483648 and "
       "2147483647"},
      {2, -1073741825,
       "N*m = 2*-1073741825 = -2147483650 is out of range: N*m must be between -2147483648 and "
       "2147483647"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      CheckSamplingInputs(c.n, c.m);
      ADD_FAILURE() << "no error";
    } catch (const rtl::EArgumentOutOfRangeException& error) {
      EXPECT_EQ(c.message, error.Message());
    }
  }
}

}  // namespace
