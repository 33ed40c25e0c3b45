// The interval's ends as typed: what is accepted, what the default is however it is written, and
// each refusal with its end and both renderings.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "core/Experiment.h"

namespace {

using core::Arithmetic;
using core::EIntervalError;
using core::Interval;
using core::IntervalErrorKind;

// A row pairs the two ends as typed with what Parse must make of them. left and right are the
// texts expected back, which may differ from a and b: " 0.0\t" must come back as "0.0", without
// the blanks around it, while "2e0" and "+1" keep their spelling.
struct AcceptedCase {
  const char* a;
  const char* b;
  Arithmetic arithmetic;
  const char* left;  // as kept
  const char* right;
  // Compared with ==, without a tolerance, so each must be the very double that LeftApprox() or
  // RightApprox() returns. HUGE_VAL stands for an end too large for a double.
  double leftApprox;
  double rightApprox;
  bool isDefault;
};

// GoogleTest prints a failing parameter through this operator; without it the report would show
// only the raw bytes of the struct, pointers included. It must stay in the namespace of
// AcceptedCase to be found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& os, const AcceptedCase& c) {
  return os << "[" << c.a << ", " << c.b << "]";
}

class IntervalAccepted : public testing::TestWithParam<AcceptedCase> {};

TEST_P(IntervalAccepted, KeepsTheEndsAsTypedAndKnowsTheDefault) {
  const AcceptedCase& c = GetParam();
  const Interval interval = Interval::Parse(c.a, c.b, c.arithmetic);
  EXPECT_EQ(c.left, interval.Left());
  EXPECT_EQ(c.right, interval.Right());
  // == takes -0.0 and 0.0 as equal, so for the row with "-0" the sign of the zero is not checked
  // here, only in the text above.
  EXPECT_EQ(c.leftApprox, interval.LeftApprox());
  EXPECT_EQ(c.rightApprox, interval.RightApprox());
  EXPECT_EQ(c.isDefault, interval.IsDefault());
  // The same flag is held against operator== with a default-constructed Interval, so IsDefault()
  // and equality cannot drift apart.
  EXPECT_EQ(c.isDefault, interval == Interval());
}

// The rows show what decides. "2.0000000000000000000001" has the approximation 2.0 yet is not the
// default, so the default is told by the decimal value and not by the double. 1e400 and 1e401 both
// approximate to infinity yet are accepted as increasing, so the order cannot be judged on the
// doubles either.
INSTANTIATE_TEST_SUITE_P(
    Ends, IntervalAccepted,
    testing::Values(
        AcceptedCase{"0", "2", Arithmetic::Extended, "0", "2", 0.0, 2.0, true},
        AcceptedCase{" 0.0\t", "2e0", Arithmetic::Double, "0.0", "2e0", 0.0, 2.0, true},
        AcceptedCase{"-0", "0.2e1", Arithmetic::Single, "-0", "0.2e1", -0.0, 2.0, true},
        AcceptedCase{"0", "2.0000000000000000000001", Arithmetic::Double, "0",
                     "2.0000000000000000000001", 0.0, 2.0, false},
        AcceptedCase{"-1", "+1", Arithmetic::Extended, "-1", "+1", -1.0, 1.0, false},
        AcceptedCase{"-.5", "1e3", Arithmetic::Single, "-.5", "1e3", -0.5, 1000.0, false},
        AcceptedCase{"1e300", "1e301", Arithmetic::Double, "1e300", "1e301", 1e300, 1e301, false},
        // Beyond double's range but within extended's.
        AcceptedCase{"1e400", "1e401", Arithmetic::Extended, "1e400", "1e401", HUGE_VAL, HUGE_VAL,
                     false}));

struct RefusedCase {
  const char* a;
  const char* b;
  Arithmetic arithmetic;
  IntervalErrorKind kind;
  // 'a' or 'b', the end the error must name. When the ends are not increasing, both are involved
  // and the rows expect 'a'.
  char end;
  const char* english;
  const char* russian;
};

std::ostream& operator<<(std::ostream& os, const RefusedCase& c) {
  return os << "[" << c.a << ", " << c.b << "]";
}

class IntervalRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(IntervalRefused, NamesTheEndAndWhy) {
  const RefusedCase& c = GetParam();
  // Caught by hand and not with EXPECT_THROW, because the fields of the error are checked too. An
  // exception of another type passes this handler and GoogleTest reports it as a failure.
  try {
    (void)Interval::Parse(c.a, c.b, c.arithmetic);
    FAIL() << "accepted";
  } catch (const EIntervalError& error) {
    EXPECT_EQ(c.kind, error.Kind());
    EXPECT_EQ(c.end, error.End());
    EXPECT_EQ(c.english, error.Message());
    // Message() and EnglishIntervalMessage() must give the same text; the Russian one is rendered
    // from the same error object.
    EXPECT_EQ(c.english, core::EnglishIntervalMessage(error));
    EXPECT_EQ(c.russian, core::RussianIntervalMessage(error));
  }
}

