// Chebyshev nodes of the second kind on the interval ([0, 2] by default): the extrema of the
// Chebyshev polynomial T_n on [−1, 1], moved onto [a, b], which crowd towards the ends where the
// equidistant grid lets the interpolant swing.
#pragma once

#include <cstdint>
#include <optional>

#include "core/FormatList.h"
#include "core/Interval.h"
#include "core/My_types.h"
#include "core/NumberFormat.h"
#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

// Stores a[j] = (a + b)/2 − (b − a)/2·cos(jπ/n) for 0 <= j <= n, a and b the interval's ends
// rounded to the format T (IntervalEndsIn<T>), each node the number of T (Extended, double or
// float) nearest to the exact value (ties to even), so that a[0] = a, a[n] = b; on the default
// [0, 2] a[j] = 1 − cos(jπ/n) and, for even n, a[n/2] = 1 exactly. The values are computed exactly
// (with Arb), never by the processor's cosine, so that every arithmetic gives the same bits.
// Elements above n are left alone. As InitNodes: n = 0 raises EZeroDivide, n < 0 or n > 1000
// EArgumentOutOfRangeException. Arb's memory running out raises rtl::EOutOfMemory
// (core/FlintMemory.h), and a later call computes anew. A build without Arb raises rtl::Exception
// with a message that says so.
template <class T>
void InitChebyshevNodesIn(NodeArrayOf<T>& a, std::int32_t n, const Interval& interval = {});

#define LAB_CHEBYSHEV_NODES_OF(T) \
  extern template void InitChebyshevNodesIn<T>(NodeArrayOf<T>&, std::int32_t, const Interval&);
LAB_FOR_EACH_FORMAT(LAB_CHEBYSHEV_NODES_OF)
#undef LAB_CHEBYSHEV_NODES_OF

// The extended nodes.
inline void InitChebyshevNodes(TNodeArray& a, std::int32_t n, const Interval& interval = {}) {
  InitChebyshevNodesIn<Extended>(a, n, interval);
}

// The node 1 − cos(jπ/n), 0 <= j <= n, in halves where it is rational: by Niven's theorem the
// cosine of a rational multiple of π is rational only where it is 0, ±1/2 or ±1, so only the
// nodes 0, 1/2, 1, 3/2 and 2, at j/n = 0, 1/3, 1/2, 2/3 and 1, are. None for the others.
constexpr std::optional<int> RationalChebyshevNodeInHalves(std::int32_t j, std::int32_t n) {
  if (j == 0) return 0;
  if (3 * j == n) return 1;
  if (2 * j == n) return 2;
  if (3 * j == 2 * n) return 3;
  if (j == n) return 4;
  return std::nullopt;
}

LAB_VARIANT_END
}  // namespace core
