/*
 * Counts the processors this process may use, with the hardware count as fallback.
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
  // hardware_concurrency() returns 0 where the count is unknown.
  return std::max(1u, std::thread::hardware_concurrency());
}

LAB_VARIANT_END
}  // namespace core
