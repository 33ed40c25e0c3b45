// Curve sampling: the N*m + 1 abscissae of a build and, at each, F and the interpolants.
#pragma once

#include <cstdint>

#include "core/Build.h"
#include "core/FormatList.h"
#include "core/My_types.h"
#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

// Takes the points of a build. Curve 1 is F, curve 2 form 1, curve 3 form 2, curve 4 the
// barycentric form (only when the experiment computes it).
class TSampleReceiver {
public:
  virtual void ReceivePoint(int Curve, double X, double Y) = 0;

protected:
  ~TSampleReceiver() = default;
};

struct SamplingOptions {
  // Worker threads. 0: as many as the build's work pays for (ThreadsForWork), every core for a
  // large one; small builds stay on the calling thread. 1: the calling thread alone.
  unsigned threads = 0;
  // Samples a worker computes at a time; 0 chooses from the degree.
  std::int32_t chunkSamples = 0;
};

// The parameters n and perInterval are a build's degree N and its points per interval m.

// The literal algorithm's preparation of a build: fills MainNodes, the node grid its sampling
// reads, with InitNodes(n) and returns the sampling step (b − a) / (n*perInterval), the product
// taken in 32-bit two's complement, the ends those of the interval in extended (2 / (n*perInterval)
// on the default [0, 2]). n = 0 raises EZeroDivide with MainNodes untouched; perInterval = 0
// raises it after MainNodes has been refilled; perInterval < 0 returns a negative step.
Extended PrepareSampling(TNodeArray& MainNodes, std::int32_t n, std::int32_t perInterval,
                         const Interval& interval = {});
// The same on a grid of its own: the step, with the preparation's errors.
Extended PrepareSampling(std::int32_t n, std::int32_t perInterval, const Interval& interval = {});

// The step alone, (b ⊖ a) ⊘ (n*perInterval) with the product in 32-bit two's complement, checked:
// perInterval = 0 raises EZeroDivide. The one place the step is computed.
Extended SamplingStep(std::int32_t n, std::int32_t perInterval, const Interval& interval = {});

// The step of a build of step h in the format T (Extended, double or float): h itself in
// extended; in an IEEE format, where h is the step of the build (that of SamplingStep), the
// quotient (b ⊖ a) / (n*perInterval) rounded once to T from the exact one, with b ⊖ a taken in T
// on the ends rounded to T, not h rounded again; any other h (tests pass
// steps no build uses, to reach faults) rounded to T.
template <class T>
T FormatSamplingStep(std::int32_t n, std::int32_t perInterval, Extended h,
                     const Interval& interval = {});

#define LAB_SAMPLING_STEP_OF(T) \
  extern template T FormatSamplingStep<T>(std::int32_t, std::int32_t, Extended, const Interval&);
LAB_FOR_EACH_FORMAT(LAB_SAMPLING_STEP_OF)
#undef LAB_SAMPLING_STEP_OF

// For k = 0 .. n*perInterval: x = (k mod perInterval) * h + MainNodes[k div perInterval], with
// MainNodes the grid PrepareSampling(MainNodes, n, ...) fills; hands (1, x, F(x)),
// (2, x, Lagrange1(n, x)), (3, x, Lagrange2(n, x)) to Receiver, rounded to doubles, all on the
// calling thread and in this order. Nothing for n*perInterval < 0. An error (a floating-point
// fault, as the literal algorithm meets it, or one the receiver raises) ends the sampling at that
// point; the points handed over before it stay handed over. Inputs that CheckSamplingInputs
// refuses raise its error. The samples are computed by Build::Sample, on the evaluator's grid,
// and only a sample that faults is redone literally, on the same grid.
void SampleCurves(std::int32_t n, std::int32_t perInterval, Extended h, TSampleReceiver& Receiver);
void SampleCurves(std::int32_t n, std::int32_t perInterval, Extended h, TSampleReceiver& Receiver,
                  const SamplingOptions& options);
// The same for a build, on its experiment's nodes, with the evaluator it holds; without one (a
// fault in its preparation) by the literal algorithm. With the barycentric form, each sample
// hands (4, x, Barycentric(n, x)) after the other three.
void SampleCurves(const Build& build, TSampleReceiver& Receiver,
                  const SamplingOptions& options = {});

// The same sequence of calls computed by the literal algorithm, one F, Lagrange1 and Lagrange2
// call per sample, on a grid MainNodes of its own that it prepares first (for n = 0, which no
// build reaches, the zero grid: the sample x = 0 and then the fault of the first evaluation): the
// reference the fast sampling is measured and checked against.
void SampleCurvesLiterally(std::int32_t n, std::int32_t perInterval, Extended h,
                           TSampleReceiver& Receiver);
// The same on the experiment's nodes, by Lagrange1On and Lagrange2On, with a Barycentric call
// after them when the experiment computes the barycentric form; in an IEEE arithmetic by FIn,
// Lagrange1In, Lagrange2In and BarycentricIn at x = r·h + G[q] in its format (G the grid of the
// format, h FormatSamplingStep's).
void SampleExperimentLiterally(std::int32_t n, std::int32_t perInterval, Extended h,
                               TSampleReceiver& Receiver, const Experiment& experiment);

LAB_VARIANT_END
}  // namespace core
