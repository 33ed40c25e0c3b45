#include "core/Sampling.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#include "core/Cores.h"
#include "core/FormatList.h"
#include "core/Funct.h"
#include "core/Init1.h"
#include "core/InputLimits.h"
#include "core/InterpolationNodes.h"
#include "core/IntervalEnds.h"
#include "core/NumberFormat.h"
#include "core/OrderedSampling.h"
#include "core/PLag.h"
#include "core/SampleEvaluator.h"
#include "core/TestFunction.h"
#include "rtl/CheckedArithmetic.h"
#include "rtl/Exceptions.h"
#include "rtl/FpuFlags.h"
#include "rtl/IeeeArithmetic.h"

namespace core {
LAB_VARIANT_BEGIN

namespace {

// n*perInterval in 32-bit two's complement; the inputs have been checked, so it does not wrap.
std::int32_t SampleIntervals(std::int32_t n, std::int32_t perInterval) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(n) *
                                   static_cast<std::uint32_t>(perInterval));
}

// length / intervals (length > 0 finite, intervals != 0) rounded once to T. A format that holds
// every 32-bit integer (double) does it in one division; a narrower one (single) does not, and
// its quotient is rounded from the exact one: with length = L·2^e, L an integer of the format's
// width, L / |intervals| = M·2^-s with M taken to the format's width by integer division. (A
// quotient below the format's normal range would round twice; no interval a build accepts comes
// near it, as long as b − a is above 2^-90.)
template <class T>
T QuotientRoundedOnce(T length, std::int32_t intervals) {
  constexpr int kDigits = std::numeric_limits<T>::digits;
  if constexpr (kDigits >= 32) {
    return rtl::CheckedIeeeArithmetic<T>::Div(length, static_cast<T>(intervals));
  } else {
    const std::uint64_t k = intervals < 0 ? 0 - static_cast<std::uint64_t>(intervals)
                                          : static_cast<std::uint64_t>(intervals);
    int e = 0;
    const T fraction = std::frexp(length, &e);  // length = fraction·2^e, 1/2 <= fraction < 1
    const auto L = static_cast<std::uint64_t>(std::ldexp(fraction, kDigits));  // exact
    e -= kDigits;
    // The smallest s with L·2^s / k >= 2^(digits-1), so that the quotient has `digits` bits
    // before the point.
    int s = 0;
    while ((L << s) / k < (std::uint64_t{1} << (kDigits - 1))) ++s;
    const std::uint64_t numerator = L << s;
    std::uint64_t significand = numerator / k;
    const std::uint64_t remainder = numerator % k;
    // To nearest, ties to even.
    if (2 * remainder > k || (2 * remainder == k && (significand & 1U) != 0)) ++significand;
    const T magnitude = std::ldexp(static_cast<T>(significand), e - s);  // exact
    return intervals < 0 ? -magnitude : magnitude;
  }
}

// What both samplings do first: refuse inputs outside the data model, start from a clean
// environment, and return n*perInterval, negative when there is nothing to sample.
std::int32_t StartSampling(std::int32_t n, std::int32_t perInterval) {
  CheckSamplingInputs(n, perInterval);
  rtl::EstablishFpuEnvironment();
  const std::int32_t P = SampleIntervals(n, perInterval);
  // k mod perInterval, with no preparation to fail first
  if (P >= 0 && perInterval == 0) throw rtl::EDivByZero();
  return P;
}

// One sample k of the literal algorithm in an IEEE format, every step checked.
template <class T>
void DeliverIeeeSampleLiterally(std::int32_t n, std::int32_t perInterval, Extended h,
                                std::int32_t k, TSampleReceiver& receiver,
                                const Experiment& experiment) {
  using A = rtl::CheckedIeeeArithmetic<T>;
  const std::int32_t r = k % perInterval;
  const std::int32_t q = k / perInterval;
  const Interval& interval = experiment.interval;
  NodeArrayOf<T> grid;
  InitNodesIn<T>(NodeFamily::Equidistant, grid, n, interval);
  const T x = A::Add(A::Mul(static_cast<T>(r), FormatSamplingStep<T>(n, perInterval, h, interval)),
                     grid[q]);
  receiver.ReceivePoint(1, x, FOf<A>(experiment, x));
  const Formula* function = experiment.function.get();
  for (const FormDescriptor& form : experiment.forms) {
    receiver.ReceivePoint(form.curve, x,
                          LiteralFormIn<T>(form.id, experiment.nodes, n, x, function, interval));
  }
}

