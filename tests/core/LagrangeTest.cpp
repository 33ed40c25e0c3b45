/*
 * Checks the two forms of the interpolant, Lagrange1 and Lagrange2, against F and against each
 * other, mostly to the last bit. Results are compared as Hex texts, so a difference that a
 * tolerance would hide fails the test. The later tests call the forms with changing degrees, and
 * once with a degree that fails, to show that no call depends on what an earlier one left behind.
 * There the reference values are computed first, before any other degree has run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/Funct.h"
#include "core/Init1.h"
#include "core/PLag.h"
#include "rtl/Exceptions.h"
#include "tests/support/TestSupport.h"

namespace {

using core::F;
using core::Lagrange1;
using core::Lagrange2;
using core::TNodeArray;
using testing_support::E;
using testing_support::Hex;
using testing_support::L;
using testing_support::Opaque;

// The array has a fixed size whatever the degree; only elements 0 to n are read by the tests here.
TNodeArray Grid(int n) {
  TNodeArray a{};
  core::InitNodes(a, n);
  return a;
}

TEST(Lagrange, FormOneReproducesFExactlyAtEveryNode) {
  for (const int n : {1, 4, 7, 41, 100}) {
    const TNodeArray X = Grid(n);
    for (int k = 0; k <= n; ++k) {
      ASSERT_EQ(Hex(F(X[k])), Hex(Lagrange1(n, X[k]))) << "n " << n << " node " << k;
    }
  }
}

TEST(Lagrange, FormTwoIsWithinOneUnitOfFAtEveryNode) {
  for (const int n : {1, 4, 7, 41, 100}) {
    const TNodeArray X = Grid(n);
    for (int k = 0; k <= n; ++k) {
      const long double f = L(F(X[k]));
      const long double y = L(Lagrange2(n, X[k]));
      // nextafter toward 0 and toward 4 gives the neighbours of f below and above, as long as f
      // lies between those two. One step either way is accepted, nothing more.
      ASSERT_TRUE(y == f || y == std::nextafter(f, 0.0L) || y == std::nextafter(f, 4.0L))
          << "n " << n << " node " << k << ": " << Hex(f) << " vs " << Hex(y);
    }
  }
}

TEST(Lagrange, KnownLastBitDifferencesOfDegreeFour) {
  const long double f = L(F(E(1.5L)));
  EXPECT_EQ(Hex(f), Hex(Lagrange1(4, E(1.5L))));
  // With the 64-bit significand of extended, 2^-67 is one unit in the last place for values from
  // 1/16 up to 1/8, and 2^-66 for values from 1/8 up to 1/4.
  EXPECT_EQ(Hex(f - std::ldexp(1.0L, -67)), Hex(Lagrange2(4, E(1.5L))));
  EXPECT_EQ(Hex(L(Lagrange1(4, E(0.25L))) - std::ldexp(1.0L, -66)), Hex(Lagrange2(4, E(0.25L))));
}

TEST(Lagrange, BothFormsArePositiveZeroAtZero) {
  for (const int n : {1, 2, 3, 10, 41, 500, 1000}) {
    EXPECT_EQ(Hex(0.0L), Hex(Lagrange1(n, E(0.0L)))) << n;
    EXPECT_EQ(Hex(0.0L), Hex(Lagrange2(n, E(0.0L)))) << n;
  }
}

TEST(Lagrange, DegreeOneIsTheStraightLineRoundedOnce) {
  const long double f2 = L(F(E(2.0L)));
  for (const long double x : {0.1L, 0.7L, 1.0L, 1.3333L, 1.9L, 2.0L}) {
    // The line through (0, 0) and (2, F(2)) is F(2)·x/2. Halving is exact, so the product is the
    // only rounding, and both forms must match it bit for bit.
    const long double line = Opaque(f2 * Opaque(x)) / 2.0L;
    EXPECT_EQ(Hex(line), Hex(Lagrange1(1, E(x)))) << static_cast<double>(x);
    EXPECT_EQ(Hex(line), Hex(Lagrange2(1, E(x)))) << static_cast<double>(x);
  }
}

TEST(Lagrange, HighestDegreeStaysFiniteBetweenNodes) {
  for (const long double x : {0.0011L, 0.9991L, 1.0009L, 1.9989L}) {
    EXPECT_TRUE(std::isfinite(L(Lagrange1(1000, E(x))))) << static_cast<double>(x);
    EXPECT_TRUE(std::isfinite(L(Lagrange2(1000, E(x))))) << static_cast<double>(x);
  }
}

// Every call lays the nodes of its own degree: what a call of another degree left before it, of
// more nodes or of fewer, changes nothing.
TEST(Lagrange, EachCallComputesOnTheGridOfItsOwnDegree) {
  const long double x = 0.3L;
  const TNodeArray three = Grid(3);
  const long double first1 = L(Lagrange1(3, E(x)));
  const long double first2 = L(Lagrange2(3, E(x)));
  for (const int before : {41, 1, 1000}) {
    SCOPED_TRACE(before);
    // Called only for what it may leave behind; the result is dropped.
    Lagrange1(before, E(0.7L));
    Lagrange2(before, E(0.7L));
    EXPECT_EQ(Hex(first1), Hex(Lagrange1(3, E(x))));
    EXPECT_EQ(Hex(first2), Hex(Lagrange2(3, E(x))));
    // The checks above ended on degree 3, so the other degree is run again to make form 1 follow
    // it directly.
    Lagrange2(before, E(0.7L));
    // At a node of degree 3 form 1 is exactly F there, which no other grid gives.
    EXPECT_EQ(Hex(F(three[1])), Hex(Lagrange1(3, three[1])));
  }
}

TEST(Lagrange, DegreeZeroFailsInTheRefillAndTheNextCallComputesNormally) {
  const long double before1 = L(Lagrange1(4, E(0.25L)));
  const long double before2 = L(Lagrange2(4, E(0.25L)));
  for (const auto form : {&Lagrange1, &Lagrange2}) {
    try {
      form(0, E(0.5L));
      FAIL() << "no error";
    } catch (const rtl::EZeroDivide& error) {
      EXPECT_EQ("Floating point division by zero", error.Message());
    }
    // Both forms are checked after either one has failed, since an error in one could also spoil
    // what the other uses.
    EXPECT_EQ(Hex(before1), Hex(Lagrange1(4, E(0.25L))));
    EXPECT_EQ(Hex(before2), Hex(Lagrange2(4, E(0.25L))));
  }
}

}  // namespace
