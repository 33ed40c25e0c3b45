#include "rtl/MallocArenas.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace rtl {
LAB_VARIANT_BEGIN

void LimitMallocArenas() {
#if defined(__GLIBC__)
  // --errors 1000 10 on 15 cores takes the same time with 2, 4 or one arena per thread.
  constexpr int kArenas = 4;
  mallopt(M_ARENA_MAX, kArenas);
#endif
}

LAB_VARIANT_END
}  // namespace rtl