// One sample k of the literal algorithm on the grid MainNodes, every step checked where it
// happens.
void DeliverSampleLiterally(std::int32_t n, std::int32_t perInterval, Extended h,
                            const TNodeArray& MainNodes, std::int32_t k, TSampleReceiver& receiver,
                            const Experiment& experiment) {
  if (experiment.arithmetic != Arithmetic::Extended) {
    VisitArithmetic(experiment.arithmetic, [&]<class T>(FormatTag<T>) {
      if constexpr (!std::is_same_v<T, Extended>) {
        DeliverIeeeSampleLiterally<T>(n, perInterval, h, k, receiver, experiment);
      }
    });
    return;
  }
  const std::int32_t r = k % perInterval;
  const std::int32_t q = k / perInterval;
  const Extended x = rtl::CheckedAdd(rtl::CheckedMul(rtl::ToExtended(r), h), MainNodes[q]);
  const Formula* function = experiment.function.get();
  Extended y = function ? EvaluateFormula<rtl::CheckedArithmetic>(*function, x) : F(x);
  receiver.ReceivePoint(1, rtl::CheckedToDouble(x), rtl::CheckedToDouble(y));
  for (const FormDescriptor& form : experiment.forms) {
    switch (form.id) {
      case FormId::Form1:
        y = Lagrange1On(experiment.nodes, n, x, function, experiment.interval);
        break;
      case FormId::Form2:
        y = Lagrange2On(experiment.nodes, n, x, function, experiment.interval);
        break;
      case FormId::Barycentric:
        y = Barycentric(n, x, experiment.nodes, function, experiment.interval);
        break;
    }
    receiver.ReceivePoint(form.curve, rtl::CheckedToDouble(x), rtl::CheckedToDouble(y));
  }
}

// Work per sample, in factor updates: n*(n+1) of form 1 dominate, plus F and the sums.
std::int64_t WorkPerSample(std::int32_t n) {
  return (static_cast<std::int64_t>(n) + 1) * (n + 1) + 16;
}

// About this much work per chunk, a millisecond or two, makes the hand-over between threads rare
// beside the computing: at N = 400 six samples, from N = 724 on one.
constexpr std::int64_t kChunkWork = std::int64_t{1} << 20;
// Yet every thread gets at least this many chunks, so that a small build still spreads evenly.
constexpr std::int64_t kChunksPerThread = 4;
constexpr std::int64_t kMaxChunkSamples = 1024;

OrderedRunOptions RunOptionsFor(std::int32_t n, std::int64_t samples,
                                const SamplingOptions& options) {
  OrderedRunOptions run;
  if (options.threads > 0) {
    run.threads = options.threads;
  } else {
    // As many workers as the work pays for; 1 is the calling thread alone.
    run.threads = ThreadsForWork(samples * WorkPerSample(n), AvailableCores());
  }
  if (options.chunkSamples > 0) {
    run.chunkSamples = options.chunkSamples;
  } else {
    const std::int64_t spread = samples / (kChunksPerThread * std::int64_t{run.threads});
    run.chunkSamples = std::clamp<std::int64_t>(
        kChunkWork / WorkPerSample(n), 1, std::clamp<std::int64_t>(spread, 1, kMaxChunkSamples));
  }
  return run;
}

// Kept out of line so that the fault flags read around the call cover exactly its arithmetic.
[[gnu::noinline]] void ComputeSampleValues(const Build& build, std::int32_t k,
                                           SampleResult& result) {
  const SampleValues values = build.Sample(k);
  result.X = static_cast<double>(values.x);
  result.Y[0] = static_cast<double>(values.f);
  for (const FormDescriptor& form : kForms)
    result.Y[form.curve - 1] = static_cast<double>(values.Form(form.id));
}

class FastComputer final : public SampleComputer {
public:
  explicit FastComputer(const Build& build) : build_(build) {}

  void Compute(std::int64_t k, SampleResult& result) const noexcept override {
    rtl::ClearFpuFlags();
    ComputeSampleValues(build_, static_cast<std::int32_t>(k), result);
    result.faulted = rtl::RaisedFpuFaults() != 0;
  }

private:
  const Build& build_;
};

class ReceiverSink final : public SampleSink {
public:
  ReceiverSink(const Build& build, TSampleReceiver& receiver)
      : n_(build.degree),
        perInterval_(build.pointsPerInterval),
        h_(build.step),
        grid_(build.evaluator->SampleGrid()),
        experiment_(build.experiment),
        receiver_(receiver) {}

