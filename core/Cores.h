// How many threads can run at once: the cores this process may run on; and how many of them a
// piece of work pays for.
#pragma once

#include <cstdint>

#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

// The cores in the process's CPU affinity mask (taskset, cgroups), which can be fewer than the
// machine's; the machine's count where there is no mask to read. At least 1.
unsigned AvailableCores();

// The work, in factor updates of form 1 (a few nanoseconds each), that a thread of the worker
// pool must have to pay for itself: its start, its hand-overs and, on a loaded machine, its
// waits for a core, some milliseconds in all.
inline constexpr std::int64_t kWorkPerThread = std::int64_t{1} << 21;

// The threads that `work` pays for on `cores` cores: one per kWorkPerThread of it, at least one
// (the calling thread alone) and at most one per core.
unsigned ThreadsForWork(std::int64_t work, unsigned cores);

LAB_VARIANT_END
}  // namespace core
