// The machine code of formulas (core/FormulaCode.h): which formulas and formats get it (so that
// the fast path is not lost unnoticed), its bits where the registers run out, the fault flags it
// raises (where the checked steps throw, and nowhere else), and the x87 register stack it leaves
// empty. Its bits over the table of formulas are checked in FormulaReferenceTest.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/Formula.h"
#include "core/FormulaCode.h"
#include "core/FormulaEval.h"
#include "core/NumberFormat.h"
#include "rtl/Exceptions.h"
#include "rtl/ExtendedBits.h"
#include "rtl/FpuFlags.h"
#include "rtl/IeeeArithmetic.h"
#include "tests/support/FormatBits.h"
#include "tests/support/FormatFlags.h"
#include "tests/support/FormulaReference.h"

namespace {

using core::Extended;
using testing_support::Bits;

// Whether the formula has code for T. Code is made on x86-64 only, and the software twin computes
// extended in software: no x87 code there.
template <class T>
bool HasCode(const core::Formula& formula) {
  const core::FormulaCode* code = formula.Code();
  return code != nullptr && code->Entries<T>().at != nullptr && code->Entries<T>().over != nullptr;
}

#if defined(__x86_64__)
constexpr bool kMachineCode = true;
#else
constexpr bool kMachineCode = false;
#endif
constexpr bool kX87 = kMachineCode && !LAB_SOFT_EXTENDED;

// (x+1)*((x+2)*(…*(x+levels))): each level keeps one value in a register while the next is
// computed, levels values at once, and x.
std::string Nested(int levels) {
  std::string text = "(x+" + std::to_string(levels) + ")";
  for (int level = levels - 1; level >= 1; --level)
    text = "(x+" + std::to_string(level) + ")*(" + text + ")";
  return text;
}

struct CodeCase {
  std::string text;
  bool extended, ieee;  // code for extended (on the x87), for double and single
};

TEST(FormulaCode, IsMadeForArithmeticOnlyAndWhileTheRegistersLast) {
  const std::vector<CodeCase> cases = {
      {"sqrt(x)*x/(sqrt(x*10*x+1)*(x*x+1))", true, true},
      {"1/(1+25*x^2)", true, true},
      {"-x^-3+x^0-x^1000+0.1", true, true},
      {"x", true, true},
      {"2.5", true, true},
      {Nested(7), true, true},    // seven values and x: the x87's eight registers
      {Nested(8), false, true},   // one more than the x87 holds
      {Nested(15), false, true},  // fifteen and x in xmm0
      {Nested(16), false, false},
      {"sin(pi*x)", false, false},
      {"x^0.5", false, false},
      {"abs(x)", false, false},
      {"1e4000*x", true, false},       // beyond the range of double and single only
      {"16777217*x+0.1", true, true},  // constants of double and of extended width
  };
  for (const CodeCase& c : cases) {
    SCOPED_TRACE(c.text);
    rtl::EstablishFpuEnvironment();
    const core::Formula formula = core::Formula::Parse(c.text);
    EXPECT_EQ(rtl::RaisedFpuFaults(), 0) << "making the code leaves no fault flag";
    EXPECT_EQ(HasCode<Extended>(formula), c.extended && kX87);
    EXPECT_EQ(HasCode<double>(formula), c.ieee && kMachineCode);
    EXPECT_EQ(HasCode<float>(formula), c.ieee && kMachineCode);
  }
}

// Ordinary points, zeros, and the largest number and the smallest denormal of T.
template <class T>
std::vector<T> Points() {
  std::vector<T> points;
  for (const double d : {0.0, -0.0, 0.5, 1.0, -1.0, 1.75, -3.25, 1e-30, 1e30}) {
    if constexpr (std::is_same_v<T, Extended>) {
      points.push_back(rtl::ExtendedOfDouble(d));
    } else {
      points.push_back(static_cast<T>(d));
    }
  }
  if constexpr (std::is_same_v<T, Extended>) {
    points.push_back(rtl::ExtendedOf({0x7FFE, 0xFFFFFFFFFFFFFFFF}));
    points.push_back(rtl::ExtendedOf({0x0000, 1}));
  } else {
    points.push_back(std::numeric_limits<T>::max());
    points.push_back(std::numeric_limits<T>::denorm_min());
  }
  return points;
}

template <class T>
class FormulaCodeIn : public testing::Test {};
using Formats = testing::Types<Extended, double, float>;
TYPED_TEST_SUITE(FormulaCodeIn, Formats);

// Around the registers' limit the formula is coded or interpreted; the bits are the reference's.
TYPED_TEST(FormulaCodeIn, GivesTheReferenceBitsOnEitherSideOfTheRegisterLimit) {
  using T = TypeParam;
  using A = typename core::NumberFormat<T>::Plain;
  rtl::EstablishFpuEnvironment();
  for (const int levels : {6, 7, 8, 15, 16}) {
    const std::string text = Nested(levels);
    SCOPED_TRACE(text);
    const core::Formula formula = core::Formula::Parse(text);
    const std::vector<T> x = Points<T>();
    std::vector<T> y(x.size());
    core::EvaluateFormulaAt<A>(formula, x.data(), static_cast<std::int64_t>(x.size()), y.data());
    for (std::size_t k = 0; k < x.size(); ++k) {
      SCOPED_TRACE("x = " + Bits(x[k]));
      const std::string expected = Bits(testing_support::ReferenceFormulaAt<T>(text, x[k]));
      EXPECT_EQ(Bits(core::FastFormulaAt<A>(formula, x[k])), expected);
      EXPECT_EQ(Bits(y[k]), expected);
    }
  }
  rtl::EstablishFpuEnvironment();
}

// Whether the checked steps throw at x.
template <class T>
bool CheckedThrows(const core::Formula& formula, T x) {
  try {
    static_cast<void>(core::EvaluateFormula<typename core::NumberFormat<T>::Checked>(formula, x));
    return false;
  } catch (const rtl::EMathError&) {
    return true;
  }
}

// The build trusts a sample whose plain steps raised no fault flag and redoes the others step by
// step: the code must raise one exactly where a checked step throws.
TYPED_TEST(FormulaCodeIn, RaisesAFaultFlagExactlyWhereTheCheckedStepsThrow) {
  using T = TypeParam;
  using A = typename core::NumberFormat<T>::Plain;
  rtl::EstablishFpuEnvironment();
  for (const std::string_view text :
       {"1/x", "sqrt(x)", "x*x*x", "(x-x)/(x-x)", "sqrt(x-1)^-1", "x^-2", "1e300*x*x", "-x/x^0",
        "x^1000", "x^-1000", "1/(1+25*x^2)", "sqrt(x)*x/(sqrt(x*10*x+1)*(x*x+1))"}) {
    SCOPED_TRACE(std::string(text));
    const core::Formula formula = core::Formula::Parse(text);
    for (const T x : Points<T>()) {
      const bool throws = CheckedThrows(formula, x);
      testing_support::ClearFaultFlagsOf<T>();
      static_cast<void>(core::FastFormulaAt<A>(formula, x));
      EXPECT_EQ(testing_support::RaisedFaultFlagsOf<T>() != 0, throws)
          << Bits(x) << " one at a time";
      testing_support::ClearFaultFlagsOf<T>();
      T y;
      core::EvaluateFormulaAt<A>(formula, &x, 1, &y);
      EXPECT_EQ(testing_support::RaisedFaultFlagsOf<T>() != 0, throws) << Bits(x) << " in a batch";
    }
  }
  rtl::EstablishFpuEnvironment();
}

#if !LAB_SOFT_EXTENDED
// The x87 tag word: 0xFFFF when every register is empty.
std::uint16_t X87Tags() {
  struct {
    std::uint32_t control, status, tags, rest[4];
  } environment;
  asm volatile("fnstenv %0" : "=m"(environment));
  asm volatile("fldcw %0" : : "m"(environment.control));  // fnstenv masks the exceptions
  return static_cast<std::uint16_t>(environment.tags);
}

TEST(FormulaCodeX87, LeavesTheRegisterStackEmpty) {
  rtl::EstablishFpuEnvironment();
  for (const std::string_view text :
       {"x", "2.5", "x^0", "x^-1", "x^20", "-x", "1.1-x/3", "sqrt(x)*x/(sqrt(x*10*x+1)*(x*x+1))",
        "(x+1)*((x+2)*(x+3))"}) {
    SCOPED_TRACE(std::string(text));
    const core::Formula formula = core::Formula::Parse(text);
    ASSERT_TRUE(HasCode<Extended>(formula));
    const std::vector<Extended> x = Points<Extended>();
    std::vector<Extended> y(x.size());
    const core::FormulaEntries<Extended>& code = formula.Code()->Entries<Extended>();
    code.over(x.data(), y.data(), static_cast<std::int64_t>(x.size()));
    EXPECT_EQ(X87Tags(), 0xFFFF) << "after the batch";
    code.over(x.data(), y.data(), 0);
    EXPECT_EQ(X87Tags(), 0xFFFF) << "after an empty batch";
    volatile Extended value = code.at(&x[2]);
    static_cast<void>(value);
    EXPECT_EQ(X87Tags(), 0xFFFF) << "after one value";
  }
  rtl::EstablishFpuEnvironment();
}
#endif

}  // namespace
