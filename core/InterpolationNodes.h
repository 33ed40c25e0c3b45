// The nodes of an experiment in each number format: the equidistant grid or the Chebyshev nodes.
#pragma once

#include <cstdint>

#include "core/Experiment.h"
#include "core/My_types.h"
#include "core/NumberFormat.h"
#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

// Equidistant: a[i] = i·g + a with g = (b − a)/n for 0 <= i < n, every step rounded once in the
// format T and checked, the ends a and b those of IntervalEndsIn<T>, and a[n] = b; on the default
// [0, 2] that is a[i] = i·(2/n) and a[n] = 2. With the errors of InitNodes (n = 0 raises
// EZeroDivide, n < 0 or n > 1000 EArgumentOutOfRangeException); in extended exactly InitNodes'
// grid. Chebyshev: InitChebyshevNodesIn. T is Extended, double or float; elements above n are left
// alone.
template <class T>
void InitNodesIn(NodeFamily family, NodeArrayOf<T>& a, std::int32_t n,
                 const Interval& interval = {});

// The equidistant grid alone, which the families' descriptors (core/NodeFamilies.h) name.
template <class T>
void InitEquidistantNodesIn(NodeArrayOf<T>& a, std::int32_t n, const Interval& interval = {});

// The extended nodes: InitNodes(a, n) or InitChebyshevNodes(a, n), with their errors.
inline void InitNodesOf(NodeFamily family, TNodeArray& a, std::int32_t n,
                        const Interval& interval = {}) {
  InitNodesIn<Extended>(family, a, n, interval);
}

#define LAB_NODES_OF(T)                                                                            \
  extern template void InitNodesIn<T>(NodeFamily, NodeArrayOf<T>&, std::int32_t, const Interval&); \
  extern template void InitEquidistantNodesIn<T>(NodeArrayOf<T>&, std::int32_t, const Interval&);
LAB_FOR_EACH_FORMAT(LAB_NODES_OF)
#undef LAB_NODES_OF

LAB_VARIANT_END
}  // namespace core
