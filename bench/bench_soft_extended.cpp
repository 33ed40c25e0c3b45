// The software extended type against the x87's long double on normal operands: throughput
// (independent steps over arrays), latency (each step waits for the previous one) and the
// interpolation's inner loop, b = ((x - X[j]) * b) / (X[i] - X[j]). The "per_op" counter is the
// time of one step (of one inner iteration for the loop).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <type_traits>
#include <vector>

#include "rtl/CheckedArithmetic.h"
#include "rtl/ExtendedBits.h"
#include "rtl/FpuFlags.h"
#include "rtl/SoftExtended.h"

namespace {

using rtl::SoftExtended;

constexpr int kLength = 1024;

template <class T>
T Make(long double v) {
  if constexpr (std::is_same_v<T, long double>) {
    return v;
  } else {
    return rtl::SoftExtendedOf(rtl::BitsOf(v));
  }
}

// Random numbers in [low, high) with full 64-bit significands.
template <class T>
std::vector<T> Values(std::uint64_t seed, long double low, long double high) {
  std::mt19937_64 rng(seed);
  std::vector<T> values;
  for (int i = 0; i < kLength; ++i) {
    const long double unit = static_cast<long double>(rng()) * 0x1p-64L;
    values.push_back(Make<T>(low + (high - low) * unit));
  }
  return values;
}

void PerStep(benchmark::State& state, std::int64_t stepsPerIteration) {
  state.counters["per_op"] = benchmark::Counter(
      static_cast<double>(stepsPerIteration),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

struct AddStep {
  template <class T>
  static T Apply(T a, T b) {
    return a + b;
  }
};
struct MulStep {
  template <class T>
  static T Apply(T a, T b) {
    return a * b;
  }
};
struct DivStep {
  template <class T>
  static T Apply(T a, T b) {
    return a / b;
  }
};
struct SqrtStep {  // the second operand only keeps the chain from settling on a fixed point
  template <class T>
  static T Apply(T a, T b) {
    return rtl::SquareRoot(a + b);
  }
};

template <class T, class Step>
void BM_Throughput(benchmark::State& state) {
  rtl::EstablishX87Environment();
  const std::vector<T> a = Values<T>(1, 0.5L, 2.0L);
  const std::vector<T> b = Values<T>(2, 0.5L, 2.0L);
  std::vector<T> out(kLength);
  for (auto _ : state) {
    for (int i = 0; i < kLength; ++i) out[i] = Step::Apply(a[i], b[i]);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  PerStep(state, kLength);
}

// Operands near 1 keep a chain of products or quotients (and the roots) in range.
template <class T, class Step>
void BM_Latency(benchmark::State& state) {
  rtl::EstablishX87Environment();
  const std::vector<T> b =
      std::is_same_v<Step, AddStep> ? Values<T>(3, -1.0L, 1.0L) : Values<T>(3, 0.75L, 1.25L);
  const T start = Make<T>(1.0L);
  for (auto _ : state) {
    // Restarted every time: a long chain would drift to zero or infinity.
    T x = start;
    for (int i = 0; i < kLength; ++i) x = Step::Apply(x, b[i]);
    benchmark::DoNotOptimize(x);
  }
  PerStep(state, kLength);
}

// Form1's inner loop over 64 nodes of [0, 2] at an abscissa off the grid: two differences, a
// product and a quotient per node, the product and quotient in one dependent chain.
template <class T>
void BM_LagrangeInnerLoop(benchmark::State& state) {
  rtl::EstablishX87Environment();
  constexpr int kNodes = 64;
  std::vector<T> nodes;
  for (int j = 0; j < kNodes; ++j) nodes.push_back(Make<T>(2.0L * j / (kNodes - 1)));
  const T x = Make<T>(0.7071L);
  T sum = Make<T>(0.0L);
  for (auto _ : state) {
    for (int i = 0; i < kNodes; ++i) {
      T b = Make<T>(1.0L);
      for (int j = 0; j < kNodes; ++j) {
        if (j == i) continue;
        const T p = (x - nodes[j]) * b;
        b = p / (nodes[i] - nodes[j]);
      }
      sum = sum + b;
    }
    benchmark::DoNotOptimize(sum);
  }
  PerStep(state, kNodes * (kNodes - 1));
}

BENCHMARK_TEMPLATE(BM_Throughput, SoftExtended, AddStep);
BENCHMARK_TEMPLATE(BM_Throughput, long double, AddStep);
BENCHMARK_TEMPLATE(BM_Throughput, SoftExtended, MulStep);
BENCHMARK_TEMPLATE(BM_Throughput, long double, MulStep);
BENCHMARK_TEMPLATE(BM_Throughput, SoftExtended, DivStep);
BENCHMARK_TEMPLATE(BM_Throughput, long double, DivStep);
BENCHMARK_TEMPLATE(BM_Throughput, SoftExtended, SqrtStep);
BENCHMARK_TEMPLATE(BM_Throughput, long double, SqrtStep);
BENCHMARK_TEMPLATE(BM_Latency, SoftExtended, AddStep);
BENCHMARK_TEMPLATE(BM_Latency, long double, AddStep);
BENCHMARK_TEMPLATE(BM_Latency, SoftExtended, MulStep);
BENCHMARK_TEMPLATE(BM_Latency, long double, MulStep);
BENCHMARK_TEMPLATE(BM_Latency, SoftExtended, DivStep);
BENCHMARK_TEMPLATE(BM_Latency, long double, DivStep);
BENCHMARK_TEMPLATE(BM_Latency, SoftExtended, SqrtStep);
BENCHMARK_TEMPLATE(BM_Latency, long double, SqrtStep);
BENCHMARK_TEMPLATE(BM_LagrangeInnerLoop, SoftExtended);
BENCHMARK_TEMPLATE(BM_LagrangeInnerLoop, long double);

}  // namespace
