// The inner loops of forms 1 and 2 in the IEEE formats (double and single), for all terms of one
// abscissa at once. Each value is the rounded chain of the literal form, in its order, so that the
// results are bit for bit those of the literal algorithms whatever the processor runs them on.
// They run several terms at once, on the widest vectors the processor has (LaneKernelsIsa.h),
// and raise exactly the flags the literal chains raise.
#pragma once

#include "rtl/IeeeArithmetic.h"
#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

// T is double or float.
template <class T>
struct LaneKernels {
  // b[i] for i = 0 .. n: from b = 1, for j = 0 .. n, j != i, b = ((x − X[j])·b) / (X[i] − X[j]),
  // with dx[j] = x − X[j] already formed. Unchecked: a fault shows only in the IEEE flags.
  static void Form1Basis(const T* X, const T* dx, int n, T* b);
  // P[i] for i = 0 .. n: from P = prefix[i] (= dx[0]·…·dx[i−1], rounded in order), for
  // j = i + 1 .. n, P = dx[j]·P. Unchecked.
  static void Form2Numerators(const T* dx, const T* prefix, int n, T* P);
};

#define LAB_LANE_KERNELS_OF(T) extern template struct LaneKernels<T>;
LAB_FOR_EACH_IEEE_FORMAT(LAB_LANE_KERNELS_OF)
#undef LAB_LANE_KERNELS_OF

LAB_VARIANT_END
}  // namespace core
