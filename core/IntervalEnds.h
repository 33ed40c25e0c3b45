// The ends of an interval as a build uses them: each rounded once to the number format, and the
// interval refused again where that format cannot hold it.
#pragma once

#include "core/Interval.h"
#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

template <class T>
struct EndsIn {
  T a;
  T b;
};

// a and b rounded to the nearest number of T (Extended, double or float), ties to even: exactly
// 0 and 2 for the default interval. Throws EIntervalError kOutOfRange for an end beyond T's
// finite range and kNotIncreasing where the rounded ends are not a < b. A build without MPFR,
// which the correct rounding needs, refuses any other interval than the default with
// rtl::Exception.
template <class T>
EndsIn<T> IntervalEndsIn(const Interval& interval);

LAB_VARIANT_END
}  // namespace core
