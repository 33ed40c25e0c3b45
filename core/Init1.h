// The node grid: n + 1 equidistant nodes on the interval, [0, 2] by default.
#pragma once

#include <cstdint>

#include "core/Interval.h"
#include "core/My_types.h"
#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

// Stores a[i] = i * ((b - a) / n) + a for 0 <= i < n, each step rounded once, and a[n] = b, the
// ends rounded to extended (IntervalEndsIn); on the default [0, 2] a[i] = i * (2 / n), a[n] = 2.
// Elements above n are left alone. n = 0 raises EZeroDivide before any element is written;
// n < 0 or n > 1000 raises EArgumentOutOfRangeException after that division, before any store.
void InitNodes(TNodeArray& a, std::int32_t n, const Interval& interval = {});

LAB_VARIANT_END
}  // namespace core
