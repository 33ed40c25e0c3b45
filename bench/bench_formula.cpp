// Timings of F typed as a formula against the built-in F: F alone at every sample of the build
// N = 1000, m = 10 (the share of F in a build), in each format, with the plain arithmetic the
// fast sampling uses; bench/formula_speed.sh prints the ratios of one run.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/Formula.h"
#include "core/FormulaEval.h"
#include "core/Funct.h"
#include "core/NumberFormat.h"
#include "rtl/Extended.h"
#include "rtl/FpuFlags.h"

namespace {

// The function of each case: 0 the built-in F, then formulas.
constexpr std::array<std::string_view, 5> kFunctions{
    "", "sqrt(x)*x/(sqrt(x*10*x+1)*(x*x+1))", "1/(1+25*x^2)", "sin(pi*x)", "exp(x)",
};

constexpr std::int32_t kN = 1000;
constexpr std::int32_t kM = 10;

// The abscissae k·h of the samples on [0, 2], every one a number of T.
template <class T>
std::vector<T> Samples() {
  using A = typename core::NumberFormat<T>::Plain;
  const T h = A::Div(A::Of(2), A::Of(kN * kM));
  std::vector<T> x(static_cast<std::size_t>(kN) * kM + 1);
  for (std::size_t k = 0; k < x.size(); ++k) x[k] = A::Mul(A::Of(static_cast<std::int32_t>(k)), h);
  return x;
}

// F of case range(0) at every sample, in T.
template <class T>
void BM_FAtSamples(benchmark::State& state) {
  using A = typename core::NumberFormat<T>::Plain;
  rtl::EstablishFpuEnvironment();
  const std::string_view text = kFunctions[static_cast<std::size_t>(state.range(0))];
  const core::Formula formula = core::Formula::Parse(text.empty() ? "x" : text);
  const core::Formula* function = text.empty() ? nullptr : &formula;
  const std::vector<T> x = Samples<T>();
  for (auto _ : state) {
    T sum = A::Of(0);
    // As the build takes F at each sample (core/FormatEvaluator.cpp).
    for (const T& xk : x) {
      sum = A::Add(
          sum, function ? core::FastFormulaAt<A>(*function, xk) : core::detail::EvaluateF<A>(xk));
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetLabel(text.empty() ? "built-in F" : std::string(text));
  state.counters["s/sample"] =
      benchmark::Counter(static_cast<double>(x.size()) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The same through EvaluateFormulaAt, all samples in one call (range(0) a formula).
template <class T>
void BM_FormulaAtSamplesBatch(benchmark::State& state) {
  using A = typename core::NumberFormat<T>::Plain;
  rtl::EstablishFpuEnvironment();
  const std::string_view text = kFunctions[static_cast<std::size_t>(state.range(0))];
  const core::Formula formula = core::Formula::Parse(text);
  const std::vector<T> x = Samples<T>();
  std::vector<T> y(x.size());
  for (auto _ : state) {
    core::EvaluateFormulaAt<A>(formula, x.data(), static_cast<std::int64_t>(x.size()), y.data());
    benchmark::DoNotOptimize(y.data());
    benchmark::ClobberMemory();
  }
  state.SetLabel(std::string(text));
  state.counters["s/sample"] =
      benchmark::Counter(static_cast<double>(x.size()) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK_TEMPLATE(BM_FAtSamples, rtl::Extended)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_FAtSamples, double)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_FAtSamples, float)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_FormulaAtSamplesBatch, rtl::Extended)
    ->DenseRange(1, 4)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_FormulaAtSamplesBatch, double)
    ->DenseRange(1, 4)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_FormulaAtSamplesBatch, float)
    ->DenseRange(1, 4)
    ->Unit(benchmark::kMicrosecond);
