// A formula's value in each format against independent values: the test function written as a
// formula against the program's own F in every bit, integer powers against the products, constants
// and functions against hand-known bits and against MPFR at 300 bits rounded to the format, the
// faults of the checked and the flags of the plain arithmetics, and the certified balls.
#include <arb.h>
#include <flint/fmpq.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "core/Formula.h"
#include "core/FormulaBall.h"
#include "core/FormulaEval.h"
#include "core/Funct.h"
#include "core/NumberFormat.h"
#include "rtl/Exceptions.h"
#include "rtl/ExtendedBits.h"
#include "rtl/FpuFlags.h"
#include "rtl/IeeeArithmetic.h"
#include "tests/support/ExtendedHex.h"
#include "tests/support/FormatFlags.h"

namespace {

using core::Extended;
using core::Formula;

// What the compiler's own type is for each format: long double is the x87's in the tests.
template <class T>
using Native = std::conditional_t<std::is_same_v<T, Extended>, long double, T>;

// Takes a value of the compiler's own type into the format under test. Extended is built from the
// bits of a long double rather than by arithmetic; double and float are their own native types and
// pass through.
template <class T>
T Of(Native<T> value) {
  if constexpr (std::is_same_v<T, Extended>) {
    return rtl::ExtendedOf(rtl::BitsOf(value));
  } else {
    return value;
  }
}

// The number as the compiler's long double, exactly.
template <class T>
long double Long(T value) {
  if constexpr (std::is_same_v<T, Extended>) {
    return rtl::LongDoubleOf(rtl::BitsOf(value));
  } else {
    return value;
  }
}

// The number's bits as text. The tests compare these strings rather than the numbers, since with
// == a NaN would not match itself and −0 would match 0.
template <class T>
std::string Bits(T value) {
  return testing_support::Hex(core::NumberFormat<T>::Carrier(value));
}

// The value's bits or the error's kind, and for the plain arithmetic the fault flags after it.
template <class A, class Evaluate>
std::string Outcome(Evaluate evaluate) {
  using T = typename A::Number;
  // A gives only the number type here, which selects the flags to clear and read; the arithmetic
  // that runs is whatever the callable does. Callers must therefore name the same A in both
  // places.
  try {
    // Flags stay raised until cleared, so without this the outcome could show faults of an earlier
    // evaluation.
    testing_support::ClearFaultFlagsOf<T>();
    const T value = evaluate();
    return Bits(value) + " flags " + std::to_string(testing_support::RaisedFaultFlagsOf<T>());
  } catch (const rtl::Exception& error) {
    // A throwing evaluation is reduced to its class name, with no bits or flags, so two evaluators
    // agree on a fault if they throw the same class. Exceptions not derived from rtl::Exception
    // pass through and fail the test.
    return error.ClassName();
  }
}

// Points of [0, 2] and its edges in each format, subnormals included, and points outside.
template <class T>
std::vector<Native<T>> Points() {
  using N = Native<T>;
  using Limits = std::numeric_limits<N>;
  // The decimal literals are doubles converted to N: as long double, N(0.1) is the double nearest
  // 0.1 widened, not the nearest extended number. The limits and the neighbours of 2 are taken in
  // N itself and so differ from format to format.
  return {N(0),
          Limits::denorm_min(),
          3 * Limits::denorm_min(),
          Limits::min(),
          N(1e-30),
          N(1e-5),
          N(0.1),
          N(0.5),
          N(1),
          N(1.5),
          std::nextafter(N(2), N(0)),
          N(2),
          std::nextafter(N(2), N(3)),
          N(1e10),
          Limits::max(),
          Limits::infinity(),
          -N(0),
          -Limits::denorm_min(),
          N(-1),
          -Limits::infinity(),
          Limits::quiet_NaN()};
}

// An empty fixture that carries the format as TypeParam; each TYPED_TEST on it runs once for
// Extended, once for double and once for float.
template <class T>
class FormulaIn : public testing::Test {};
using Formats = testing::Types<Extended, double, float>;
TYPED_TEST_SUITE(FormulaIn, Formats);

TYPED_TEST(FormulaIn, TheTestFunctionTypedInIsFInEveryBit) {
  using T = TypeParam;
  using Plain = typename core::NumberFormat<T>::Plain;
  using Checked = typename core::NumberFormat<T>::Checked;
  // The order of the factors matters: x*10*x is rounded as (x*10)*x, and another grouping such as
  // 10*(x*x) could differ in the last bit from the F it is compared with.
  const Formula f = Formula::Parse("sqrt(x)*x/(sqrt(x*10*x+1)*(x*x+1))");
  for (const Native<T> point : Points<T>()) {
    const T x = Of<T>(point);
    SCOPED_TRACE(Bits(x));
    EXPECT_EQ(Outcome<Plain>([&] { return core::detail::EvaluateF<Plain>(x); }),
              Outcome<Plain>([&] { return core::EvaluateFormula<Plain>(f, x); }));
    EXPECT_EQ(Outcome<Checked>([&] { return core::detail::EvaluateF<Checked>(x); }),
              Outcome<Checked>([&] { return core::EvaluateFormula<Checked>(f, x); }));
  }
  // The loop shows only that the two evaluators agree. This pins the fault itself: at −1 the
  // square root of x is invalid, whatever F does.
  const T minusOne = Of<T>(Native<T>(-1));
  EXPECT_EQ("EInvalidOp",
            Outcome<Checked>([&] { return core::EvaluateFormula<Checked>(f, minusOne); }));
}

TYPED_TEST(FormulaIn, IntegerPowersAreProductsFromTheLeft) {
  using T = TypeParam;
  using A = typename core::NumberFormat<T>::Checked;
  // Each rounding step counts: x^3 must be (x*x)*x, and x^-2 one division 1/(x*x), not the product
  // of two rounded reciprocals. The points keep these results well inside the range of float, so
  // the checked steps have nothing to throw.
  const Formula cube = Formula::Parse("x^3");
  const Formula inverseSquare = Formula::Parse("x^-2");
  const Formula zeroth = Formula::Parse("x^0");
  for (const Native<T> point : {Native<T>(0.1), Native<T>(1.7), Native<T>(-3.3), Native<T>(1e-7)}) {
    const T x = Of<T>(point);
    SCOPED_TRACE(Bits(x));
    EXPECT_EQ(Bits(A::Mul(A::Mul(x, x), x)), Bits(core::EvaluateFormula<A>(cube, x)));
    EXPECT_EQ(Bits(A::Div(A::Of(1), A::Mul(x, x))),
              Bits(core::EvaluateFormula<A>(inverseSquare, x)));
    EXPECT_EQ(Bits(A::Of(1)), Bits(core::EvaluateFormula<A>(zeroth, x)));
  }
}

// Bits worked out by hand (the exact value rounded to 64, 53 and 24 bits).
struct KnownBits {
  const char* formula;
  // The sign and exponent word, then the 64-bit significand with its leading 1 stored. For 0.1 the
  // exponent is 0x3FFB − 0x3FFF = −4 and the significand 0xCCCC… is about 1.6, giving 1.6 · 2^−4.
  rtl::ExtendedBits extended;
  std::uint64_t binary64;
  std::uint32_t binary32;
};

// The rows are evaluated at x = 1, so exp(x) repeats the bits of e, and log(x+1) is the logarithm
// of 2. A column is rounded from the exact value: the significand of exp(−1) begins BC5AB1B1…,
// which goes up to BC5AB2 in 24 bits.
const KnownBits kKnownBits[] = {
    {"0.1", {0x3FFB, 0xCCCCCCCCCCCCCCCD}, 0x3FB999999999999A, 0x3DCCCCCD},
    {"pi", {0x4000, 0xC90FDAA22168C235}, 0x400921FB54442D18, 0x40490FDB},
    {"e", {0x4000, 0xADF85458A2BB4A9B}, 0x4005BF0A8B145769, 0x402DF854},
    {"exp(x)", {0x4000, 0xADF85458A2BB4A9B}, 0x4005BF0A8B145769, 0x402DF854},
    {"exp(-x)", {0x3FFD, 0xBC5AB1B16779BE35}, 0x3FD78B56362CEF38, 0x3EBC5AB2},
    {"sin(x)", {0x3FFE, 0xD76AA47848677021}, 0x3FEAED548F090CEE, 0x3F576AA4},
    {"log(x+1)", {0x3FFE, 0xB17217F7D1CF79AC}, 0x3FE62E42FEFA39EF, 0x3F317218},
};

TYPED_TEST(FormulaIn, ConstantsAndFunctionsAreTheNearestNumbers) {
  using T = TypeParam;
  for (const KnownBits& c : kKnownBits) {
    SCOPED_TRACE(c.formula);
    T expected;
    if constexpr (std::is_same_v<T, Extended>) {
      expected = rtl::ExtendedOf(c.extended);
    } else if constexpr (std::is_same_v<T, double>) {
      expected = std::bit_cast<double>(c.binary64);
    } else {
      expected = std::bit_cast<float>(c.binary32);
    }
    const T one = Of<T>(1);
    const Formula formula = Formula::Parse(c.formula);
    EXPECT_EQ(Bits(expected),
              Bits(core::EvaluateFormula<typename core::NumberFormat<T>::Plain>(formula, one)));
    EXPECT_EQ(Bits(expected),
              Bits(core::EvaluateFormula<typename core::NumberFormat<T>::Checked>(formula, one)));
  }
}

// MPFR at 300 bits, rounded once to the format by MPFR's own conversion: a path apart from the
// evaluator's.
template <class T>
T Reference(int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t), Native<T> x) {
  mpfr_t exact;
  mpfr_t argument;
  mpfr_init2(exact, 300);
  mpfr_init2(argument, 300);
  // Exact, because 300 bits hold any long double significand; f therefore sees the very number
  // that the formula is given.
  mpfr_set_ld(argument, static_cast<long double>(x), MPFR_RNDN);
  f(exact, argument, MPFR_RNDN);
  Native<T> rounded;
  if constexpr (std::is_same_v<T, float>) {
    rounded = mpfr_get_flt(exact, MPFR_RNDN);
  } else if constexpr (std::is_same_v<T, double>) {
    rounded = mpfr_get_d(exact, MPFR_RNDN);
  } else {
    rounded = mpfr_get_ld(exact, MPFR_RNDN);
  }
  mpfr_clear(exact);
  mpfr_clear(argument);
  return Of<T>(rounded);
}

