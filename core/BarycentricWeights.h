// The weights of the barycentric form P(x) = Σ t_j·Y[j] / Σ t_j, t_j = w_j / (x − X[j]).
#pragma once

#include <cstdint>

#include "core/Experiment.h"
#include "core/My_types.h"
#include "core/NumberFormat.h"
#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

// Stores w[j] for 0 <= j <= n (1 to 1000), exactly or as the number of the format T (Extended,
// double or float) nearest to the exact value (ties to even):
//   equidistant nodes: w_j = (−1)^j·C(n, j), the binomial computed exactly as an integer and
//                      rounded once (C(1000, 500) ≈ 2.7e299 is far inside the range of extended
//                      and double; a single holds the binomials only up to n = 131 or so, and a
//                      weight beyond its range raises EOverflow, as rounding a step there does);
//   Chebyshev nodes:   w_j = (−1)^j, halved at j = 0 and j = n.
// Both are the true weights 1 / Π_{k≠j}(X[j] − X[k]) up to a factor common to all j, which the
// quotient cancels. Elements above n are left alone.
template <class T>
void BarycentricWeightsIn(NodeFamily family, std::int32_t n, NodeArrayOf<T>& w);

// The two kinds of weights, which the families' descriptors (core/NodeFamilies.h) name:
// (−1)^j·C(n, j), and (−1)^j halved at the ends.
template <class T>
void BinomialWeightsIn(std::int32_t n, NodeArrayOf<T>& w);
template <class T>
void AlternatingWeightsIn(std::int32_t n, NodeArrayOf<T>& w);

#define LAB_WEIGHTS_OF(T)                                                      \
  extern template void BinomialWeightsIn<T>(std::int32_t, NodeArrayOf<T>&);    \
  extern template void AlternatingWeightsIn<T>(std::int32_t, NodeArrayOf<T>&); \
  extern template void BarycentricWeightsIn<T>(NodeFamily, std::int32_t, NodeArrayOf<T>&);
LAB_FOR_EACH_FORMAT(LAB_WEIGHTS_OF)
#undef LAB_WEIGHTS_OF

// The extended weights.
inline void BarycentricWeights(NodeFamily family, std::int32_t n, TNodeArray& w) {
  BarycentricWeightsIn<Extended>(family, n, w);
}

LAB_VARIANT_END
}  // namespace core
