/*
 * Asks the system for the usable cores, and separately divides work into threads under a core
 * count the caller passes in.
 */
#include "core/Cores.h"

#include <algorithm>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace core {
LAB_VARIANT_BEGIN

unsigned AvailableCores() {
#if defined(__linux__)
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0)
    return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
#endif
  // hardware_concurrency may return 0 for unknown.
  return std::max(1u, std::thread::hardware_concurrency());
}

unsigned ThreadsForWork(std::int64_t work, unsigned cores) {
  const std::int64_t paid = std::max<std::int64_t>(work, 0) / kWorkPerThread;
  // With cores 0 the inner max keeps clamp's bounds ordered; 5 paid threads on 4 cores give 4.
  return static_cast<unsigned>(std::clamp<std::int64_t>(paid, 1, std::max(1u, cores)));
}

LAB_VARIANT_END
}  // namespace core
