// Timings of the interpolation core: the literal evaluators against the fast one at a single
// abscissa, the exact reference of the error modes, and whole samplings (literal, fast on one
// thread, fast on every core).
//
// A literal sampling of N = 1000 takes minutes, so for it BM_SampleLiteralSlice times only the
// first samples of the sampling (the literal code itself, stopped by its receiver); its
// samples/s counter compares with that of BM_SampleFast. The slice is also run for N = 300,
// where the full literal sampling is timed as well, to show that the slice's rate matches it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "core/Arithmetics.h"
#include "core/Build.h"
#include "core/ChebyshevNodes.h"
#include "core/ExactReference.h"
#include "core/Experiment.h"
#include "core/InputLimits.h"
#include "core/LaneKernels.h"
#include "core/LaneKernelsIsa.h"
#include "core/PLag.h"
#include "core/SampleEvaluator.h"
#include "core/Sampling.h"
#include "rtl/Extended.h"
#include "rtl/FpuFlags.h"

namespace {

// Inside [0, 2] and off the grid for every degree timed here (0.7 would be node 0.35 * N of
// them all), so that no difference x - X[j] is zero.
const rtl::Extended kX = rtl::ToExtended(7071) / rtl::ToExtended(10000);
// Points per grid interval of the samplings.
constexpr std::int32_t kM = 10;

unsigned AllCores() { return std::max(1u, std::thread::hardware_concurrency()); }

std::int64_t SampleCount(std::int32_t n, std::int32_t m) {
  return static_cast<std::int64_t>(n) * m + 1;
}

// Adds up everything it is handed, so that no point can be optimised away.
class SummingReceiver final : public core::TSampleReceiver {
public:
  void ReceivePoint(int Curve, double X, double Y) override {
    sum_ += Curve + X + Y;
    ++points_;
  }

  double Sum() const { return sum_; }
  std::int64_t Points() const { return points_; }

private:
  double sum_ = 0.0;
  std::int64_t points_ = 0;
};

// Thrown by SliceReceiver once the slice is complete.
struct SliceComplete {};

// Adds up the points like SummingReceiver and stops the sampling after the given samples.
class SliceReceiver final : public core::TSampleReceiver {
public:
  explicit SliceReceiver(std::int64_t samples) : points_(3 * samples) {}

  void ReceivePoint(int Curve, double X, double Y) override {
    sum_ += Curve + X + Y;
    if (++received_ == points_) throw SliceComplete{};
  }

  double Sum() const { return sum_; }
  std::int64_t Points() const { return received_; }

private:
  std::int64_t points_;
  double sum_ = 0.0;
  std::int64_t received_ = 0;
};

// Checks N and m as a build does and returns the sampling step.
rtl::Extended Prepare(std::int32_t n, std::int32_t m) {
  rtl::EstablishFpuEnvironment();
  core::CheckSamplingInputs(n, m);
  return core::PrepareSampling(n, m);
}

void SetSampleRate(benchmark::State& state, std::int64_t samplesPerIteration) {
  state.counters["samples/s"] = benchmark::Counter(
      static_cast<double>(samplesPerIteration) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
  state.counters["samples"] = static_cast<double>(samplesPerIteration);
}

// --- One abscissa -------------------------------------------------------------------------------

void BM_Lagrange1(benchmark::State& state) {
  rtl::EstablishFpuEnvironment();
  const auto n = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) {
    rtl::Extended x = kX;
    benchmark::DoNotOptimize(x);
    rtl::Extended y = core::Lagrange1(n, x);
    benchmark::DoNotOptimize(y);
  }
}

void BM_Lagrange2(benchmark::State& state) {
  rtl::EstablishFpuEnvironment();
  const auto n = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) {
    rtl::Extended x = kX;
    benchmark::DoNotOptimize(x);
    rtl::Extended y = core::Lagrange2(n, x);
    benchmark::DoNotOptimize(y);
  }
}

// F and both forms at once, against one Lagrange1 plus one Lagrange2 call above.
void BM_EvaluateFast(benchmark::State& state) {
  rtl::EstablishFpuEnvironment();
  const auto n = static_cast<std::int32_t>(state.range(0));
  const core::SampleEvaluator evaluator(n);
  for (auto _ : state) {
    rtl::Extended x = kX;
    benchmark::DoNotOptimize(x);
    core::SampleEvaluator::Values values = evaluator.Evaluate(x);
    benchmark::DoNotOptimize(values);
  }
}

