// The denominators of form 2, prepared once by the fast evaluator of every arithmetic.
#pragma once

#include <cstdint>

#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

// Q_i = Π_{j≠i} (X[i] − X[j]), multiplied up in increasing j as form 2 does, in the arithmetic A
// (rtl::CheckedArithmetic or rtl::CheckedIeeeArithmetic), which raises what a step faults.
template <class A, class Nodes>
typename A::Number Denominator(const Nodes& X, std::int32_t n, std::int32_t i) {
  typename A::Number q = A::Of(1);
  for (std::int32_t j = 0; j <= n; ++j) {
    if (j != i) q = A::Mul(A::Sub(X[i], X[j]), q);
  }
  return q;
}

LAB_VARIANT_END
}  // namespace core
