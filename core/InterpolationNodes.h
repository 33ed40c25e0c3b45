// The nodes of an experiment in each number format: the equidistant grid or the Chebyshev nodes.
#pragma once

#include <cstdint>

#include "core/Experiment.h"
#include "core/My_types.h"
#include "core/NumberFormat.h"
#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

// Equidistant: a[i] = i·(2/n) for 0 <= i < n, every step rounded once in the format T and checked,
// and a[n] = 2, with the errors of InitNodes (n = 0 raises EZeroDivide, n < 0 or n > 1000
// EArgumentOutOfRangeException); in extended exactly InitNodes' grid. Chebyshev:
// InitChebyshevNodesIn. T is Extended, double or float; elements above n are left alone.
template <class T>
void InitNodesIn(NodeFamily family, NodeArrayOf<T>& a, std::int32_t n);

// The equidistant grid alone, which the families' descriptors (core/NodeFamilies.h) name.
template <class T>
void InitEquidistantNodesIn(NodeArrayOf<T>& a, std::int32_t n);

// The extended nodes: InitNodes(a, n) or InitChebyshevNodes(a, n), with their errors.
inline void InitNodesOf(NodeFamily family, TNodeArray& a, std::int32_t n) {
  InitNodesIn<Extended>(family, a, n);
}

#define LAB_NODES_OF(T)                                                           \
  extern template void InitNodesIn<T>(NodeFamily, NodeArrayOf<T>&, std::int32_t); \
  extern template void InitEquidistantNodesIn<T>(NodeArrayOf<T>&, std::int32_t);
LAB_FOR_EACH_FORMAT(LAB_NODES_OF)
#undef LAB_NODES_OF

LAB_VARIANT_END
}  // namespace core
