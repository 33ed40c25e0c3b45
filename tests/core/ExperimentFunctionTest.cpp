// The experiment's function: how experiments compare by it, and FOf, the one evaluation of the
// test function every computation goes through, in each number format.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>

#include "core/ExactReference.h"
#include "core/ExactValueError.h"
#include "core/Experiment.h"
#include "core/FormatEvaluator.h"
#include "core/Formula.h"
#include "core/FunctionPresets.h"
#include "core/Init1.h"
#include "core/NumberFormat.h"
#include "core/TestFunction.h"
#include "rtl/CheckedArithmetic.h"
#include "rtl/Exceptions.h"
#include "rtl/FpuFlags.h"
#include "rtl/IeeeArithmetic.h"
#include "tests/support/TestSupport.h"

namespace {

using core::Experiment;
using core::Formula;

std::shared_ptr<const Formula> Parsed(const char* text) {
  return std::make_shared<const Formula>(Formula::Parse(text));
}

TEST(ExperimentFunction, TwoParsesOfOneTextAreTheSameFunction) {
  Experiment a;
  Experiment b;
  EXPECT_TRUE(a.IsDefault());
  EXPECT_EQ(a, b);
  a.function = Parsed("1/(1+25*x^2)");
  EXPECT_FALSE(a.IsDefault());
  EXPECT_NE(a, b);
  EXPECT_NE(b, a);
  b.function = Parsed("1/(1+25*x^2)");
  EXPECT_EQ(a, b);
  b.function = Parsed("1/(1+25*x*x)");
  EXPECT_NE(a, b);
  // The exercise's formula typed in is not the built-in F's setting, though its bits are.
  b.function = Parsed("sqrt(x)*x/(sqrt(x*10*x+1)*(x*x+1))");
  EXPECT_NE(Experiment{}, b);
}

TEST(ExperimentFunction, EveryPresetButTheExerciseParses) {
  for (const core::FunctionPreset& preset : core::kFunctionPresets) {
    SCOPED_TRACE(std::string(preset.name));
    EXPECT_EQ(&preset, core::FunctionPresetNamed(preset.name));
    if (preset.name == "exercise") {
      EXPECT_TRUE(preset.formula.empty());
    } else {
      EXPECT_NO_THROW(static_cast<void>(Formula::Parse(preset.formula)));
    }
    EXPECT_LT(preset.left, preset.right);
  }
  EXPECT_EQ(nullptr, core::FunctionPresetNamed("Runge"));
}

// The number of the format nearest to value (exact for the points used here).
template <class T>
T Of(double value) {
  if constexpr (std::is_same_v<T, core::Extended>) {
    return testing_support::E(static_cast<long double>(value));
  } else {
    return static_cast<T>(value);
  }
}

template <class T>
std::string BytesOf(T value) {
  unsigned char bytes[sizeof(T)] = {};
  std::memcpy(bytes, &value, std::is_same_v<T, core::Extended> ? 10 : sizeof(T));
  std::string text;
  for (std::size_t i = 0; i < (std::is_same_v<T, core::Extended> ? 10 : sizeof(T)); ++i)
    text += std::to_string(bytes[i]) + " ";
  return text;
}

template <class T>
class FunctionOf : public testing::Test {};
using Formats = testing::Types<core::Extended, double, float>;
TYPED_TEST_SUITE(FunctionOf, Formats);

TYPED_TEST(FunctionOf, NullIsTheBuiltInFAndAFormulaIsItsOwnValue) {
  using T = TypeParam;
  using Checked = typename core::NumberFormat<T>::Checked;
  Experiment exercise;
  Experiment runge;
  runge.function = Parsed("1/(1+25*x^2)");
  for (const double point : {0.0, 0.25, 0.5, 1.0, 1.75, 2.0}) {
    SCOPED_TRACE(point);
    const T x = Of<T>(point);
    EXPECT_EQ(BytesOf(core::detail::EvaluateF<Checked>(x)),
              BytesOf(core::FOf<Checked>(exercise, x)));
    EXPECT_EQ(BytesOf(core::EvaluateFormula<Checked>(*runge.function, x)),
              BytesOf(core::FOf<Checked>(runge, x)));
  }
  // 1/(1+25*x^2) at 0 is 1 exactly, in every format.
  EXPECT_EQ(BytesOf(Of<T>(1)), BytesOf(core::FOf<Checked>(runge, Of<T>(0))));
  // A fault of the formula is the checked arithmetic's.
  Experiment log;
  log.function = Parsed("log(x)");
  EXPECT_THROW(static_cast<void>(core::FOf<Checked>(log, Of<T>(0))), rtl::EZeroDivide);
}

// An evaluator takes F at its nodes from the formula: the checked values where no step faults,
// the checked error where one does (sqrt(1-x) beyond x = 1, after the first nodes of [0, 2]), and
// no fault flag left behind either way.
TYPED_TEST(FunctionOf, AnEvaluatorHasTheCheckedFAtItsNodes) {
  using T = TypeParam;
  using Checked = typename core::NumberFormat<T>::Checked;
  rtl::EstablishFpuEnvironment();
  rtl::ClearIeeeFlags();
  Experiment exercise;
  exercise.function = Parsed("sqrt(x)*x/(sqrt(x*10*x+1)*(x*x+1))");
  constexpr std::int32_t kN = 40;
  const core::FormatEvaluator<T> evaluator(kN, exercise);
  const std::uint16_t faults =
      std::is_same_v<T, core::Extended> ? rtl::RaisedFpuFaults() : rtl::RaisedIeeeFaults();
  EXPECT_EQ(0, faults);
  for (int i = 0; i <= kN; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(BytesOf(core::FOf<Checked>(exercise, evaluator.NodeGrid()[i])),
              BytesOf(evaluator.NodeValues()[i]));
  }
  Experiment root;
  root.function = Parsed("sqrt(1-x)");
  EXPECT_THROW(core::FormatEvaluator<T>(kN, root), rtl::EInvalidOp);
  rtl::EstablishFpuEnvironment();
  rtl::ClearIeeeFlags();
}

// The exact reference takes F* from the formula: 0 at the true nodes, where the formula is the
// interpolant's value, and a clear error naming x where the formula has no finite value, as
// 1/(x - 0.1) at the true node 2/20.
TEST(ExperimentFunction, TheExactReferenceUsesTheFormula) {
  constexpr std::int32_t kN = 20;
  core::TNodeArray grid{};
  core::InitNodes(grid, kN);
  const auto runge = Parsed("1/(1+25*x^2)");
  core::TNodeArray values{};
  for (int i = 0; i <= kN; ++i) values[i] = core::FOf<rtl::CheckedArithmetic>(runge.get(), grid[i]);
  const core::ExactReference reference(kN, core::NodeFamily::Equidistant, grid, &values, runge);
  const core::Extended one = Of<core::Extended>(1);
  const core::SampleErrors atOne = reference.Errors(one, one, one);
  EXPECT_TRUE(atOne.method.IsZero());
  // Between the last nodes the method error of N = 20 is far from 0 (about 5e-4).
  const core::Extended nearEnd = Of<core::Extended>(1.95);
  const core::SampleErrors there = reference.Errors(nearEnd, one, one);
  EXPECT_GT(std::fabs(there.method.ToDouble()), 1e-4);
  try {
    const core::ExactReference pole(kN, core::NodeFamily::Equidistant, grid, &values,
                                    Parsed("1/(x-0.1)"));
    ADD_FAILURE() << "no error";
  } catch (const core::EExactValueError& error) {
    EXPECT_EQ("F cannot be evaluated exactly at x = 0.10000000000000001", error.Message());
    EXPECT_EQ("Значение F при x = 0.10000000000000001 не удаётся вычислить точно",
              core::RussianExactValueMessage(error));
  }
}

}  // namespace