// Form 1 alone at one abscissa, in the arithmetic of kArithmetics' index given as the second
// argument: the n² divisions that dominate a build, in every format at the same degree (a single
// build of forms 1 and 2 faults in its preparation from N = 119 on, one of form 1 alone does not;
// its values overflow there, which costs the vector lanes nothing). bench/single_speed.sh reports
// the ratios.
void BM_EvaluateForm1(benchmark::State& state) {
  rtl::EstablishFpuEnvironment();
  const auto n = static_cast<std::int32_t>(state.range(0));
  core::Experiment experiment;
  experiment.arithmetic = core::kArithmetics[static_cast<std::size_t>(state.range(1))].id;
  experiment.forms = core::FormSet{core::FormId::Form1};
  const core::SampleEvaluator evaluator(n, experiment);
  for (auto _ : state) {
    rtl::Extended x = kX;
    benchmark::DoNotOptimize(x);
    core::SampleEvaluator::Values values = evaluator.Evaluate(x);
    benchmark::DoNotOptimize(values);
  }
}

// The same on the Chebyshev nodes with the barycentric form as well: what the third form adds.
void BM_EvaluateFastChebyshevBarycentric(benchmark::State& state) {
  rtl::EstablishFpuEnvironment();
  const auto n = static_cast<std::int32_t>(state.range(0));
  core::Experiment experiment;
  experiment.nodes = core::NodeFamily::Chebyshev;
  experiment.forms = core::FormSet::All();
  const core::SampleEvaluator evaluator(n, experiment);
  for (auto _ : state) {
    rtl::Extended x = kX;
    benchmark::DoNotOptimize(x);
    core::SampleEvaluator::Values values = evaluator.Evaluate(x);
    benchmark::DoNotOptimize(values);
  }
}

// A slice of the samples of the build N = n, m = 10 (every 97th, the nodes among them), through
// Build::Sample as the sampler computes them, in the arithmetic of kArithmetics' index given as
// the second argument (0 extended, 1 double, 2 single; a single build of N = 1000 faults in its
// preparation), on the equidistant nodes;
// bench/double_speed.sh reports the ratio of extended to double.
void BM_BuildSampleSlice(benchmark::State& state) {
  rtl::EstablishFpuEnvironment();
  const auto n = static_cast<std::int32_t>(state.range(0));
  core::Experiment experiment;
  experiment.arithmetic = core::kArithmetics[static_cast<std::size_t>(state.range(1))].id;
  const core::Build build = core::BuildOfDegree(n, 10, experiment);
  for (auto _ : state) {
    for (std::int64_t k = 0; k < build.samples; k += 97) {
      core::SampleValues values = build.Sample(k);
      benchmark::DoNotOptimize(values);
    }
  }
}

// --- The inner loops of the IEEE formats ---------------------------------------------------------

// The code LaneKernels runs (second argument 0), or its baseline (1) or AVX2 code (2) alone.
template <class T>
struct LanePath {
  void (*form1)(const T*, const T*, int, T*);
  void (*form2)(const T*, const T*, int, T*);
};

template <class T>
bool ChooseLanePath(std::int64_t path, LanePath<T>& chosen) {
  using Kernels = core::LaneKernels<T>;
  if (path == 0) {
    chosen = {&Kernels::Form1Basis, &Kernels::Form2Numerators};
    return true;
  }
  if (path == 1) {
    chosen = {&core::lanes::Form1BasisBaseline, &core::lanes::Form2NumeratorsBaseline};
    return true;
  }
#if LAB_LANES_AVX2
  if (path == 2 && core::lanes::HaveAvx2()) {
    chosen = {&core::lanes::Form1BasisAvx2, &core::lanes::Form2NumeratorsAvx2};
    return true;
  }
#endif
  return false;
}

// The inner loops of forms 1 and 2 at one abscissa of degree n on equidistant nodes, in double or
// float: what the evaluators of those formats spend per abscissa beyond a few n steps, against
// BM_EvaluateFast's whole abscissa in extended.
template <class T>
void BM_LaneKernels(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  LanePath<T> path{};
  if (!ChooseLanePath(state.range(1), path)) {
    state.SkipWithError("no such code on this processor");
    return;
  }
  std::vector<T> X(n + 1), dx(n + 1), prefix(n + 1), b(n + 1), P(n + 1);
  const T x = static_cast<T>(0.7071);
  prefix[0] = T(1);
  for (int j = 0; j <= n; ++j) {
    X[j] = static_cast<T>(2.0 * j / n);
    dx[j] = x - X[j];
    if (j < n) prefix[j + 1] = dx[j] * prefix[j];
  }
  for (auto _ : state) {
    path.form1(X.data(), dx.data(), n, b.data());
    path.form2(dx.data(), prefix.data(), n, P.data());
    benchmark::DoNotOptimize(b.data());
    benchmark::DoNotOptimize(P.data());
    benchmark::ClobberMemory();
  }
}

// The exact Chebyshev nodes of degrees n and n − 1 in turn, so that the nodes kept for the last
// degree never serve: two computations per iteration.
void BM_ChebyshevNodes(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  core::TNodeArray nodes{};
  for (auto _ : state) {
    core::InitChebyshevNodes(nodes, n);
    core::InitChebyshevNodes(nodes, n - 1);
    benchmark::DoNotOptimize(nodes.data());
  }
}

// --- The exact reference of --errors and --sweep -------------------------------------------------

