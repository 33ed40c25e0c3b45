// The errors of the samples of a build against the exact reference (core/ExactReference.h),
// computed on several threads, and the sweep over the degrees: for a degree n and m, the largest
// absolute values of the four errors and of L1 − L2 over the n·m + 1 samples of a build of
// degree n. The headless sampler (lagrange-sample --errors, --sweep) and the errors window both
// compute them here.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/My_types.h"
#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

class ExactReference;
class SampleEvaluator;

// One sample: its abscissa and, unless the sampling faults there, its values.
struct SampleErrorLine {
  Extended x;
  double values[6];  // x, F, method, data, form1, form2
  double forms;      // L1 − L2, exact, rounded once
  bool faulted;      // a floating-point fault met: the values after it are not computed
};

// Sample k of a build lies at x = (k mod perInterval)·h + X[k div perInterval], X the
// evaluator's node grid (that of the build, bit for bit).
struct SampleErrorPlan {
  std::int32_t perInterval;
  Extended h;
  const SampleEvaluator* evaluator;
  const ExactReference* reference;
};

// threads, or every core for 0.
unsigned ErrorThreadCount(unsigned threads);

// Computes lines[i] for the samples first + i, i < count, on `threads` threads (not 0); lines
// holds at least count. Each thread establishes the FPU environment first. Once *cancel is set
// (when given) the samples not begun are left alone. Rethrows what a thread throws.
void ComputeSampleErrorLines(const SampleErrorPlan& plan, std::int64_t first, std::int64_t count,
                             unsigned threads, std::vector<SampleErrorLine>& lines,
                             const std::atomic<bool>* cancel = nullptr);

struct ErrorMaxima {
  double values[5];  // method, data, form1, form2, forms (L1 − L2)
  // The first sample, in order, where the sampling faults: the maxima are then those of the
  // samples before it. The literal algorithm throws there.
  std::optional<SampleErrorLine> fault;
};

// The largest absolute values over the n·perInterval + 1 samples of a build of degree n (1 to
// 1000, perInterval > 0, n·perInterval in the 32-bit range), exact zeros included; samples
// computed on `threads` threads (0: every core) in blocks of 64 per thread, in order. Touches no
// global: the step is 2 / (n·perInterval) as PrepareSampling computes it. onSamples, when given,
// hears after each block how many samples it held. Returns nothing once cancel is set. Throws
// what ExactReference and SampleEvaluator throw.
std::optional<ErrorMaxima> ComputeErrorMaxima(
    std::int32_t n, std::int32_t perInterval, unsigned threads, const std::atomic<bool>& cancel,
    const std::function<void(std::int64_t)>& onSamples = {});

LAB_VARIANT_END
}  // namespace core
