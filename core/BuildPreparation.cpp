/*
 * Turns the two input texts into checked sampling parameters and counts the points they will
 * yield.
 */
#include "core/BuildPreparation.h"

#include "core/InputLimits.h"
#include "core/Sampling.h"
#include "rtl/StrToInt.h"

namespace core {
LAB_VARIANT_BEGIN

PreparedBuild PrepareBuild(std::string_view nText, std::string_view mText) {
  m = rtl::StrToInt(mText);
  N = rtl::StrToInt(nText);
  CheckSamplingInputs(N, m);
  const Extended h = PrepareSampling(N, m);
  const std::int64_t intervals = static_cast<std::int64_t>(N) * m;
  // N = 4 and m = 5 give 20 intervals, 21 samples and 63 points.
  return {N, m, h, intervals < 0 ? 0 : 3 * (intervals + 1)};
}

LAB_VARIANT_END
}  // namespace core