// The preparation of a build's reference: the nodes, the weights and the Newton coefficients of
// the first precision.
void BM_ExactReferencePrepare(benchmark::State& state) {
  rtl::EstablishFpuEnvironment();
  const auto n = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) {
    const core::ExactReference reference(n);
    benchmark::DoNotOptimize(&reference);
  }
}

// The four errors of one sample, off the nodes, with the reference prepared.
void BM_ExactReferenceSample(benchmark::State& state) {
  rtl::EstablishFpuEnvironment();
  const auto n = static_cast<std::int32_t>(state.range(0));
  const core::SampleEvaluator evaluator(n);
  const core::ExactReference reference(n);
  const core::SampleEvaluator::Values values = evaluator.Evaluate(kX);
  for (auto _ : state) {
    rtl::Extended x = kX;
    benchmark::DoNotOptimize(x);
    core::SampleErrors errors = reference.Errors(x, values.form1, values.form2);
    benchmark::DoNotOptimize(errors);
  }
}

// --- Whole samplings at m = 10 ------------------------------------------------------------------

void BM_SampleLiteral(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  const rtl::Extended h = Prepare(n, kM);
  const std::int64_t samples = SampleCount(n, kM);
  for (auto _ : state) {
    SummingReceiver receiver;
    core::SampleCurvesLiterally(n, kM, h, receiver);
    if (receiver.Points() != 3 * samples) {
      state.SkipWithError("the literal sampling delivered the wrong number of points");
      break;
    }
    benchmark::DoNotOptimize(receiver.Sum());
  }
  SetSampleRate(state, samples);
}

// The first range(1) samples of the literal sampling of degree range(0).
void BM_SampleLiteralSlice(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  const std::int64_t samples = std::min(state.range(1), SampleCount(n, kM));
  const rtl::Extended h = Prepare(n, kM);
  for (auto _ : state) {
    SliceReceiver receiver(samples);
    try {
      core::SampleCurvesLiterally(n, kM, h, receiver);
    } catch (const SliceComplete&) {
    }
    if (receiver.Points() != 3 * samples) {
      state.SkipWithError("the literal slice delivered the wrong number of points");
      break;
    }
    benchmark::DoNotOptimize(receiver.Sum());
  }
  SetSampleRate(state, samples);
}

// Degree range(0) on range(1) threads.
void BM_SampleFast(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  const auto threads = static_cast<unsigned>(state.range(1));
  const rtl::Extended h = Prepare(n, kM);
  const std::int64_t samples = SampleCount(n, kM);
  for (auto _ : state) {
    SummingReceiver receiver;
    core::SampleCurves(n, kM, h, receiver, core::SamplingOptions{threads, 0});
    if (receiver.Points() != 3 * samples) {
      state.SkipWithError("the fast sampling delivered the wrong number of points");
      break;
    }
    benchmark::DoNotOptimize(receiver.Sum());
  }
  SetSampleRate(state, samples);
  state.counters["threads"] = static_cast<double>(threads);
}

// Each degree as LaneKernels runs it, on the baseline code and, where the processor has it, on
// the AVX2 code.
void LanePaths(benchmark::internal::Benchmark* b) {
#if LAB_LANES_AVX2
  const bool avx2 = core::lanes::HaveAvx2();
#else
  const bool avx2 = false;
#endif
  for (const std::int64_t n : {100, 600, 1000}) {
    b->Args({n, 0});
    b->Args({n, 1});
    if (avx2) b->Args({n, 2});
  }
}

void OneThreadAndAllCores(benchmark::internal::Benchmark* b) {
  for (const std::int64_t n : {100, 300, 1000}) {
    b->Args({n, 1});
    if (AllCores() > 1) b->Args({n, static_cast<std::int64_t>(AllCores())});
  }
}

}  // namespace

BENCHMARK(BM_Lagrange1)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Lagrange2)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EvaluateFast)->Arg(100)->Arg(300)->Arg(600)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EvaluateForm1)
    ->Args({100, 0})
    ->Args({100, 1})
    ->Args({100, 2})
    ->Args({600, 0})
    ->Args({600, 1})
    ->Args({600, 2})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EvaluateFastChebyshevBarycentric)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildSampleSlice)
    ->Args({100, 0})
    ->Args({100, 1})
    ->Args({600, 0})
    ->Args({600, 1})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({100, 2})
    ->Args({300, 2})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_LaneKernels, double)->Apply(LanePaths)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_LaneKernels, float)->Apply(LanePaths)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChebyshevNodes)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExactReferencePrepare)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExactReferenceSample)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// N = 100 takes about a tenth of a second a run, N = 300 a few seconds: one run is enough there.
BENCHMARK(BM_SampleLiteral)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SampleLiteral)->Arg(300)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SampleLiteralSlice)
    ->Args({300, 50})
    ->Args({1000, 50})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_SampleFast)->Apply(OneThreadAndAllCores)->Unit(benchmark::kMillisecond)->UseRealTime();
