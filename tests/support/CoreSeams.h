// The tests' hold on the faults of the core: failed allocations of Arb, FLINT and GMP, workers of
// the pools that cannot start, a degree of the sweep whose build faults.
// tests/support/CoreSeams.cpp defines core::MayAllocate(), core::BeforeWorkerStart() and
// core::SweepBuild() in place of the library's, for the test programs that link it; unsteered, they
// do what the library's do.
#pragma once

#include <cstdint>

namespace testing_support {

// The count-th allocation through the functions core/FlintMemory.h installs from now on (1: the
// next, on whichever thread) fails as when memory is exhausted, and so do the `failures` - 1
// after it (with INT64_MAX, every one until it is turned off); 0 turns it off.
void FailFlintAllocations(std::int64_t count, std::int64_t failures = 1);

// From now on, starting worker number `worker` (from 0) of every run of the worker pool
// (core/OrderedPool.h: the sampling, the errors, the sweep) fails with std::bad_alloc, as when
// there is no memory for its stack; a negative number turns it off.
void FailWorkerStart(int worker);

// From now on, the sweep's build of degree n has the step −1, so that its first sample off a node
// (sample 1, for m > 1) lies at a negative x, where F faults; 0 turns it off.
void FaultSweepDegree(std::int32_t n);

}  // namespace testing_support
