// The exact reference's last resort: where the ball of a form error still straddles zero at the
// highest precision, the error is settled by P in exact rationals. Two kinds of samples get
// there: a form whose value is P(x) exactly (no ball of finite radius shows an error to be 0), and
// an extrapolation whose Lagrange terms cancel far more bits than the highest precision holds.
// The data are chosen so that P is known in closed form (a constant, a line), and with it every
// expected error, bit for bit.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <utility>
#include <vector>

#include "core/ExactReference.h"
#include "core/Init1.h"
#include "core/UnboundedDouble.h"
#include "rtl/FpuFlags.h"
#include "tests/support/TestSupport.h"

namespace {

using core::ExactReference;
using core::SampleErrors;
using core::TNodeArray;
using core::UnboundedDouble;
using testing_support::Bits;
using testing_support::E;

struct FallbackCase {
  const char* name;
  int n;
  std::vector<long double> nodes;   // X[0..n]; empty for InitNodes' grid
  std::vector<long double> values;  // P(X[i]); a single one for every node
  long double x;
  std::array<long double, 3> forms;         // L1, L2, L3 at x
  std::array<UnboundedDouble, 3> expected;  // L − P at x, rounded once to 53 bits
};

void PrintTo(const FallbackCase& c, std::ostream* os) { *os << c.name; }

std::pair<std::uint64_t, std::int64_t> Parts(const UnboundedDouble& value) {
  return {Bits(value.significand), value.exponent};
}

// One unit in the last place of 0.3, an extended number of [0.25, 0.5): 2^-65.
const long double kThreeTenths = 0.3L;
const long double kThreeTenthsAndAnUlp = kThreeTenths + std::ldexp(1.0L, -65);

// Nodes 0 and h = 2^-16000 with values 1 and 1 + 2^-63: P(x) = 1 + 2^-63 · x / h, so that
// P(2) = 1 + 2^15938, while each of its two Lagrange terms is about 2^16001: at x = 2 they cancel
// some 16000 bits, more than the last precision of a reference of degree 1 holds (6176).
const long double kH = std::ldexp(1.0L, -16000);
const long double kTop = std::ldexp(1.0L, 15938);

class ExactFallback : public testing::TestWithParam<FallbackCase> {};

TEST_P(ExactFallback, GivesTheFormErrorsOfTheKnownInterpolant) {
  rtl::EstablishFpuEnvironment();
  const FallbackCase& c = GetParam();
  TNodeArray nodes{}, values{};
  if (c.nodes.empty()) core::InitNodes(nodes, c.n);
  for (int i = 0; i <= c.n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (!c.nodes.empty()) nodes[k] = E(c.nodes[k]);
    values[k] = E(c.values[c.values.size() == 1 ? 0 : k]);
  }
  const ExactReference reference(c.n, core::NodeFamily::Equidistant, nodes, &values);
  const SampleErrors errors = reference.Errors(E(c.x), E(c.forms[0]), E(c.forms[1]), E(c.forms[2]));
  const std::array<UnboundedDouble, 3> actual{errors.form1, errors.form2, errors.form3};
  for (std::size_t f = 0; f < 3; ++f) {
    EXPECT_EQ(Parts(c.expected[f]), Parts(actual[f]))
        << "form " << f + 1 << ": expected " << c.expected[f].significand << "*2^"
        << c.expected[f].exponent << ", got " << actual[f].significand << "*2^"
        << actual[f].exponent;
  }
  // Without the third form, the first two are the same.
  const SampleErrors two = reference.Errors(E(c.x), E(c.forms[0]), E(c.forms[1]));
  EXPECT_EQ(Parts(c.expected[0]), Parts(two.form1));
  EXPECT_EQ(Parts(c.expected[1]), Parts(two.form2));
}

INSTANTIATE_TEST_SUITE_P(
    ExactReference, ExactFallback,
    testing::Values(
        // P is the constant 0.3 (as an extended number): forms that give it have no error at all.
        FallbackCase{"ConstantDataBetweenTheNodes",
                     10,
                     {},
                     {kThreeTenths},
                     0.33L,
                     {kThreeTenths, kThreeTenths, kThreeTenthsAndAnUlp},
                     {UnboundedDouble{}, UnboundedDouble{}, UnboundedDouble::Of(0x1p-65)}},
        // L1 = 2^15938: −1. L2 = 1: −2^15938. L3 = 2^15938 + 2^15875, one unit in the last place
        // above L1: 2^15875 − 1, which rounds to 2^15875.
        FallbackCase{"LinearDataFarBeyondTheNodes",
                     1,
                     {0.0L, kH},
                     {1.0L, 1.0L + std::ldexp(1.0L, -63)},
                     2.0L,
                     {kTop, 1.0L, kTop + std::ldexp(1.0L, 15875)},
                     {UnboundedDouble::Of(-1.0), UnboundedDouble{-0.5, 15939},
                      UnboundedDouble{0.5, 15876}}}),
    [](const testing::TestParamInfo<FallbackCase>& test) { return test.param.name; });

}  // namespace
