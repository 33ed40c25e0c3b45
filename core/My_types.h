// The node-array types.
#pragma once

#include <array>
#include <cstdint>

#include "rtl/Extended.h"
#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

using rtl::Extended;

// The largest degree, and so the largest index of a node array.
inline constexpr std::int32_t kMaxDegree = 1000;

// Element i holds node i; after InitNodes with n, elements 0 to n hold the grid.
using TNodeArray = std::array<Extended, kMaxDegree + 1>;
// The same in double arithmetic.
using TDoubleArray = std::array<double, kMaxDegree + 1>;

LAB_VARIANT_END
}  // namespace core
