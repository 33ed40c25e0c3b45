#include "core/Build.h"

#include "core/InputLimits.h"
#include "core/IntervalEnds.h"
#include "core/NumberFormat.h"
#include "core/SampleEvaluator.h"
#include "core/Sampling.h"
#include "rtl/Exceptions.h"
#include "rtl/FpuFlags.h"
#include "rtl/StrToInt.h"

namespace core {
LAB_VARIANT_BEGIN

SampleValues Build::Sample(std::int64_t k) const {
  const auto r = static_cast<std::int32_t>(k % pointsPerInterval);
  const auto q = static_cast<std::int32_t>(k / pointsPerInterval);
  const SampleEvaluator::Point point = evaluator->Sample(r, q, formatStep);
  const SampleEvaluator::Values& v = point.values;
  return {point.x, v.f, v.form1, v.form2, v.form3};
}

namespace {

// Ends the literal run after the first sample.
struct FirstSampleDone {};

class FirstSampleReceiver final : public TSampleReceiver {
public:
  explicit FirstSampleReceiver(int curves) : curves_(curves) {}
  void ReceivePoint(int, double, double) override {
    if (++points_ == curves_) throw FirstSampleDone{};
  }

private:
  int curves_;
  int points_ = 0;
};

// The fault the literal algorithm meets where the preparation met one. A fault of the nodes, of F
// there, of a denominator or of a weight recurs in every literal evaluation, so the first sample
// meets it, but the literal steps may meet another one before it: in single, form 2's 0 / 0 at
// x = 0 comes before a later denominator's overflow. Null where the first sample meets none.
std::exception_ptr FirstLiteralFault(const Build& build) {
  FirstSampleReceiver receiver(build.Curves());
  try {
    SampleExperimentLiterally(build.degree, build.pointsPerInterval, build.step, receiver,
                              build.experiment);
  } catch (const rtl::EMathError&) {
    return std::current_exception();
  } catch (...) {
    // FirstSampleDone, or an input no build has: the preparation's fault stands.
  }
  return nullptr;
}

}  // namespace

const SampleEvaluator& Build::Evaluator() const {
  if (!evaluator) std::rethrow_exception(fault);
  return *evaluator;
}

Build MakeBuild(std::int32_t n, std::int32_t perInterval, Extended h,
                const Experiment& experiment) {
  const std::int64_t intervals = static_cast<std::int64_t>(n) * perInterval;
  Build build{n, perInterval, h, intervals < 0 ? 0 : intervals + 1, nullptr, nullptr, experiment};
  if (build.samples == 0) return build;
  build.formatStep = VisitArithmetic(experiment.arithmetic, [&]<class T>(FormatTag<T>) {
    return NumberFormat<T>::Carrier(FormatSamplingStep<T>(n, perInterval, h, experiment.interval));
  });
  try {
    build.evaluator = std::make_shared<const SampleEvaluator>(n, experiment);
  } catch (const rtl::EMathError&) {
    build.fault = std::current_exception();
    if (experiment.arithmetic != Arithmetic::Extended) {
      if (std::exception_ptr literal = FirstLiteralFault(build)) build.fault = literal;
    }
  }
  return build;
}

Build BuildOfDegree(std::int32_t n, std::int32_t perInterval, const Experiment& experiment) {
  rtl::EstablishFpuEnvironment();
  return MakeBuild(n, perInterval, SamplingStep(n, perInterval, experiment.interval), experiment);
}

Build PrepareBuild(std::string_view nText, std::string_view mText, const Experiment& experiment) {
  const std::int32_t m = rtl::StrToInt(mText);
  const std::int32_t N = rtl::StrToInt(nText);
  CheckSamplingInputs(N, m);
  // The interval again, for the build's own format: it may have been read for another one.
  VisitArithmetic(experiment.arithmetic, [&]<class T>(FormatTag<T>) {
    static_cast<void>(IntervalEndsIn<T>(experiment.interval));
  });
  const Extended h = PrepareSampling(N, m, experiment.interval);
  return MakeBuild(N, m, h, experiment);
}

LAB_VARIANT_END
}  // namespace core
