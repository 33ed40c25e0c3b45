// The inputs the interpolation can take. A build and the headless sampler both refuse anything
// else before the sampling starts: the node arrays hold degrees up to 1000 and the number of
// samples is a 32-bit count.
#pragma once

#include <cstdint>

#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

// Throws EArgumentOutOfRangeException unless 0 <= n <= 1000. Zero passes: the node grid reports
// it as the division by zero it is.
void CheckDegree(std::int32_t n);
// The same for what takes its nodes ready made, where 0 has no division to fail.
void CheckPositiveDegree(std::int32_t n);

// CheckDegree(n), then throws EArgumentOutOfRangeException unless n * perInterval (N*m) lies in
// the 32-bit signed range. perInterval = 0 and perInterval < 0 pass (no samples, or a division by
// zero when preparing).
void CheckSamplingInputs(std::int32_t n, std::int32_t perInterval);

LAB_VARIANT_END
}  // namespace core
