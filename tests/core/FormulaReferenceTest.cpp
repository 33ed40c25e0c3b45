// Formulas evaluated by the core against the second implementation of their rounding rules in
// tests/support/FormulaReference.h, bit for bit: a table of formulas (the presets, powers,
// functions, constants) × formats × points from subnormals to the edge of overflow, each point
// one at a time (interpreted or through the formula's code, as the fast sampling calls it) and
// all of them in one batch; and a few values whose bits are written out.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "core/Formula.h"
#include "core/FormulaEval.h"
#include "core/NumberFormat.h"
#include "rtl/ExtendedBits.h"
#include "rtl/FpuFlags.h"
#include "tests/support/ExtendedHex.h"
#include "tests/support/FormatBits.h"
#include "tests/support/FormulaReference.h"

namespace {

using core::Extended;
using testing_support::Bits;
using testing_support::ReferenceFormulaAt;

// A normal double as the extended number equal to it.
Extended ExtendedOfDouble(double d) {
  if (d == 0) return rtl::ExtendedOf({static_cast<std::uint16_t>(std::signbit(d) ? 0x8000 : 0), 0});
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(d), &exponent);  // in [1/2, 1)
  const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
  const auto biased = static_cast<std::uint16_t>(exponent - 1 + 16383);
  return rtl::ExtendedOf({static_cast<std::uint16_t>((d < 0 ? 0x8000 : 0) | biased), significand});
}

template <class T>
T Of(double d) {
  if constexpr (std::is_same_v<T, Extended>) {
    return ExtendedOfDouble(d);
  } else {
    return static_cast<T>(d);
  }
}

// Points in T: ordinary ones in and around the intervals of the presets, and the ends of the
// format: subnormals, the smallest normal, near the square root of the largest (where x·x
// overflows), the largest.
template <class T>
std::vector<T> PointsIn() {
  std::vector<T> points;
  for (const double d : {0.0, -0.0, 1e-3, 0.1, 0.2, 0.5, 0.7071, 1.0, 1.5, 1.9999, 2.0, -0.3, -1.0,
                         3.25, 10.0, 77.5}) {
    points.push_back(Of<T>(d));
  }
  if constexpr (std::is_same_v<T, Extended>) {
    for (const rtl::ExtendedBits bits : std::initializer_list<rtl::ExtendedBits>{
             {0x0000, 1},                       // the smallest denormal
             {0x0000, 0x0000123456789ABC},      // a denormal
             {0x0001, std::uint64_t{1} << 63},  // the smallest normal
             {0x1F00, 0xB504F333F9DE6484},      // x·x subnormal
             {0x5FFE, 0xFFFFFFFFFFFFFFFF},      // x·x just below the largest
             {0x5FFF, std::uint64_t{1} << 63},  // x·x just beyond
             {0x7FFE, 0xFFFFFFFFFFFFFFFF},      // the largest
             {0xFFFE, 0xFFFFFFFFFFFFFFFF},      // its negative
         }) {
      points.push_back(rtl::ExtendedOf(bits));
    }
  } else {
    using Limits = std::numeric_limits<T>;
    const int half = Limits::max_exponent / 2;
    for (const T x : {Limits::denorm_min(), T(Limits::denorm_min() * 12345), Limits::min(),
                      std::ldexp(T(1.25), Limits::min_exponent / 2 - 3),
                      std::nextafter(std::ldexp(T(1), half), T(0)), std::ldexp(T(1), half),
                      Limits::max(), -Limits::max()}) {
      points.push_back(x);
    }
  }
  return points;
}

constexpr std::string_view kFormulas[] = {
    // the presets, the exercise's F as typed
    "sqrt(x)*x/(sqrt(x*10*x+1)*(x*x+1))",
    "1/(1+25*x^2)",
    "abs(x)",
    "exp(x)",
    "sin(pi*x)",
    // powers: integer literals are products, the others correctly rounded
    "x^3",
    "x^-2",
    "x^(-3)",
    "x^0",
    "2^3^2",
    "-x^2",
    "x^0.5",
    "x^1001",
    "(x+1)^7/(x-1)^4",
    "e^x",
    "2^-x",
    // functions, nested
    "log(cosh(x)+sqrt(abs(x)))",
    "atan(tan(x/3))-tanh(sinh(x))",
    "cos(exp(-x*x))*e",
    "log(x)",
    // constants
    "0.1*x+1e-3",
    "x/3-2.5E+2*x",
    ".5*x-1.",
    "pi*x*x-e",
    "x*1e-300*1e-300",
    "1e4000*x",
    // operands an x, a constant or a value computed before; square roots of sums and products
    "x",
    "2.5",
    "1e4000",
    "sqrt(2)*x-x^1",
    "sqrt(sqrt(x*x+1))^2",
    "(x/3)^1*sqrt(-x)-sqrt(x-3)",
    "-sqrt(1/x)+sqrt(x^2)/(x-x)",
    "abs(-(x*x))^-1",
    // an x or a constant (of single, double or extended width) on the left of a computed value
    "1.5-x*x",
    "16777217-x/x^3",
    "0.1-x*x",
    "x-x*x-x/(x*x+1)",
    "3/(x*x)+0.1/(x-2)+16777217/x^2",
};

