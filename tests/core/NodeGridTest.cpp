/*
 * Checks the grid InitNodes stores in elements 0 to n of an array: multiples of the step 2 / n,
 * from exactly 0 to exactly 2. Values are compared through Hex so that a difference in the last
 * bit counts. Small degrees are checked against written-out nodes, single large ones against known
 * roundings, and every degree up to core::kMaxDegree for order and end points. The tests of
 * refused degrees fill the array with a sentinel first, to show that a failing call stored
 * nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/Init1.h"
#include "core/Sampling.h"
#include "rtl/Exceptions.h"
#include "tests/support/TestSupport.h"

namespace {

using core::InitNodes;
using core::TNodeArray;
using testing_support::E;
using testing_support::Extended;
using testing_support::Hex;
using testing_support::L;
using testing_support::Opaque;

// Lies outside [0, 2], so no node can equal it and an element that still holds it was not
// overwritten.
const Extended kSentinel = E(-7.25L);

TNodeArray Filled(Extended value) {
  TNodeArray a;
  a.fill(value);
  return a;
}

TEST(InitNodes, SmallGridsAreExact) {
  struct Case {
    int n;
    std::vector<long double> nodes;
  };
  const long double third = Opaque(2.0L) / Opaque(3.0L);
  const std::vector<Case> cases = {
      {1, {0.0L, 2.0L}},
      {2, {0.0L, 1.0L, 2.0L}},
      {3, {0.0L, third, Opaque(2.0L) * third, 2.0L}},
      {4, {0.0L, 0.5L, 1.0L, 1.5L, 2.0L}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    TNodeArray a = Filled(kSentinel);
    InitNodes(a, c.n);
    for (int i = 0; i <= c.n; ++i) EXPECT_EQ(Hex(c.nodes[i]), Hex(a[i])) << "node " << i;
    // For n = 4 the nodes are elements 0 to 4, and a[5] must still be -7.25.
    EXPECT_EQ(Hex(kSentinel), Hex(a[c.n + 1])) << "element above n was written";
  }
}

TEST(InitNodes, LastNodeIsExactlyTwoWhereTheProductIsNot) {
  TNodeArray a{};
  InitNodes(a, 41);
  const long double h = Opaque(2.0L) / Opaque(41.0L);
  // Long doubles just below 2 are 2^-63 apart, so 41 * h is the neighbour below 2. A last node
  // computed as that product would fail the check of a[41].
  EXPECT_EQ(Hex(2.0L - std::ldexp(1.0L, -63)), Hex(Opaque(41.0L) * h));
  EXPECT_EQ(Hex(40.0L * h), Hex(a[40]));
  EXPECT_EQ(Hex(2.0L), Hex(a[41]));
}

TEST(InitNodes, MiddleNodeOfTheFinestGridIsNotOne) {
  TNodeArray a{};
  InitNodes(a, 1000);
  // Only the last node is set apart from rounding: 500 * (2 / 1000) stays one unit below 1.
  EXPECT_EQ(Hex(1.0L - std::ldexp(1.0L, -64)), Hex(a[500]));
  EXPECT_EQ(Hex(2.0L), Hex(a[1000]));
}

TEST(InitNodes, EveryGridIsStrictlyIncreasingFromZeroToTwo) {
  for (int n = 1; n <= core::kMaxDegree; ++n) {
    TNodeArray a{};
    InitNodes(a, n);
    ASSERT_EQ(Hex(0.0L), Hex(a[0])) << n;
    ASSERT_EQ(Hex(2.0L), Hex(a[n])) << n;
    for (int i = 1; i <= n; ++i) ASSERT_LT(a[i - 1], a[i]) << "n " << n << " node " << i;
  }
}

// Node 1 is the step 2 / n itself (1 * h + 0 is exact), and the other nodes are its multiples;
// on the grids where n times that step misses 2, the last node is 2 all the same. Which grids
// those are is read off the nodes InitNodes produced.
TEST(InitNodes, TheLastNodeIsTwoWhereTheStepTimesTheDegreeMissesIt) {
  std::vector<int> productMissesTwo;
  for (int n = 1; n <= core::kMaxDegree; ++n) {
    TNodeArray a{};
    InitNodes(a, n);
    const long double step = L(a[1]);
    ASSERT_EQ(Hex(Opaque(2.0L) / Opaque(static_cast<long double>(n))), Hex(step)) << n;
    const long double product = Opaque(static_cast<long double>(n)) * step;
    if (product != L(a[n])) {
      productMissesTwo.push_back(n);
      // One unit of the last place off, on either side of 2.
      ASSERT_TRUE(product == std::nextafter(2.0L, 0.0L) || product == std::nextafter(2.0L, 4.0L))
          << n << ": " << Hex(product);
    }
  }
  EXPECT_EQ(139u, productMissesTwo.size());
  // An ASSERT, since begin() + 5 below would run past the end of a shorter vector.
  ASSERT_GE(productMissesTwo.size(), 5u);
  EXPECT_EQ((std::vector<int>{41, 45, 55, 61, 82}),
            std::vector<int>(productMissesTwo.begin(), productMissesTwo.begin() + 5));
}

TEST(InitNodes, ZeroIntervalsFailBeforeAnyStore) {
  TNodeArray a = Filled(kSentinel);
  try {
    InitNodes(a, 0);
    FAIL() << "no error";
  } catch (const rtl::EZeroDivide& error) {
    EXPECT_EQ("Floating point division by zero", error.Message());
  }
  for (const Extended v : a) ASSERT_EQ(Hex(kSentinel), Hex(v));
}

TEST(InitNodes, DegreesOutsideTheArrayAreRefusedBeforeAnyStore) {
  // Degree 1000 is accepted above, so 1001 is the first one too large; with 2147483647, computing
  // n + 1 in int before the check would overflow.
  for (const int n : {-1, -1000, 1001, 2147483647}) {
    SCOPED_TRACE(n);
    TNodeArray a = Filled(kSentinel);
    EXPECT_THROW(InitNodes(a, n), rtl::EArgumentOutOfRangeException);
    for (const Extended v : a) ASSERT_EQ(Hex(kSentinel), Hex(v));
  }
}

TEST(InitNodes, NodesAndMainNodesAgreeBitForBit) {
  for (const int n : {1, 7, 41, 999, 1000}) {
    SCOPED_TRACE(n);
    TNodeArray Nodes = Filled(kSentinel);
    InitNodes(Nodes, n);
    // Zeros here against the sentinel in Nodes: an element that neither call stored would differ.
    TNodeArray MainNodes{};
    core::PrepareSampling(MainNodes, n, 3);
    for (int i = 0; i <= n; ++i) ASSERT_EQ(Hex(Nodes[i]), Hex(MainNodes[i])) << i;
  }
}

}  // namespace