// The range rows lie just past each format's largest number: about 3.4e38 for single, 1.8e308 for
// double and 1.2e4932 for extended. In the last row singles next above 1 are 2^-23, about 1.2e-7,
// apart, so 1.00000001 rounds to 1 and the ends meet. "NaN" is expected under kInfinite, not
// kNotANumber.
INSTANTIATE_TEST_SUITE_P(
    Ends, IntervalRefused,
    testing::Values(
        RefusedCase{"x", "2", Arithmetic::Extended, IntervalErrorKind::kNotANumber, 'a',
                    "'x' is not a number: the interval's end a must be a decimal number",
                    "«x» — не число: конец интервала a должен быть десятичным числом"},
        RefusedCase{"0", "", Arithmetic::Extended, IntervalErrorKind::kNotANumber, 'b',
                    "'' is not a number: the interval's end b must be a decimal number",
                    "«» — не число: конец интервала b должен быть десятичным числом"},
        RefusedCase{"0", "1,5", Arithmetic::Double, IntervalErrorKind::kNotANumber, 'b',
                    "'1,5' is not a number: the interval's end b must be a decimal number",
                    "«1,5» — не число: конец интервала b должен быть десятичным числом"},
        RefusedCase{"1e", "2", Arithmetic::Double, IntervalErrorKind::kNotANumber, 'a',
                    "'1e' is not a number: the interval's end a must be a decimal number",
                    "«1e» — не число: конец интервала a должен быть десятичным числом"},
        RefusedCase{"-inf", "2", Arithmetic::Double, IntervalErrorKind::kInfinite, 'a',
                    "The interval's end a must be finite",
                    "Конец интервала a должен быть конечным числом"},
        RefusedCase{"0", "NaN", Arithmetic::Double, IntervalErrorKind::kInfinite, 'b',
                    "The interval's end b must be finite",
                    "Конец интервала b должен быть конечным числом"},
        RefusedCase{"0", "1e39", Arithmetic::Single, IntervalErrorKind::kOutOfRange, 'b',
                    "The interval's end b = 1e39 is beyond the format's range",
                    "Конец интервала b = 1e39 вне диапазона чисел формата"},
        RefusedCase{"-1e309", "0", Arithmetic::Double, IntervalErrorKind::kOutOfRange, 'a',
                    "The interval's end a = -1e309 is beyond the format's range",
                    "Конец интервала a = -1e309 вне диапазона чисел формата"},
        RefusedCase{"0", "1e5000", Arithmetic::Extended, IntervalErrorKind::kOutOfRange, 'b',
                    "The interval's end b = 1e5000 is beyond the format's range",
                    "Конец интервала b = 1e5000 вне диапазона чисел формата"},
        RefusedCase{"2", "1", Arithmetic::Extended, IntervalErrorKind::kNotIncreasing, 'a',
                    "The interval's end a must be less than b",
                    "Левый конец интервала a должен быть меньше правого b"},
        RefusedCase{"1", "1.0", Arithmetic::Double, IntervalErrorKind::kNotIncreasing, 'a',
                    "The interval's end a must be less than b",
                    "Левый конец интервала a должен быть меньше правого b"},
        // Distinct decimals, one single: no interval left in that format.
        RefusedCase{"1", "1.00000001", Arithmetic::Single, IntervalErrorKind::kNotIncreasing, 'a',
                    "The interval's end a must be less than b",
                    "Левый конец интервала a должен быть меньше правого b"}));

// Equality goes by the value of the ends: neither the spelling ("1" against "0.1e1") nor the
// arithmetic given to Parse counts.
TEST(IntervalParse, TheSameEndsWrittenApartAreOneInterval) {
  EXPECT_EQ(Interval::Parse("-1", "1", Arithmetic::Double),
            Interval::Parse("-1.000", "0.1e1", Arithmetic::Single));
  // The second end exceeds 1 by 1e-25, far less than the spacing of doubles there, about 2.2e-16.
  // Both would round to 1.0, so a comparison of rounded ends would wrongly find them equal.
  EXPECT_FALSE(Interval::Parse("-1", "1", Arithmetic::Double) ==
               Interval::Parse("-1", "1.0000000000000000000000001", Arithmetic::Double));
}

}  // namespace