template <class T>
void ExpectReferenceBits(std::string_view text) {
  using A = typename core::NumberFormat<T>::Plain;
  rtl::EstablishFpuEnvironment();
  const core::Formula formula = core::Formula::Parse(text);
  const std::vector<T> points = PointsIn<T>();
  std::vector<T> batch(points.size());
  core::EvaluateFormulaAt<A>(formula, points.data(), static_cast<std::int64_t>(points.size()),
                             batch.data());
  for (std::size_t k = 0; k < points.size(); ++k) {
    SCOPED_TRACE("x = " + Bits(points[k]));
    const std::string expected = Bits(ReferenceFormulaAt<T>(text, points[k]));
    EXPECT_EQ(Bits(core::EvaluateFormula<A>(formula, points[k])), expected);
    EXPECT_EQ(Bits(core::FastFormulaAt<A>(formula, points[k])), expected);
    EXPECT_EQ(Bits(batch[k]), expected);
  }
  rtl::EstablishFpuEnvironment();  // leaves no flag behind
}

class FormulaAgainstReference : public testing::TestWithParam<std::tuple<std::string_view, int>> {};

TEST_P(FormulaAgainstReference, GivesTheSameBitsAtEveryPoint) {
  const auto [text, format] = GetParam();
  SCOPED_TRACE(std::string(text));
  switch (format) {
    case 0:
      ExpectReferenceBits<Extended>(text);
      break;
    case 1:
      ExpectReferenceBits<double>(text);
      break;
    default:
      ExpectReferenceBits<float>(text);
      break;
  }
}

// The formula's place in the table and the format, as "formula3_double".
std::string CaseName(const testing::TestParamInfo<FormulaAgainstReference::ParamType>& info) {
  static constexpr const char* kFormats[] = {"extended", "double", "single"};
  // Combine varies the format fastest.
  return "formula" + std::to_string(info.index / 3) + "_" + kFormats[std::get<1>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(FormulasFormats, FormulaAgainstReference,
                         testing::Combine(testing::ValuesIn(kFormulas), testing::Values(0, 1, 2)),
                         CaseName);

// More values at once than the evaluation keeps on its frame: x/(1+x/(2+x/(3+…))), 60 deep, whose
// postfix list holds two values per level (x and the level) before the innermost division.
TEST(FormulaAgainstReferenceDeep, GivesTheSameBits) {
  std::string text = "x";
  for (int level = 60; level >= 1; --level) {
    text = "x/(" + std::to_string(level) + "+" + text + ")";
  }
  ASSERT_GT(core::Formula::Parse(text).StackDepth(), 100);
  ExpectReferenceBits<Extended>(text);
  ExpectReferenceBits<double>(text);
  ExpectReferenceBits<float>(text);
}

// Values whose bits are known without either implementation.
TEST(FormulaReference, KnownBits) {
  const Extended one = Of<Extended>(1.0);
  EXPECT_EQ(Bits(ReferenceFormulaAt<Extended>("0.1", one)), "3FFB:CCCCCCCCCCCCCCCD");
  EXPECT_EQ(Bits(ReferenceFormulaAt<double>("0.1", 1.0)), "3FB999999999999A");
  EXPECT_EQ(Bits(ReferenceFormulaAt<float>("0.1", 1.0f)), "3DCCCCCD");
  EXPECT_EQ(Bits(ReferenceFormulaAt<Extended>("pi", one)), "4000:C90FDAA22168C235");
  EXPECT_EQ(Bits(ReferenceFormulaAt<double>("pi", 1.0)), "400921FB54442D18");
  EXPECT_EQ(Bits(ReferenceFormulaAt<float>("pi", 1.0f)), "40490FDB");
  EXPECT_EQ(Bits(ReferenceFormulaAt<Extended>("e", one)), "4000:ADF85458A2BB4A9B");
  EXPECT_EQ(Bits(ReferenceFormulaAt<double>("e", 1.0)), "4005BF0A8B145769");
  // (1.1·1.1)·1.1 and Runge's function at 0.3, each step a double step (Python's floats).
  EXPECT_EQ(Bits(ReferenceFormulaAt<double>("x^3", 1.1)), "3FF54BC6A7EF9DB4");
  EXPECT_EQ(Bits(ReferenceFormulaAt<double>("1/(1+25*x^2)", 0.3)), "3FD3B13B13B13B14");
  // Into the subnormals: 2^−530 · 2^−530 = 2^−1060, 2^−16382 / 4 = 2^−16384.
  EXPECT_EQ(Bits(ReferenceFormulaAt<double>("x*x", std::ldexp(1.0, -530))), "0000000000004000");
  EXPECT_EQ(Bits(ReferenceFormulaAt<Extended>("x/4", rtl::ExtendedOf({0x0001, 1ull << 63}))),
            "0000:2000000000000000");
  EXPECT_EQ(Bits(ReferenceFormulaAt<float>("x^2", 1e30f)), "7F800000");
}

TEST(FormulaReference, RefusesWhatDoesNotParse) {
  EXPECT_THROW(ReferenceFormulaAt<double>("x+", 1.0), std::invalid_argument);
  EXPECT_THROW(ReferenceFormulaAt<double>("foo(x)", 1.0), std::invalid_argument);
}

}  // namespace
