// The allocations of Arb, FLINT and GMP, which the exact reference computes with. Their own way
// out of a failed allocation prints and aborts (FLINT's printing allocates in turn and recurses
// until the stack overflows), and neither library may be unwound through in the middle of an
// operation. So the allocation functions installed here serve a failed allocation from a reserve
// set aside beforehand and mark the thread; the exact reference checks the mark between its
// operations and ends the computation there with rtl::EOutOfMemory, thrown from our own code.
#pragma once

#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

// Installs the allocation functions, once per process; later calls do nothing. Every use of the
// libraries calls it first (the exact reference does). Throws rtl::EOutOfMemory when there is no
// memory for the reserve, and then installs nothing.
void InstallFlintMemory();

// Throws rtl::EOutOfMemory when an allocation on this thread has failed since the last check,
// and forgets that failure. The memory served from the reserve goes back to it when freed.
void CheckFlintMemory();

// FLINT and MPFR keep caches per thread that only flint_cleanup and mpfr_free_cache free: every
// thread that computes with them calls this, and its caches go when it ends, so that many
// short-lived workers leak nothing.
// Where there is no memory to note that, they stay; nothing fails.
void ReleaseFlintCachesAtThreadExit();

LAB_VARIANT_END
}  // namespace core
