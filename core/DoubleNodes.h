// The nodes and barycentric weights of an experiment in double arithmetic.
#pragma once

#include <cstdint>

#include "core/Experiment.h"
#include "core/My_types.h"
#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

// Equidistant: a[i] = i * (2 / n) for 0 <= i < n, each step rounded once to a double, and
// a[n] = 2, with the errors of InitNodes. Chebyshev: InitChebyshevDoubleNodes.
void InitDoubleNodes(NodeFamily family, TDoubleArray& a, std::int32_t n);

// The weights of BarycentricWeights, each the double nearest to the exact value.
void DoubleBarycentricWeights(NodeFamily family, std::int32_t n, TDoubleArray& w);

LAB_VARIANT_END
}  // namespace core
