#include "rtl/MallocArenas.h"

#include <sys/resource.h>

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace rtl {
LAB_VARIANT_BEGIN
namespace {

// --errors 1000 10 on 15 cores takes the same time with 2, 4 or one arena per thread.
constexpr int kArenas = 4;
// The address space one arena of glibc's reserves as it is made, on 64-bit systems.
constexpr std::size_t kArenaBytes = std::size_t{64} << 20;
// The share of a capped address space the arenas may reserve together.
constexpr std::size_t kArenaShare = 8;

}  // namespace

std::optional<std::size_t> AddressSpaceCap() {
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::nullopt;
  return static_cast<std::size_t>(limit.rlim_cur);
}

int MallocArenasFor(std::optional<std::size_t> capBytes) {
  if (!capBytes) return kArenas;
  // The main arena grows with the heap and reserves nothing ahead; each further one does.
  const std::size_t further = *capBytes / kArenaShare / kArenaBytes;
  return static_cast<int>(std::min<std::size_t>(further, kArenas - 1)) + 1;
}

void LimitMallocArenas() {
#if defined(__GLIBC__)
  mallopt(M_ARENA_MAX, MallocArenasFor(AddressSpaceCap()));
#endif
}

LAB_VARIANT_END
}  // namespace rtl