// These two give powers the signature that Reference expects, to stand beside "x^2.0" and "x^x".
// For x^x at −2.5, a negative base with a fractional exponent, MPFR returns NaN, so the test
// expects EInvalidOp.
int Square(mpfr_ptr y, mpfr_srcptr x, mpfr_rnd_t rnd) { return mpfr_pow_ui(y, x, 2, rnd); }
int PowerOfItself(mpfr_ptr y, mpfr_srcptr x, mpfr_rnd_t rnd) { return mpfr_pow(y, x, x, rnd); }

TYPED_TEST(FormulaIn, FunctionsAreCorrectlyRoundedIncludingSubnormals) {
  using T = TypeParam;
  using A = typename core::NumberFormat<T>::Checked;
  struct Function {
    const char* formula;
    int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
  };
  const Function functions[] = {
      {"exp(x)", mpfr_exp},   {"log(x)", mpfr_log},   {"sin(x)", mpfr_sin},
      {"cos(x)", mpfr_cos},   {"tan(x)", mpfr_tan},   {"atan(x)", mpfr_atan},
      {"sinh(x)", mpfr_sinh}, {"cosh(x)", mpfr_cosh}, {"tanh(x)", mpfr_tanh},
      {"abs(x)", mpfr_abs},   {"x^x", PowerOfItself}, {"x^2.0", Square}};
  using N = Native<T>;
  // exp(−745), exp(−103) and exp(−11400) are subnormals of binary64, binary32 and extended.
  const N points[] = {N(0.3),  N(1.7),  N(-2.5),   N(10),  N(33.3),  N(1e-3), N(1e-30),
                      N(-745), N(-103), N(-11400), N(700), N(12000), N(1e22)};
  for (const Function& function : functions) {
    const Formula formula = Formula::Parse(function.formula);
    for (const N point : points) {
      const T x = Of<T>(point);
      // The formula gets x and MPFR gets point, so they can be compared only where both are the
      // same number. Written as a negated equality, the test would skip a NaN too.
      if (!(Long(x) == static_cast<long double>(point))) continue;
      SCOPED_TRACE(std::string(function.formula) + " at " + Bits(x));
      const T expected = Reference<T>(function.f, point);
      const std::string outcome = Outcome<A>([&] { return core::EvaluateFormula<A>(formula, x); });
      const long double e = Long(expected);
      if (std::isnan(e)) {
        EXPECT_EQ("EInvalidOp", outcome);
      } else if (std::isinf(e)) {
        // None of the points is zero, so an infinite reference means overflow and not a pole. A
        // zero added to the points would break this for log(x), whose fault there is EZeroDivide,
        // as in kFaults.
        EXPECT_EQ("EOverflow", outcome);
      } else {
        // Underflow is not counted as a fault: exp(−11400) rounds to zero in double and float, and
        // the checked evaluation must return that zero with no flag raised.
        EXPECT_EQ(Bits(expected) + " flags 0", outcome);
      }
    }
  }
}

