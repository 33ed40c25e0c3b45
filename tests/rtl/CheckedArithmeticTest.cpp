/*
 * Runs the checked long double operations on a table of cases and holds them to exact bits or to
 * one exact fault. A case carries an operation, its operands and an outcome. Evaluate performs the
 * operation, and the parameterised test either compares the returned value or passes the case to
 * ExpectFault, which wants an exception of one precise kind with its message. The constants assume
 * the 80-bit extended format, with a 64-bit significand and normal exponents from -16382 to 16383.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <typeinfo>

#include "rtl/CheckedArithmetic.h"
#include "rtl/Exceptions.h"
#include "tests/support/ExtendedHex.h"

namespace {

constexpr long double kInf = std::numeric_limits<long double>::infinity();
// Quiet, because a signaling NaN operand would itself raise the invalid-operation fault, and the
// propagation cases expect no fault.
constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();
constexpr long double kMax = LDBL_MAX;
constexpr long double kMin = LDBL_MIN;         // 0x1p-16382L, the smallest normal number
// One unit in the last place of kMin: the significand reaches 63 places below its leading bit, and
// 16382 + 63 = 16445.
constexpr long double kTrueMin = 0x1p-16445L;  // the smallest denormal number
// The repeating digit a is cut after 16 hex digits, which are 64 bits. The part cut off is more
// than half a unit, so the last digit rounds up from a to b.
constexpr long double kTwoThirds = 0xa.aaaaaaaaaaaaaabp-4L;  // 2/3 rounded to 64 bits
// The significand is that of 2/3 and the exponent is one lower, since halving a normal number this
// size is exact.
constexpr long double kOneThird = 0xa.aaaaaaaaaaaaaabp-5L;
constexpr long double kSqrt2 = 0x1.6a09e667f3bcc908p+0L;

// Results are compared bit for bit, by the sign, exponent and significand in hex.
using testing_support::Hex;

// A new operation also needs a case in Evaluate; without one it would reach the final return 0
// there.
enum class Op { kAdd, kSub, kMul, kDiv, kSqrt, kToDouble };

enum class Outcome {
  kValue,       // no fault; the result equals `expected` bit for bit
  kNaNResult,   // no fault; the result is a NaN
  kInvalidOp,   // EInvalidOp
  kZeroDivide,  // EZeroDivide
  kOverflow,    // EOverflow
};

// One row of the table. The name becomes part of the GoogleTest test name, so it must be unique
// and made of letters, digits and underscores.
struct ArithmeticCase {
  const char* name;
  Op op;
  long double a;
  long double b;  // unused by kSqrt and kToDouble
  Outcome outcome;
  // Read for kValue rows alone, so the fault and NaN rows leave it out. The sign of a zero matters
  // here: 0 means plus zero, and minus zero must be written -0.0L.
  long double expected = 0;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as the raw bytes of the struct.
void PrintTo(const ArithmeticCase& c, std::ostream* os) { *os << c.name; }

// The operands pass through volatile objects so that no step is folded at compile time.
[[gnu::noinline]] long double Evaluate(const ArithmeticCase& c) {
  volatile long double a = c.a;
  volatile long double b = c.b;
  switch (c.op) {
    case Op::kAdd:
      return rtl::CheckedAdd(a, b);
    case Op::kSub:
      return rtl::CheckedSub(a, b);
    case Op::kMul:
      return rtl::CheckedMul(a, b);
    case Op::kDiv:
      return rtl::CheckedDiv(a, b);
    case Op::kSqrt:
      return rtl::CheckedSqrt(a);
    case Op::kToDouble:
      return rtl::CheckedToDouble(a);
  }
  // Reached just for a value outside the enumerators; it keeps a return on that path.
  return 0;
}

// Several rows sit on either side of a rounding tie. One unit in the last place of kMax is
// 2^16320, so adding 2^16318, a quarter unit, rounds back to kMax, while 2^16319, exactly half,
// ties to the even neighbour 2^16384 and overflows. DBL_MAX behaves alike with a unit of 2^971:
// adding 2^969 rounds down and 2^970 overflows. Near zero, 3 * kTrueMin / 2 is 1.5 units and goes
// to 2, the even count, while kTrueMin / 2 goes to 0.
const ArithmeticCase kCases[] = {
    // Correctly rounded results (to nearest, ties to even, 64-bit significand).
    {"Add_Exact", Op::kAdd, 2, 3, Outcome::kValue, 5},
    {"Add_TieToEvenDown", Op::kAdd, 1, 0x1p-64L, Outcome::kValue, 1},
    {"Add_AboveTieRoundsUp", Op::kAdd, 1, 0x1.8p-64L, Outcome::kValue, 1 + 0x1p-63L},
    {"Add_LargestBelowOverflow", Op::kAdd, kMax, 0x1p16318L, Outcome::kValue, kMax},
    {"Add_InfinityAndNumber", Op::kAdd, kInf, 1, Outcome::kValue, kInf},
    {"Add_InfinityAndInfinity", Op::kAdd, kInf, kInf, Outcome::kValue, kInf},
    {"Sub_TieToEvenUp", Op::kSub, 1, 0x1p-65L, Outcome::kValue, 1},
    {"Sub_EqualGivesPlusZero", Op::kSub, 1, 1, Outcome::kValue, 0.0L},
    {"Sub_MinusZeroMinusZero", Op::kSub, -0.0L, 0.0L, Outcome::kValue, -0.0L},
    {"Sub_DenormalResult", Op::kSub, kMin, kMin + kTrueMin, Outcome::kValue, -kTrueMin},
    {"Mul_Rounded", Op::kMul, 1 + 0x1p-63L, 1 + 0x1p-63L, Outcome::kValue, 1 + 0x1p-62L},
    {"Mul_UnderflowToZero", Op::kMul, kMin, kMin, Outcome::kValue, 0},
    {"Mul_UnderflowToDenormal", Op::kMul, kMin, 0.25L, Outcome::kValue, 0x1p-16384L},
    {"Mul_InfinityByNumber", Op::kMul, kInf, -2, Outcome::kValue, -kInf},
    {"Div_TwoThirds", Op::kDiv, 2, 3, Outcome::kValue, kTwoThirds},
    {"Div_OneThird", Op::kDiv, 1, 3, Outcome::kValue, kOneThird},
    {"Div_ByTinyNormal", Op::kDiv, 1, kMin, Outcome::kValue, 0x1p16382L},
    {"Div_DenormalTieToZero", Op::kDiv, kTrueMin, 2, Outcome::kValue, 0},
    {"Div_DenormalTieToEven", Op::kDiv, 3 * kTrueMin, 2, Outcome::kValue, 2 * kTrueMin},
    {"Div_InfinityByZero", Op::kDiv, kInf, 0, Outcome::kValue, kInf},
    {"Div_MinusInfinityByZero", Op::kDiv, -kInf, 0, Outcome::kValue, -kInf},
    {"Div_ByInfinity", Op::kDiv, 1, kInf, Outcome::kValue, 0},
    {"Sqrt_Two", Op::kSqrt, 2, 0, Outcome::kValue, kSqrt2},
    {"Sqrt_MinusZero", Op::kSqrt, -0.0L, 0, Outcome::kValue, -0.0L},
    {"Sqrt_Infinity", Op::kSqrt, kInf, 0, Outcome::kValue, kInf},
    {"ToDouble_Largest", Op::kToDouble, DBL_MAX, 0, Outcome::kValue, DBL_MAX},
    {"ToDouble_RoundsDownToLargest", Op::kToDouble, DBL_MAX + 0x1p969L, 0, Outcome::kValue,
     DBL_MAX},
    {"ToDouble_OneThird", Op::kToDouble, kOneThird, 0, Outcome::kValue, 0x1.5555555555555p-2},
    {"ToDouble_TieToEven", Op::kToDouble, 1 + 0x1p-53L, 0, Outcome::kValue, 1},
    {"ToDouble_UnderflowToZero", Op::kToDouble, 1e-400L, 0, Outcome::kValue, 0},
    {"ToDouble_UnderflowToMinusZero", Op::kToDouble, -1e-400L, 0, Outcome::kValue, -0.0L},
    {"ToDouble_Denormal", Op::kToDouble, 0x1p-1074L, 0, Outcome::kValue, 0x1p-1074L},
    {"ToDouble_Infinity", Op::kToDouble, -kInf, 0, Outcome::kValue, -kInf},

    // A quiet NaN operand propagates and hides every fault of the other operand.
    {"Add_NaN", Op::kAdd, kNaN, 1, Outcome::kNaNResult},
    {"Add_NaNAndInfinity", Op::kAdd, kInf, kNaN, Outcome::kNaNResult},
    {"Sub_NaN", Op::kSub, 1, kNaN, Outcome::kNaNResult},
    {"Mul_NaNByZero", Op::kMul, kNaN, 0, Outcome::kNaNResult},
    {"Div_NaNByZero", Op::kDiv, kNaN, 0, Outcome::kNaNResult},
    {"Div_ZeroByNaN", Op::kDiv, 0, kNaN, Outcome::kNaNResult},
    {"Sqrt_NaN", Op::kSqrt, kNaN, 0, Outcome::kNaNResult},
    {"ToDouble_NaN", Op::kToDouble, kNaN, 0, Outcome::kNaNResult},

    // Invalid operations.
    {"Add_InfinityMinusInfinity", Op::kAdd, kInf, -kInf, Outcome::kInvalidOp},
    {"Sub_InfinityMinusInfinity", Op::kSub, kInf, kInf, Outcome::kInvalidOp},
    {"Mul_InfinityByZero", Op::kMul, kInf, 0, Outcome::kInvalidOp},
    {"Mul_ZeroByMinusInfinity", Op::kMul, 0, -kInf, Outcome::kInvalidOp},
    {"Div_ZeroByZero", Op::kDiv, 0, 0, Outcome::kInvalidOp},
    {"Div_InfinityByInfinity", Op::kDiv, kInf, -kInf, Outcome::kInvalidOp},
    {"Sqrt_MinusOne", Op::kSqrt, -1, 0, Outcome::kInvalidOp},
    {"Sqrt_NegativeDenormal", Op::kSqrt, -kTrueMin, 0, Outcome::kInvalidOp},
    {"Sqrt_MinusInfinity", Op::kSqrt, -kInf, 0, Outcome::kInvalidOp},

    // Division of a finite non-zero number by zero.
    {"Div_OneByZero", Op::kDiv, 1, 0, Outcome::kZeroDivide},
    {"Div_MinusOneByZero", Op::kDiv, -1, 0, Outcome::kZeroDivide},
    {"Div_OneByMinusZero", Op::kDiv, 1, -0.0L, Outcome::kZeroDivide},
    {"Div_DenormalByZero", Op::kDiv, kTrueMin, 0, Outcome::kZeroDivide},
    {"Div_LargestByZero", Op::kDiv, kMax, 0, Outcome::kZeroDivide},

    // Finite results too large for the format.
    {"Add_LargestTwice", Op::kAdd, kMax, kMax, Outcome::kOverflow},
    {"Add_RoundsUpToOverflow", Op::kAdd, kMax, 0x1p16319L, Outcome::kOverflow},
    {"Sub_LargestMinusNegativeLargest", Op::kSub, kMax, -kMax, Outcome::kOverflow},
    {"Mul_LargestByTwo", Op::kMul, kMax, 2, Outcome::kOverflow},
    {"Mul_NegativeLargestByTwo", Op::kMul, -kMax, 2, Outcome::kOverflow},
    {"Mul_Huge", Op::kMul, 1e4000L, 1e4000L, Outcome::kOverflow},
    {"Div_HugeByTiny", Op::kDiv, 1e4000L, 1e-4000L, Outcome::kOverflow},
    {"Div_OneBySmallestDenormal", Op::kDiv, 1, kTrueMin, Outcome::kOverflow},
    {"Div_LargestByHalf", Op::kDiv, kMax, 0.5L, Outcome::kOverflow},
    {"ToDouble_TooLarge", Op::kToDouble, 1e309L, 0, Outcome::kOverflow},
    {"ToDouble_TooLargeNegative", Op::kToDouble, -1e309L, 0, Outcome::kOverflow},
    {"ToDouble_RoundsUpToOverflow", Op::kToDouble, DBL_MAX + 0x1p970L, 0, Outcome::kOverflow},
    {"ToDouble_LargestExtended", Op::kToDouble, kMax, 0, Outcome::kOverflow},
};

class CheckedArithmeticTest : public ::testing::TestWithParam<ArithmeticCase> {};

// Passes when evaluating the case throws exactly Kind with this message. An exception outside the
// rtl::Exception hierarchy is not caught here and goes on to GoogleTest.
template <class Kind>
void ExpectFault(const ArithmeticCase& c, const char* message) {
  try {
    const long double r = Evaluate(c);
    ADD_FAILURE() << "no fault; returned " << Hex(r);
  } catch (const Kind& e) {
    // The handler would also accept a class derived from Kind. Through the reference typeid gives
    // the type actually thrown, so a derived class fails here.
    EXPECT_EQ(typeid(e), typeid(Kind));
    EXPECT_EQ(e.Message(), message);
  } catch (const rtl::Exception& e) {
    // This handler has to come second: handlers are tried in order, and the base class placed
    // first would take the expected kind as well.
    ADD_FAILURE() << "wrong fault " << typeid(e).name() << ": " << e.Message();
  }
}

TEST_P(CheckedArithmeticTest, GivesRoundedResultOrFault) {
  const ArithmeticCase& c = GetParam();
  switch (c.outcome) {
    case Outcome::kValue:
      // Comparing the text tells -0 from +0, which == would treat as equal. A fault thrown here is
      // not caught, so the case fails.
      EXPECT_EQ(Hex(Evaluate(c)), Hex(c.expected));
      break;
    case Outcome::kNaNResult: {
      const long double r = Evaluate(c);
      // A NaN is unequal even to itself, and its sign and payload are left open, so the class of
      // the value is tested instead of its bits.
      EXPECT_TRUE(std::isnan(r)) << Hex(r);
      break;
    }
    case Outcome::kInvalidOp:
      ExpectFault<rtl::EInvalidOp>(c, "Invalid floating point operation");
      break;
    case Outcome::kZeroDivide:
      ExpectFault<rtl::EZeroDivide>(c, "Floating point division by zero");
      break;
    case Outcome::kOverflow:
      ExpectFault<rtl::EOverflow>(c, "Floating point overflow");
      break;
  }
}

// Turns each row into a test of its own, so one failing case does not stop the others.
INSTANTIATE_TEST_SUITE_P(Cases, CheckedArithmeticTest, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
