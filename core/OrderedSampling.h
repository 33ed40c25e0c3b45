// Runs an expensive per-sample computation on the worker pool (core/OrderedPool.h) and hands the
// results to the calling thread strictly in sample order, with a bounded window of results in
// flight.
#pragma once

#include <cstdint>

#include "core/Forms.h"
#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

// One sample as it is delivered: the abscissa and the ordinates of the curves 1 to 4 (F and
// every form, kForms), already doubles.
struct SampleResult {
  double X;
  double Y[1 + kForms.size()];
  // A floating-point fault occurred somewhere in computing this sample; the values are garbage.
  bool faulted;
};

class SampleComputer {
public:
  // Called from any thread, concurrently for different k; must not throw.
  virtual void Compute(std::int64_t k, SampleResult& result) const noexcept = 0;

protected:
  ~SampleComputer() = default;
};

class SampleSink {
public:
  // Called on the calling thread for k = 0, 1, ... in order. May throw: the run then stops, the
  // workers are joined and the exception leaves RunOrdered unchanged.
  virtual void Deliver(std::int64_t k, const SampleResult& result) = 0;

protected:
  ~SampleSink() = default;
};

struct OrderedRunOptions {
  // Worker threads, the calling thread handing over only; 1 computes on the calling thread.
  unsigned threads = 1;
  std::int64_t chunkSamples = 1;  // samples a worker takes at a time
};

// Computes and delivers samples 0 .. count-1. With more than one thread requested it goes on
// with the workers whose part of the window of results fits into memory and that could be
// started, and falls back to the calling thread alone when none can be.
void RunOrdered(std::int64_t count, const OrderedRunOptions& options,
                const SampleComputer& computer, SampleSink& sink);

LAB_VARIANT_END
}  // namespace core