struct FaultCase {
  const char* formula;
  double x;
  // The class the checked arithmetic throws, or null where it must return a value. Checked
  // evaluation stops at the first fault, so sin(1/x) at 0 names the division alone, while its
  // plain flags are 4 + 1 = 5.
  const char* error;
  // The plain arithmetic's flags: invalid 1, zero divide 4, overflow 8. Unchecked, sin(1/0) goes
  // on to the sine of an infinity, an invalid operation too.
  std::uint16_t flag;
};

// One table serves the three formats, so the overflows must exceed even the extended range: exp
// overflows there from about 11357, far below 1e5, and 1e30 to the power 1000 is 1e30000, against
// a largest number near 1e4932.
const FaultCase kFaults[] = {
    {"log(x)", 0, "EZeroDivide", 4},   {"log(x)", -0.0, "EZeroDivide", 4},
    {"log(x)", -1, "EInvalidOp", 1},   {"sqrt(x)", -1, "EInvalidOp", 1},
    {"1/x", 0, "EZeroDivide", 4},      {"x^-1", 0, "EZeroDivide", 4},
    {"x^(-0.5)", 0, "EZeroDivide", 4}, {"x^0.5", -1, "EInvalidOp", 1},
    {"exp(x)", 1e5, "EOverflow", 8},   {"sinh(x)", -1e5, "EOverflow", 8},
    {"cosh(x)", 1e5, "EOverflow", 8},  {"x^1000", 1e30, "EOverflow", 8},
    {"x*1e99999", 1, "EOverflow", 8},  {"sin(1/x)", 0, "EZeroDivide", 5},
    {"exp(x)", 1, nullptr, 0},         {"log(x)", 1e-30, nullptr, 0},
};

