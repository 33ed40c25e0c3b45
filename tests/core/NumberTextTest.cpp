// The 17-digit text of doubles that the sampler's files and the window's readouts share.
#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <ostream>
#include <string>

#include "core/NumberText.h"

namespace {

// The name also becomes the test's suffix, so it must be unique and made of letters, digits or
// underscores.
struct NumberTextCase {
  const char* name;
  double value;
  const char* text;
};

// GoogleTest finds this by argument-dependent lookup; without it a failure would show the raw
// bytes of the struct.
void PrintTo(const NumberTextCase& c, std::ostream* os) { *os << c.name; }

class NumberText : public testing::TestWithParam<NumberTextCase> {};

// Within a buffer of exactly kLongestNumberText characters, the longest texts included.
TEST_P(NumberText, WritesSeventeenSignificantDigitsWithinTheLongestText) {
  const NumberTextCase& c = GetParam();
  // There is no room for a terminating zero, so the text is delimited by the returned end pointer
  // alone.
  char buffer[core::kLongestNumberText];
  char* const end = core::WriteNumberText(buffer, c.value);
  ASSERT_GT(end, buffer);
  // The end may equal one past the last character, when the text fills the buffer.
  ASSERT_LE(end, buffer + sizeof buffer);
  EXPECT_EQ(std::string(c.text), std::string(buffer, end));
}

// The cases sit on both sides of each change of notation. A decimal exponent of -4 is still
// written fixed and -5 is not; 1e16 is written out in full, while 1e17 turns exponential and loses
// its trailing zeros.
INSTANTIATE_TEST_SUITE_P(
    Doubles, NumberText,
    testing::Values(NumberTextCase{"SmallestNegativeNormal", -DBL_MIN, "-2.2250738585072014e-308"},
                    NumberTextCase{"MostNegative", -DBL_MAX, "-1.7976931348623157e+308"},
                    NumberTextCase{"SmallestDenormal", 0x1p-1074, "4.9406564584124654e-324"},
                    NumberTextCase{"FixedWithLeadingZeros", -1.2345678901234567e-4,
                                   "-0.00012345678901234567"},
                    NumberTextCase{"ExponentialBelowTheFixed", -1.2345678901234567e-5,
                                   "-1.2345678901234568e-05"},
                    NumberTextCase{"NotQuiteATenth", 0.1, "0.10000000000000001"},
                    NumberTextCase{"LargestFixed", 1e16, "10000000000000000"},
                    NumberTextCase{"SmallestExponential", 1e17, "1e+17"},
                    NumberTextCase{"MinusZero", -0.0, "-0"},
                    NumberTextCase{"Infinity", std::numeric_limits<double>::infinity(), "inf"},
                    NumberTextCase{"NaN", std::numeric_limits<double>::quiet_NaN(), "nan"}),
    [](const testing::TestParamInfo<NumberTextCase>& test) { return test.param.name; });

}  // namespace
