// Errors rounded to 53 bits with an exponent of their own: their text, which matches the doubles'
// where they are doubles and goes on with the true exponent beyond, their order by size and
// their log10.
#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "core/UnboundedDouble.h"

namespace {

using core::UnboundedDouble;

// The value is significand * 2^exponent, and the finite nonzero ones have a significand of
// magnitude from 0.5 up to 1, as frexp gives. So {0.5, -1074} is 2^-1075, half the smallest
// subnormal double.
struct TextCase {
  const char* name;
  UnboundedDouble value;
  const char* text;  // the exact value's 17 significant digits, to nearest
};

// Prints the case's name in place of its bytes, which include pointers that can change from run to
// run.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class UnboundedText : public testing::TestWithParam<TextCase> {};

// Within a buffer of exactly kLongestUnboundedText characters.
TEST_P(UnboundedText, WritesSeventeenDigitsWithTheExponentTheValueHas) {
  const TextCase& c = GetParam();
  char buffer[core::kLongestUnboundedText];
  char* const end = core::WriteNumberText(buffer, c.value);
  ASSERT_GT(end, buffer);
  // The buffer has no spare character, so the longest text may end exactly at its end.
  ASSERT_LE(end, buffer + sizeof buffer);
  EXPECT_EQ(std::string(c.text), std::string(buffer, end));
}

// The cases made with Of start from doubles; the braced ones give significand and exponent
// directly, as no double could hold most of them. The largest value below the normals is (1 -
// 2^-53) * 2^-1022 and needs 53 bits, one more than a subnormal has. An empty pair of braces is
// zero.
INSTANTIATE_TEST_SUITE_P(
    Values, UnboundedText,
    testing::Values(
        // Doubles, as std::to_chars writes them.
        TextCase{"NormalDouble", UnboundedDouble::Of(1.2345678901234567e-300),
                 "1.2345678901234568e-300"},
        TextCase{"SmallestNormal", UnboundedDouble::Of(DBL_MIN), "2.2250738585072014e-308"},
        TextCase{"LargestDouble", UnboundedDouble::Of(-DBL_MAX), "-1.7976931348623157e+308"},
        TextCase{"FixedNotation", UnboundedDouble::Of(-1.2345678901234567e-4),
                 "-0.00012345678901234567"},
        TextCase{"Zero", {}, "0"}, TextCase{"MinusZero", {-0.0, 0}, "-0"},
        TextCase{"Infinity", UnboundedDouble::Of(std::numeric_limits<double>::infinity()), "inf"},
        // Beneath the normal doubles, all 53 bits kept.
        TextCase{
            "LargestBelowTheNormals", {0x1.fffffffffffffp-1, -1022}, "2.2250738585072011e-308"},
        TextCase{"NearestTo3_4187654321098765em309",
                 {0x1.3aab6ca83c4a4p-1, -1024},
                 "3.4187654321098767e-309"},
        TextCase{"HalfTheSmallestSubnormal", {0.5, -1074}, "2.4703282292062327e-324"},
        TextCase{"NearestTo1em400", {0x1.2bfcfc0f923dfp-1, -1328}, "9.9999999999999993e-401"},
        TextCase{"TrailingZerosDropped", {0x1.2688b70e62b10p-1, -1029}, "1e-310"},
        TextCase{"FourDigitExponent", {0x1.4c2eb39c6b119p-1, -3321}, "1.2345e-1000"},
        TextCase{"FiveDigitExponent", {0.75, -39998}, "1.8936281257401811e-12041"},
        // Beyond the largest double.
        TextCase{"TwoToThe1024", {0.5, 1025}, "1.7976931348623159e+308"},
        TextCase{"NegativeHuge", {-0x1.1113cfbafe880p-1, 1331}, "-2.5000000000000002e+400"}),
    [](const testing::TestParamInfo<TextCase>& test) { return test.param.name; });

// The text of every normal double's frexp parts is std::to_chars' text of the double.
TEST(UnboundedDouble, NormalDoublesWriteAsToCharsDoes) {
  // Includes the two smallest normal doubles, the largest, and values around the changes of
  // notation: 1e16 is fixed, 1e17 and 5e-5 are exponential.
  for (const double v : {DBL_MIN, 0x1.0000000000001p-1022, 0.1, -1.0 / 3.0, 1e16, 1e17, 5e-5,
                         DBL_MAX, 0x1.fffffffffffffp1023 / 3}) {
    char expected[32];
    // General format with precision 17 sets the reference. to_chars writes no terminating zero, so
    // done.ptr marks the end of the expected text.
    const auto done =
        std::to_chars(expected, expected + sizeof expected, v, std::chars_format::general, 17);
    char buffer[core::kLongestUnboundedText];
    char* const end = core::WriteNumberText(buffer, UnboundedDouble::Of(v));
    EXPECT_EQ(std::string(expected, done.ptr), std::string(buffer, end));
  }
}

struct OrderCase {
  const char* name;
  UnboundedDouble a, b;
  bool smaller;  // |a| < |b|
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class UnboundedOrder : public testing::TestWithParam<OrderCase> {};

// The order is strict and ignores signs, so equal magnitudes give false whichever way round they
// are passed.
TEST_P(UnboundedOrder, ComparesMagnitudes) {
  const OrderCase& c = GetParam();
  EXPECT_EQ(c.smaller, core::SmallerInMagnitude(c.a, c.b));
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Exponents decide before significands: 0.99 * 2^-1100 is below 0.5 * 2^-1099, although 0.99 is
// the larger significand. Zero and infinity carry exponent 0 here, so exponents alone would put
// zero above 0.5 * 2^-5000 and infinity below 0.9 * 2^3000; both need handling of their own. A NaN
// on either side gives false.
INSTANTIATE_TEST_SUITE_P(
    Values, UnboundedOrder,
    testing::Values(OrderCase{"ZeroBelowTheTiniest", {}, {0.5, -5000}, true},
                    OrderCase{"TiniestAboveZero", {-0.5, -5000}, {}, false},
                    OrderCase{"ZeroNotBelowMinusZero", {}, {-0.0, 0}, false},
                    OrderCase{"SmallerExponentFirst", {0.99, -1100}, {-0.5, -1099}, true},
                    OrderCase{"LargerExponentNot", {-0.5, -1099}, {0.99, -1100}, false},
                    OrderCase{"SameExponentBySignificand", {-0.6, -2000}, {0.7, -2000}, true},
                    OrderCase{"EqualNot", {0.6, 7}, {-0.6, 7}, false},
                    OrderCase{"FiniteBelowInfinity", {0.9, 3000}, {-kInf, 0}, true},
                    OrderCase{"NaNNeverBelow", {}, {kNaN, 0}, false},
                    OrderCase{"NaNNeverAbove", {kNaN, 0}, {0.5, 1}, false}),
    [](const testing::TestParamInfo<OrderCase>& test) { return test.param.name; });

// log10 from significand and exponent, also far beneath the doubles.
TEST(UnboundedDouble, Log10OfTheMagnitude) {
  // The argument is negative, yet the result is the logarithm of its magnitude.
  EXPECT_DOUBLE_EQ(std::log10(3e-300), UnboundedDouble::Of(-3e-300).Log10());
  // 2^-1100 = 0.5 · 2^-1099: −1100 · log10(2).
  EXPECT_NEAR(-331.13299523037931, UnboundedDouble({0.5, -1099}).Log10(), 1e-11);
  // log10(0.75) - 39998 * log10(2) is about -0.125 - 12040.598. The tolerance is wider here
  // because the expected value has only nine decimals.
  EXPECT_NEAR(-12040.722705305, UnboundedDouble({0.75, -39998}).Log10(), 1e-6);
  // A zero gives minus infinity, as std::log10 does, and raises no error.
  EXPECT_EQ(-kInf, UnboundedDouble{}.Log10());
}

}  // namespace
