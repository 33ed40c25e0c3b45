// The node grid: n + 1 equidistant nodes on [0, 2].
#pragma once

#include <cstdint>

#include "core/My_types.h"
#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

// Stores a[i] = i * (2 / n) for 0 <= i < n, each step rounded once, and a[n] = 2 exactly.
// Elements above n are left alone. n = 0 raises EZeroDivide before any element is written;
// n < 0 or n > 1000 raises EArgumentOutOfRangeException after that division, before any store.
void InitNodes(TNodeArray& a, std::int32_t n);

LAB_VARIANT_END
}  // namespace core
