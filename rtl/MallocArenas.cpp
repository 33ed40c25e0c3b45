#include "rtl/MallocArenas.h"

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/resource.h>
#endif

namespace rtl {
LAB_VARIANT_BEGIN

void LimitMallocArenas() {
#if defined(__GLIBC__)
  // --errors 1000 10 on 15 cores takes the same time with 2, 4 or one arena per thread.
  constexpr int kArenas = 4;
  // What an arena other than the first reserves of the address space as it is made.
  constexpr rlim_t kArenaBytes = rlim_t{64} << 20;
  // Under a cap, no more than a quarter of it goes to the reservations of the arenas after the
  // first: below 256 MB every thread shares the first, which grows only as far as it is used,
  // rather than fall back to a mapping of its own per allocation, as glibc's threads do where no
  // arena can be made for them.
  int arenas = kArenas;
  rlimit space{};
  if (getrlimit(RLIMIT_AS, &space) == 0 && space.rlim_cur != RLIM_INFINITY) {
    const rlim_t affordable = space.rlim_cur / 4 / kArenaBytes + 1;
    if (affordable < static_cast<rlim_t>(kArenas)) arenas = static_cast<int>(affordable);
  }
  mallopt(M_ARENA_MAX, arenas);
#endif
}

LAB_VARIANT_END
}  // namespace rtl
