// The Chebyshev nodes against an independent computation of 1 − cos(jπ/N) at 300 bits with MPFR,
// rounded to the 64-bit significand by MPFR; and the barycentric weights against FLINT's exact
// binomials. Run on both arithmetics, the same expected bits hold the two to each other.
#include <flint/fmpz.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "core/BarycentricWeights.h"
#include "core/ChebyshevNodes.h"
#include "core/FlintMemory.h"
#include "core/InterpolationNodes.h"
#include "rtl/Exceptions.h"
#include "tests/support/CoreSeams.h"
#include "tests/support/TestSupport.h"

namespace {

using testing_support::E;
using testing_support::Extended;
using testing_support::Hex;

constexpr mpfr_prec_t kReferenceBits = 300;

// 1 − cos(jπ/n) at 300 bits, rounded to nearest at 64 bits: the x87's format, which long double
// holds exactly.
Extended ReferenceNode(int j, int n) {
  mpfr_t t;
  mpfr_init2(t, kReferenceBits);
  mpfr_const_pi(t, MPFR_RNDN);
  mpfr_mul_si(t, t, j, MPFR_RNDN);
  mpfr_div_si(t, t, n, MPFR_RNDN);
  mpfr_cos(t, t, MPFR_RNDN);
  mpfr_si_sub(t, 1, t, MPFR_RNDN);
  mpfr_prec_round(t, 64, MPFR_RNDN);
  const long double value = mpfr_get_ld(t, MPFR_RNDN);
  mpfr_clear(t);
  return E(value);
}

class ChebyshevNodes : public testing::TestWithParam<int> {};

TEST_P(ChebyshevNodes, AreTheNearestExtendedNumbers) {
  const int n = GetParam();
  core::TNodeArray nodes{};
  core::InitChebyshevNodes(nodes, n);
  for (int j = 0; j <= n; ++j) {
    ASSERT_EQ(Hex(ReferenceNode(j, n)), Hex(nodes[j])) << "j = " << j;
  }
}

TEST_P(ChebyshevNodes, EndAtZeroAndTwoWithOneInTheMiddle) {
  const int n = GetParam();
  core::TNodeArray nodes{};
  if (n < core::kMaxDegree) nodes[n + 1] = E(7.0L);
  core::InitChebyshevNodes(nodes, n);
  EXPECT_EQ(Hex(E(0.0L)), Hex(nodes[0]));
  EXPECT_EQ(Hex(E(2.0L)), Hex(nodes[n]));
  if (n % 2 == 0) {
    EXPECT_EQ(Hex(E(1.0L)), Hex(nodes[n / 2]));
  }
  // Increasing, and the elements above n are left alone.
  for (int j = 1; j <= n; ++j) EXPECT_LT(nodes[j - 1], nodes[j]) << "j = " << j;
  if (n < core::kMaxDegree) {
    EXPECT_EQ(Hex(E(7.0L)), Hex(nodes[n + 1]));
  }
}

// Odd and even degrees, the smallest and the largest; 3, 6 and 12 have nodes where the cosine is
// rational (±1/2), which no precision settles.
INSTANTIATE_TEST_SUITE_P(Degrees, ChebyshevNodes,
                         testing::Values(1, 2, 3, 6, 7, 12, 100, 999, 1000));

TEST(ChebyshevNodesRefuse, DegreesOutsideTheGridAsTheEquidistantGridDoes) {
  core::TNodeArray nodes{};
  EXPECT_THROW(core::InitChebyshevNodes(nodes, 0), rtl::EZeroDivide);
  EXPECT_THROW(core::InitChebyshevNodes(nodes, -1), rtl::EArgumentOutOfRangeException);
  EXPECT_THROW(core::InitChebyshevNodes(nodes, 1001), rtl::EArgumentOutOfRangeException);
  EXPECT_EQ(Hex(E(0.0L)), Hex(nodes[0]));
}

TEST(ChebyshevNodesOfOtherDegrees, DoNotLeakIntoTheNext) {
  // The exact values are kept for the last degree; asking for another must not return them.
  core::TNodeArray seven{};
  core::TNodeArray eight{};
  core::InitNodesOf(core::NodeFamily::Chebyshev, seven, 7);
  core::InitNodesOf(core::NodeFamily::Chebyshev, eight, 8);
  EXPECT_EQ(Hex(ReferenceNode(3, 8)), Hex(eight[3]));
  core::InitNodesOf(core::NodeFamily::Chebyshev, seven, 7);
  EXPECT_EQ(Hex(ReferenceNode(3, 7)), Hex(seven[3]));
}

class ChebyshevNodesWithoutMemory : public testing::Test {
protected:
  void TearDown() override { testing_support::FailFlintAllocations(0); }
};

TEST_F(ChebyshevNodesWithoutMemory, EndWithOutOfMemoryAndTheNextCallComputesThem) {
  core::TNodeArray nodes{};
  core::InitChebyshevNodes(nodes, 49);  // so that no nodes of degree 50 are kept from before
  testing_support::FailFlintAllocations(1);
  EXPECT_THROW(core::InitChebyshevNodes(nodes, 50), rtl::EOutOfMemory);
  testing_support::FailFlintAllocations(0);
  core::InitChebyshevNodes(nodes, 50);
  for (int j = 0; j <= 50; ++j) ASSERT_EQ(Hex(ReferenceNode(j, 50)), Hex(nodes[j])) << j;
}

// (−1)^j·C(n, j) rounded to nearest at 64 bits by FLINT and MPFR.
Extended ReferenceWeight(int n, int j) {
  fmpz_t binomial;
  fmpz_init(binomial);
  fmpz_bin_uiui(binomial, static_cast<ulong>(n), static_cast<ulong>(j));
  if (j % 2 != 0) fmpz_neg(binomial, binomial);
  mpz_t exact;
  mpz_init(exact);
  fmpz_get_mpz(exact, binomial);
  mpfr_t rounded;
  mpfr_init2(rounded, 64);
  mpfr_set_z(rounded, exact, MPFR_RNDN);
  const long double value = mpfr_get_ld(rounded, MPFR_RNDN);
  mpfr_clear(rounded);
  mpz_clear(exact);
  fmpz_clear(binomial);
  return E(value);
}

class EquidistantWeights : public testing::TestWithParam<int> {};

TEST_P(EquidistantWeights, AreTheNearestToTheSignedBinomials) {
  const int n = GetParam();
  core::TNodeArray w{};
  core::BarycentricWeights(core::NodeFamily::Equidistant, n, w);
  for (int j = 0; j <= n; ++j) ASSERT_EQ(Hex(ReferenceWeight(n, j)), Hex(w[j])) << "j = " << j;
}

// Up to 68 every binomial is exact; from 69 on some are rounded, at 1000 up to C(1000, 500).
INSTANTIATE_TEST_SUITE_P(Degrees, EquidistantWeights,
                         testing::Values(1, 2, 7, 68, 69, 100, 999, 1000));

struct ChebyshevWeightCase {
  int n;
  std::vector<long double> weights;
};

void PrintTo(const ChebyshevWeightCase& c, std::ostream* os) { *os << "N=" << c.n; }

class ChebyshevWeights : public testing::TestWithParam<ChebyshevWeightCase> {};

TEST_P(ChebyshevWeights, AlternateAndAreHalvedAtTheEnds) {
  const ChebyshevWeightCase& c = GetParam();
  core::TNodeArray w{};
  core::BarycentricWeights(core::NodeFamily::Chebyshev, c.n, w);
  for (int j = 0; j <= c.n; ++j) EXPECT_EQ(Hex(E(c.weights[j])), Hex(w[j])) << "j = " << j;
}

INSTANTIATE_TEST_SUITE_P(Degrees, ChebyshevWeights,
                         testing::Values(ChebyshevWeightCase{1, {0.5L, -0.5L}},
                                         ChebyshevWeightCase{2, {0.5L, -1.0L, 0.5L}},
                                         ChebyshevWeightCase{
                                             5, {0.5L, -1.0L, 1.0L, -1.0L, 1.0L, -0.5L}}));

}  // namespace
