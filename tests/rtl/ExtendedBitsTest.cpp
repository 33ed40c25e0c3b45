/*
 * Checks that a long double put together from a sign, a 64-bit significand and a power of two
 * equals the same value reached by arithmetic, and that its stored significand is normalised.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>

#include "rtl/ExtendedBits.h"

namespace {

// The significand need not have its top bit set, but it must not be zero, which has no normalised
// form. Significand 1 with exponent 0 and 2^63 with exponent -63 both stand for 1; the first has
// to move up 63 places.
struct ScaledCase {
  const char* name;
  bool negative;
  std::uint64_t significand;
  int ulpExponent;
};

void PrintTo(const ScaledCase& c, std::ostream* os) { *os << c.name; }

class NormalExtendedOfTest : public testing::TestWithParam<ScaledCase> {};

// ±significand · 2^ulpExponent, as the x87 computes it exactly.
TEST_P(NormalExtendedOfTest, IsTheScaledSignificandAndReadsBackToIt) {
  const ScaledCase& c = GetParam();
  // Exact at each step: a 64-bit integer fits the significand, and ldexp changes just the exponent
  // while the result stays normal.
  const long double expected = (c.negative ? -1.0L : 1.0L) *
                               std::ldexp(static_cast<long double>(c.significand), c.ulpExponent);
  const long double made = rtl::NormalExtendedOf(c.negative, c.significand, c.ulpExponent);
  EXPECT_EQ(made, expected);
  // Normalised: the explicit integer bit is set, as the x87 wants it in a normal number.
  EXPECT_NE(rtl::BitsOf(made).significand >> 63, 0U);
}

INSTANTIATE_TEST_SUITE_P(
    Values, NormalExtendedOfTest,
    testing::Values(ScaledCase{"one", false, 1, 0}, ScaledCase{"minus_one_half", true, 3, -1},
                    ScaledCase{"top_bit_already_set", false, std::uint64_t{1} << 63, -63},
                    ScaledCase{"all_64_bits", false, ~std::uint64_t{0}, 0},
                    ScaledCase{"smallest_normal", false, 1, -16382},
                    ScaledCase{"largest_binade", true, 5, 16380},
                    ScaledCase{"binomial_sized", false, 0xC0FFEE123456789BU, 930}),
    [](const testing::TestParamInfo<ScaledCase>& test) { return std::string(test.param.name); });

}  // namespace
