// The inner loops of forms 1 and 2 in extended arithmetic, for all terms of one abscissa at once,
// with the interface of LaneKernels (core/LaneKernels.h): each value the rounded chain of the
// literal form, in its order. Several terms go side by side, so that the x87 divider and
// multiplier, which are pipelined, work on independent chains instead of waiting on one.
#pragma once

#include <vector>

#include "core/My_types.h"
#include "rtl/Variant.h"

#if LAB_SOFT_EXTENDED
#include "rtl/SoftDivisor.h"
#endif

namespace core {
LAB_VARIANT_BEGIN

class ExtendedKernels {
public:
  // For the n + 1 nodes X (which must outlive the kernels); with form 1 the software arithmetic
  // keeps the node differences.
  ExtendedKernels(const Extended* X, int n, bool form1);

  // b[i] for i = 0 .. n: from b = 1, for j = 0 .. n, j != i, b = ((x − X[j])·b) / (X[i] − X[j]),
  // with dx[j] = x − X[j] already formed. Unchecked: a fault shows only in the FPU flags.
  void Form1Basis(const Extended* X, const Extended* dx, int n, Extended* b) const;
  // P[i] for i = 0 .. n: from P = prefix[i] (= dx[0]·…·dx[i−1], rounded in order), for
  // j = i + 1 .. n, P = dx[j]·P. Unchecked.
  static void Form2Numerators(const Extended* dx, const Extended* prefix, int n, Extended* P);

private:
  // X[i] - X[j] at [i * (n + 1) + j], kept only for the software arithmetic, where a stored
  // difference costs less than a subtraction and, prepared as a divisor, divides faster.
#if LAB_SOFT_EXTENDED
  using NodeDifference = rtl::SoftDivisor;
#else
  using NodeDifference = Extended;
#endif
  static constexpr bool kStoreDifferences = LAB_SOFT_EXTENDED != 0;
  std::vector<NodeDifference> differences_;
};

LAB_VARIANT_END
}  // namespace core
