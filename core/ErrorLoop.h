// The errors of the samples of builds against the exact reference (core/ExactReference.h),
// computed in blocks on the worker pool (core/OrderedPool.h) and handed to the calling thread in
// order. The errors window, lagrange-sample --errors and the sweep over the degrees
// (core/ErrorSweep.h) all run these.
//
// A run has jobs, each the samples of one build: the pool's groups, so that several builds are
// in flight at once; the build and the reference of a job (on the build's nodes, with the
// precisions its samples need) are prepared by the first thread that comes to it, while the
// others compute the blocks of the jobs before and after.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "core/Build.h"
#include "core/ExactReference.h"
#include "core/My_types.h"
#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

// One sample: its abscissa and, unless the sampling faults there, its values and errors.
struct SampleErrorLine {
  Extended x;
  double roundedX;      // x as the sampling hands it over
  double f;             // F(x), likewise
  SampleErrors errors;  // method, data, form 1, form 2, and form 3 when the build computes it
  double forms;         // L1 − L2, exact, rounded once
  bool faulted;         // a floating-point fault met: the values after it are not computed
};

struct ErrorRunOptions {
  // Threads computing, the calling one included; 0: as many as the samples' work pays for
  // (ThreadsForWork), every core for a large run.
  unsigned threads = 0;
  // Once set, no sample is begun any more and no block is handed over: the run returns false.
  const std::atomic<bool>* cancel = nullptr;
};

// What a run computes: job j has samples[j] samples (the build's count), its build made by
// prepare(j) on a worker thread. degrees[j], where given, is that build's degree, which tells the
// run the work of its samples; without them the run takes every core.
struct ErrorJobs {
  std::vector<std::int64_t> samples;
  std::function<Build(std::int32_t job)> prepare;
  std::vector<std::int32_t> degrees;
};

// Hears the lines of samples first .. first + lines.size() - 1 of a job; returns false to end the
// run there.
using ErrorBlockSink =
    std::function<bool(std::int32_t job, std::int64_t first, std::span<const SampleErrorLine>)>;

// Computes every sample of every job and hands the blocks to deliver on the calling thread, in
// order of job and sample. Each thread establishes the FPU environment first. Threads that cannot
// be started, or whose part of the window of blocks does not fit into memory, are done without:
// the calling thread computes too. A thread that runs out of memory (rtl::EOutOfMemory or
// std::bad_alloc from prepare or the reference) gives its work back to the others and stops;
// only the last one's leaves the run. What else prepare or the reference throws, and what deliver
// throws, leaves the run (after the blocks before it in order); the threads are joined first.
// Returns false when cancelled, true otherwise (deliver included).
bool RunErrorBlocks(const ErrorJobs& jobs, const ErrorRunOptions& options,
                    const ErrorBlockSink& deliver);

// The run of one build's samples.
bool RunErrorBlocks(
    const Build& build, const ErrorRunOptions& options,
    const std::function<bool(std::int64_t first, std::span<const SampleErrorLine>)>& deliver);

LAB_VARIANT_END
}  // namespace core
