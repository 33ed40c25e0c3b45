// Chebyshev nodes of the second kind on [0, 2]: the extrema of the Chebyshev polynomial T_n on
// [−1, 1], shifted by 1, which crowd towards the ends where the equidistant grid lets the
// interpolant swing.
#pragma once

#include <cstdint>

#include "core/My_types.h"
#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

// Stores a[j] = 1 − cos(jπ/n) for 0 <= j <= n, each the extended number nearest to the exact
// value (ties to even), so that a[0] = 0, a[n] = 2 and, for even n, a[n/2] = 1 exactly. The
// values are computed exactly (with Arb), never by the processor's cosine, so that every
// arithmetic gives the same bits. Elements above n are left alone. As InitNodes: n = 0 raises
// EZeroDivide, n < 0 or n > 1000 EArgumentOutOfRangeException. Arb's memory running out raises
// rtl::EOutOfMemory (core/FlintMemory.h), and a later call computes anew. A build without Arb
// raises rtl::Exception with a message that says so.
void InitChebyshevNodes(TNodeArray& a, std::int32_t n);

// The same nodes as doubles: each the double nearest to the exact value, with the same errors.
void InitChebyshevDoubleNodes(TDoubleArray& a, std::int32_t n);

LAB_VARIANT_END
}  // namespace core
