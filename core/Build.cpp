#include "core/Build.h"

#include "core/DoubleEvaluator.h"
#include "core/InputLimits.h"
#include "core/SampleEvaluator.h"
#include "core/Sampling.h"
#include "rtl/DoubleArithmetic.h"
#include "rtl/Exceptions.h"
#include "rtl/FpuFlags.h"
#include "rtl/StrToInt.h"

namespace core {
LAB_VARIANT_BEGIN

SampleValues Build::Sample(std::int64_t k) const {
  const auto r = static_cast<std::int32_t>(k % pointsPerInterval);
  const auto q = static_cast<std::int32_t>(k / pointsPerInterval);
  if (const DoubleEvaluator* inDouble = evaluator->Double()) {
    const DoubleEvaluator::Values v = inDouble->Sample(r, q, doubleStep);
    return {rtl::ExtendedOfDouble(v.x), rtl::ExtendedOfDouble(v.f), rtl::ExtendedOfDouble(v.form1),
            rtl::ExtendedOfDouble(v.form2), rtl::ExtendedOfDouble(v.form3)};
  }
  const Extended node = evaluator->SampleGrid()[q];
  const Extended x = rtl::ToExtended(r) * step + node;
  // On equidistant nodes every m-th sample lies on a node (unless h is not finite), where the
  // forms are known.
  const bool atNode = r == 0 && x == node && experiment.nodes == NodeFamily::Equidistant;
  const SampleEvaluator::Values values =
      atNode ? evaluator->EvaluateAtNode(q) : evaluator->Evaluate(x);
  return {x, values.f, values.form1, values.form2, values.form3};
}

const SampleEvaluator& Build::Evaluator() const {
  if (!evaluator) std::rethrow_exception(fault);
  return *evaluator;
}

Build MakeBuild(std::int32_t n, std::int32_t perInterval, Extended h,
                const Experiment& experiment) {
  const std::int64_t intervals = static_cast<std::int64_t>(n) * perInterval;
  Build build{n, perInterval, h, intervals < 0 ? 0 : intervals + 1, nullptr, nullptr, experiment};
  if (build.samples == 0) return build;
  if (experiment.arithmetic == Arithmetic::Double) {
    build.doubleStep = DoubleSamplingStep(n, perInterval, h);
  }
  try {
    build.evaluator = std::make_shared<const SampleEvaluator>(n, experiment);
  } catch (const rtl::EMathError&) {
    build.fault = std::current_exception();
  }
  return build;
}

Build BuildOfDegree(std::int32_t n, std::int32_t perInterval, const Experiment& experiment) {
  rtl::EstablishFpuEnvironment();
  return MakeBuild(n, perInterval, SamplingStep(n, perInterval), experiment);
}

Build PrepareBuild(std::string_view nText, std::string_view mText, const Experiment& experiment) {
  const std::int32_t m = rtl::StrToInt(mText);
  const std::int32_t N = rtl::StrToInt(nText);
  CheckSamplingInputs(N, m);
  const Extended h = PrepareSampling(N, m);
  return MakeBuild(N, m, h, experiment);
}

LAB_VARIANT_END
}  // namespace core
