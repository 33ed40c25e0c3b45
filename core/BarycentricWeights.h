// The weights of the barycentric form P(x) = Σ t_j·Y[j] / Σ t_j, t_j = w_j / (x − X[j]).
#pragma once

#include <cstdint>

#include "core/Experiment.h"
#include "core/My_types.h"
#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

// Stores w[j] for 0 <= j <= n (1 to 1000), exactly or as the extended number nearest to the
// exact value (ties to even):
//   equidistant nodes: w_j = (−1)^j·C(n, j), the binomial computed exactly as an integer and
//                      rounded once (C(1000, 500) ≈ 2.7e299 is far inside the range);
//   Chebyshev nodes:   w_j = (−1)^j, halved at j = 0 and j = n.
// Both are the true weights 1 / Π_{k≠j}(X[j] − X[k]) up to a factor common to all j, which the
// quotient cancels. Elements above n are left alone.
void BarycentricWeights(NodeFamily family, std::int32_t n, TNodeArray& w);

LAB_VARIANT_END
}  // namespace core
