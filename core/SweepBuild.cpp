// Alone in its file: see core/SweepBuild.h.
#include "core/SweepBuild.h"

namespace core {
LAB_VARIANT_BEGIN

Build SweepBuild(std::int32_t n, std::int32_t perInterval, const Experiment& experiment) {
  return BuildOfDegree(n, perInterval, experiment);
}

LAB_VARIANT_END
}  // namespace core