TYPED_TEST(FormulaIn, FaultsAreTheArithmeticsOwn) {
  using T = TypeParam;
  using Plain = typename core::NumberFormat<T>::Plain;
  using Checked = typename core::NumberFormat<T>::Checked;
  for (const FaultCase& c : kFaults) {
    SCOPED_TRACE(std::string(c.formula) + " at " + std::to_string(c.x));
    // Parsing stands outside Outcome, so 1e99999 has to parse without an error; its overflow is
    // expected from the evaluation.
    const Formula formula = Formula::Parse(c.formula);
    const T x = Of<T>(static_cast<Native<T>>(c.x));
    const std::string checked =
        Outcome<Checked>([&] { return core::EvaluateFormula<Checked>(formula, x); });
    testing_support::ClearFaultFlagsOf<T>();
    const T plain = core::EvaluateFormula<Plain>(formula, x);
    EXPECT_EQ(c.flag, testing_support::RaisedFaultFlagsOf<T>());
    // Among other abscissae in one batch: the same value and the same flags.
    const T xs[] = {Of<T>(1), x, Of<T>(1)};
    T batch[3];
    testing_support::ClearFaultFlagsOf<T>();
    // The flags are those of the whole batch. At the neighbours, x = 1, no formula of the table
    // raises a flag that its middle point does not, so the total must still equal c.flag.
    core::EvaluateFormulaAt<Plain>(formula, xs, 3, batch);
    EXPECT_EQ(c.flag, testing_support::RaisedFaultFlagsOf<T>());
    EXPECT_EQ(Bits(plain), Bits(batch[1]));
    // The expected name is compared with a std::string as text, which a null pointer would not
    // allow, so the cases without a fault go the other way and compare bits.
    if (c.error != nullptr) {
      EXPECT_EQ(c.error, checked);
      EXPECT_FALSE(std::isfinite(Long(plain)));
    } else {
      EXPECT_EQ(Bits(plain) + " flags 0", checked);
    }
  }
}

// Each thread rounds in its own format's exponent range: threads evaluating in different formats
// at once get the bits of one thread alone.
TEST(FormulaThreads, EvaluateInDifferentFormatsAtOnce) {
  // The exponent ranges matter here: at x = 3 the first factor is exp(−2700), an ordinary number
  // in extended but below the smallest subnormal of double and of float.
  const Formula formula = Formula::Parse("exp(-x*x*300)*sin(x)+tanh(x)^0.5");
  // The argument serves only to pass the format's type. The results for x = 0.01 to 3 are joined
  // in order into one string, so a single differing bit makes the sweeps unequal.
  const auto sweep = [&](auto zero) {
    using T = decltype(zero);
    using A = typename core::NumberFormat<T>::Plain;
    std::string bits;
    for (int i = 1; i <= 300; ++i) {
      bits += Bits(core::EvaluateFormula<A>(formula, Of<T>(static_cast<Native<T>>(i) / 100)));
    }
    return bits;
  };
  const std::string alone[] = {sweep(Extended{}), sweep(0.0), sweep(0.0F)};
  std::string together[3];
  {
    // Each thread writes its own element of together, so no lock is needed. The enclosing block
    // matters: the jthreads join as they are destroyed at its end, before the strings are read.
    std::jthread extended([&] { together[0] = sweep(Extended{}); });
    std::jthread binary64([&] { together[1] = sweep(0.0); });
    std::jthread binary32([&] { together[2] = sweep(0.0F); });
  }
  for (int i = 0; i < 3; ++i) EXPECT_EQ(alone[i], together[i]) << i;
}

