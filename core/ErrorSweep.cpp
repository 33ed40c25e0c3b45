#include "core/ErrorSweep.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <mutex>
#include <thread>

#include "core/ExactReference.h"
#include "core/SampleEvaluator.h"
#include "rtl/CheckedArithmetic.h"
#include "rtl/Extended.h"
#include "rtl/FpuFlags.h"

namespace core {
LAB_VARIANT_BEGIN
namespace {

// Out of line, so that the fault flags read around the call cover exactly its arithmetic.
[[gnu::noinline]] void ComputeValues(const SampleErrorPlan& plan, std::int32_t k,
                                     SampleErrorLine& line) {
  const std::int32_t r = k % plan.perInterval;
  const std::int32_t q = k / plan.perInterval;
  const Extended node = plan.evaluator->NodeGrid()[q];
  const Extended x = rtl::ToExtended(r) * plan.h + node;
  const auto values =
      r == 0 && x == node ? plan.evaluator->EvaluateAtNode(q) : plan.evaluator->Evaluate(x);
  line.x = x;
  line.values[0] = static_cast<double>(x);
  line.values[1] = static_cast<double>(values.f);
  if (rtl::RaisedFpuFaults() != 0) return;
  const SampleErrors errors = plan.reference->Errors(x, values.form1, values.form2);
  line.values[2] = errors.method;
  line.values[3] = errors.data;
  line.values[4] = errors.form1;
  line.values[5] = errors.form2;
  line.forms = ExactReference::Difference(values.form1, values.form2);
}

void Compute(const SampleErrorPlan& plan, std::int32_t k, SampleErrorLine& line) {
  rtl::ClearFpuFlags();
  line.faulted = false;
  ComputeValues(plan, k, line);
  line.faulted = rtl::RaisedFpuFaults() != 0;
}

// Samples computed per thread between two looks at the maxima.
constexpr std::int64_t kSweepBlockPerThread = 64;

}  // namespace

unsigned ErrorThreadCount(unsigned threads) {
  return threads == 0 ? std::max(1u, std::thread::hardware_concurrency()) : threads;
}

void ComputeSampleErrorLines(const SampleErrorPlan& plan, std::int64_t first, std::int64_t count,
                             unsigned threads, std::vector<SampleErrorLine>& lines,
                             const std::atomic<bool>* cancel) {
  std::atomic<std::int64_t> next{0};
  std::exception_ptr failure;
  std::mutex failureLock;
  const auto work = [&] {
    try {
      rtl::EstablishFpuEnvironment();
      for (std::int64_t i; !(cancel && *cancel) && (i = next.fetch_add(1)) < count;) {
        Compute(plan, static_cast<std::int32_t>(first + i), lines[static_cast<std::size_t>(i)]);
      }
    } catch (...) {
      const std::lock_guard<std::mutex> hold(failureLock);
      if (!failure) failure = std::current_exception();
      next = count;
    }
  };
  const unsigned workers = static_cast<unsigned>(std::min<std::int64_t>(threads, count)) - 1;
  std::vector<std::thread> pool;
  pool.reserve(workers);
  for (unsigned t = 0; t < workers; ++t) pool.emplace_back(work);
  work();
  for (std::thread& thread : pool) thread.join();
  if (failure) std::rethrow_exception(failure);
}

std::optional<ErrorMaxima> ComputeErrorMaxima(std::int32_t n, std::int32_t perInterval,
                                              unsigned threads, const std::atomic<bool>& cancel,
                                              const std::function<void(std::int64_t)>& onSamples) {
  rtl::EstablishFpuEnvironment();
  const std::int32_t intervals = n * perInterval;
  // The step of a build of degree n, as PrepareSampling computes it.
  const Extended h = rtl::CheckedDiv(rtl::ToExtended(2), rtl::ToExtended(intervals));
  const SampleEvaluator evaluator(n);
  const ExactReference reference(n);
  const SampleErrorPlan plan{perInterval, h, &evaluator, &reference};
  const std::int64_t samples = std::int64_t{intervals} + 1;
  threads = ErrorThreadCount(threads);
  const std::int64_t block = kSweepBlockPerThread * threads;
  std::vector<SampleErrorLine> lines(static_cast<std::size_t>(std::min(block, samples)));
  ErrorMaxima result{};
  double* maxima = result.values;
  for (std::int64_t first = 0; first < samples; first += block) {
    if (cancel) return std::nullopt;
    const std::int64_t count = std::min(block, samples - first);
    ComputeSampleErrorLines(plan, first, count, threads, lines, &cancel);
    if (cancel) return std::nullopt;
    for (std::int64_t i = 0; i < count; ++i) {
      const SampleErrorLine& line = lines[static_cast<std::size_t>(i)];
      if (line.faulted) {
        if (onSamples) onSamples(i);
        result.fault = line;
        return result;
      }
      for (int e = 0; e < 4; ++e) maxima[e] = std::max(maxima[e], std::fabs(line.values[2 + e]));
      maxima[4] = std::max(maxima[4], std::fabs(line.forms));
    }
    if (onSamples) onSamples(count);
  }
  return result;
}

LAB_VARIANT_END
}  // namespace core
