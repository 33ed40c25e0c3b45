// The nodes of an experiment: the equidistant grid of InitNodes or the Chebyshev nodes.
#pragma once

#include <cstdint>

#include "core/Experiment.h"
#include "core/My_types.h"
#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

// InitNodes(a, n) or InitChebyshevNodes(a, n), with their errors.
void InitNodesOf(NodeFamily family, TNodeArray& a, std::int32_t n);

LAB_VARIANT_END
}  // namespace core