// The ball at 200 bits of a formula at the exact rational x.
bool Ball(arb_t result, const char* text, slong numerator, ulong denominator) {
  arb_t x;
  arb_init(x);
  arb_set_si(x, numerator);
  // A quotient such as 1/3 has no finite binary form, so x becomes a ball that encloses it, and
  // the formula's ball must allow for that width. The caller initializes and clears result.
  arb_div_ui(x, x, denominator, 200);
  const bool finite = core::EvaluateFormulaBall(result, Formula::Parse(text), x, 200);
  arb_clear(x);
  return finite;
}

TEST(FormulaBall, ContainsTheExactValue) {
  arb_t value;
  arb_t exact;
  arb_init(value);
  arb_init(exact);
  // sin(π/3) = √3 / 2
  ASSERT_TRUE(Ball(value, "sin(pi*x)", 1, 3));
  // The square root is irrational, so the expected value is a ball as well, computed with 100 bits
  // more. Two balls enclosing the same number must overlap, which is what can be checked here.
  arb_sqrt_ui(exact, 3, 300);
  arb_mul_2exp_si(exact, exact, -1);
  EXPECT_TRUE(arb_overlaps(value, exact));
  EXPECT_LT(arf_cmpabs_2exp_si(arb_midref(exact), 1), 0);
  // Overlap alone would also hold for a uselessly wide ball. This bounds the radius below 2^−150,
  // leaving 50 of the 200 working bits for the error of the steps.
  EXPECT_LT(mag_cmp_2exp_si(arb_radref(value), -150), 0);
  // F(1) = 1 / (2√11)
  ASSERT_TRUE(Ball(value, "sqrt(x)*x/(sqrt(x*10*x+1)*(x*x+1))", 1, 1));
  arb_sqrt_ui(exact, 11, 300);
  arb_mul_2exp_si(exact, exact, 1);
  arb_inv(exact, exact, 300);
  EXPECT_TRUE(arb_overlaps(value, exact));
  // 0.1 is 1/10, not its binary neighbour; (1/3)^3 and (1/3)^-2 exactly.
  fmpq_t q;
  fmpq_init(q);
  ASSERT_TRUE(Ball(value, "0.1", 0, 1));
  // Against a rational the check can be containment itself: a ball of zero radius around a rounded
  // 0.1 would fail it.
  fmpq_set_si(q, 1, 10);
  EXPECT_TRUE(arb_contains_fmpq(value, q));
  ASSERT_TRUE(Ball(value, "x^3", 1, 3));
  fmpq_set_si(q, 1, 27);
  EXPECT_TRUE(arb_contains_fmpq(value, q));
  ASSERT_TRUE(Ball(value, "x^-2 - 2^x^2", 1, 3));
  // Powers group from the right: 2^x^2 at 1/3 is 2^(1/9), not (2^x)^2 = 2^(2/3). With x^-2 = 9 the
  // expected value is 9 − 2^(1/9), about 7.92.
  arb_set_ui(exact, 2);
  arb_root_ui(exact, exact, 9, 300);  // 2^(1/9)
  arb_neg(exact, exact);
  arb_add_ui(exact, exact, 9, 300);
  EXPECT_TRUE(arb_overlaps(value, exact));
  fmpq_clear(q);
  arb_clear(exact);
  arb_clear(value);
}

TEST(FormulaBall, FlagsPolesAndPointsOutsideTheDomain) {
  arb_t value;
  arb_init(value);
  EXPECT_FALSE(Ball(value, "1/(x-1)", 1, 1));
  EXPECT_FALSE(Ball(value, "log(x)", 0, 1));
  EXPECT_FALSE(Ball(value, "sqrt(x)", -1, 1));
  EXPECT_FALSE(Ball(value, "x^0.5", -1, 1));
  // Closeness to the pole is not enough to be flagged: the ball around 1/1000000 excludes zero, so
  // the logarithm, about −13.8, is finite.
  EXPECT_TRUE(Ball(value, "log(x)", 1, 1000000));
  arb_clear(value);
}

}  // namespace