  void Deliver(std::int64_t k, const SampleResult& result) override {
    if (result.faulted) {
      // Somewhere in this sample the literal algorithm meets a fault: redo it step by step so
      // that the error arises exactly where it does there, after the same points.
      // The evaluator's sample grid is the literal algorithm's MainNodes, bit for bit.
      DeliverSampleLiterally(n_, perInterval_, h_, grid_, static_cast<std::int32_t>(k), receiver_,
                             experiment_);
      return;
    }
    receiver_.ReceivePoint(1, result.X, result.Y[0]);
    // Y holds the ordinates of the curves 1 to 4.
    for (const FormDescriptor& form : experiment_.forms)
      receiver_.ReceivePoint(form.curve, result.X, result.Y[form.curve - 1]);
  }

private:
  std::int32_t n_;
  std::int32_t perInterval_;
  Extended h_;
  const TNodeArray& grid_;
  Experiment experiment_;
  TSampleReceiver& receiver_;
};

}  // namespace

Extended PrepareSampling(TNodeArray& MainNodes, std::int32_t n, std::int32_t perInterval,
                         const Interval& interval) {
  rtl::EstablishFpuEnvironment();
  InitNodes(MainNodes, n, interval);
  return SamplingStep(n, perInterval, interval);
}

Extended PrepareSampling(std::int32_t n, std::int32_t perInterval, const Interval& interval) {
  TNodeArray MainNodes;
  return PrepareSampling(MainNodes, n, perInterval, interval);
}

Extended SamplingStep(std::int32_t n, std::int32_t perInterval, const Interval& interval) {
  const EndsIn<Extended> ends = IntervalEndsIn<Extended>(interval);
  return rtl::CheckedDiv(rtl::CheckedSub(ends.b, ends.a),
                         rtl::ToExtended(SampleIntervals(n, perInterval)));
}

template <class T>
T FormatSamplingStep(std::int32_t n, std::int32_t perInterval, Extended h,
                     const Interval& interval) {
  if constexpr (std::is_same_v<T, Extended>) {
    return h;
  } else {
    const std::int32_t intervals = SampleIntervals(n, perInterval);
    if (intervals != 0) {
      const EndsIn<Extended> wide = IntervalEndsIn<Extended>(interval);
      if (h == (wide.b - wide.a) / rtl::ToExtended(intervals)) {
        const EndsIn<T> ends = IntervalEndsIn<T>(interval);
        return QuotientRoundedOnce<T>(rtl::CheckedIeeeArithmetic<T>::Sub(ends.b, ends.a),
                                      intervals);
      }
    }
    return NumberFormat<T>::FromCarrier(h);
  }
}

#define LAB_SAMPLING_STEP_OF(T) \
  template T FormatSamplingStep<T>(std::int32_t, std::int32_t, Extended, const Interval&);
LAB_FOR_EACH_FORMAT(LAB_SAMPLING_STEP_OF)
#undef LAB_SAMPLING_STEP_OF

void SampleCurves(std::int32_t n, std::int32_t perInterval, Extended h, TSampleReceiver& Receiver) {
  SampleCurves(n, perInterval, h, Receiver, SamplingOptions{});
}

void SampleCurves(std::int32_t n, std::int32_t perInterval, Extended h, TSampleReceiver& Receiver,
                  const SamplingOptions& options) {
  if (StartSampling(n, perInterval) < 0) return;
  SampleCurves(MakeBuild(n, perInterval, h), Receiver, options);
}

void SampleCurves(const Build& build, TSampleReceiver& Receiver, const SamplingOptions& options) {
  const std::int32_t n = build.degree;
  if (StartSampling(n, build.pointsPerInterval) < 0) return;
  if (!build.evaluator) {
    // The literal algorithm meets this fault in its first evaluation, after the first point.
    SampleExperimentLiterally(n, build.pointsPerInterval, build.step, Receiver, build.experiment);
    return;
  }
  const FastComputer computer(build);
  ReceiverSink sink(build, Receiver);
  RunOrdered(build.samples, RunOptionsFor(n, build.samples, options), computer, sink);
}

void SampleCurvesLiterally(std::int32_t n, std::int32_t perInterval, Extended h,
                           TSampleReceiver& Receiver) {
  SampleExperimentLiterally(n, perInterval, h, Receiver, Experiment{});
}

void SampleExperimentLiterally(std::int32_t n, std::int32_t perInterval, Extended h,
                               TSampleReceiver& Receiver, const Experiment& experiment) {
  const std::int32_t P = StartSampling(n, perInterval);
  if (P < 0) return;
  // Every grid starts with 0, the only node a degree of 0 reads before its first evaluation fails.
  TNodeArray MainNodes{};
  if (n != 0) PrepareSampling(MainNodes, n, perInterval, experiment.interval);
  for (std::int32_t k = 0;; ++k) {
    DeliverSampleLiterally(n, perInterval, h, MainNodes, k, Receiver, experiment);
    if (k == P) break;
  }
}

LAB_VARIANT_END
}  // namespace core
