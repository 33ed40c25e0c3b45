// The C library's memory arenas, kept few.
#pragma once

#include <cstddef>
#include <optional>

#include "rtl/Variant.h"

namespace rtl {
LAB_VARIANT_BEGIN

// glibc gives threads arenas of their own, each reserving 64 MB of address space as it is made;
// with a thread per core that uses up a capped address space (ulimit -v) long before memory is
// short, and allocations fail where the program has no way to report them (in Qt's painting,
// say). A few arenas shared by all threads compute as fast here; under a cap, only as many as
// reserve an eighth of it at most (under 512 MB, none but the main one, which reserves nothing).
// Call it first in main; elsewhere than glibc it does nothing.
void LimitMallocArenas();

// How many arenas LimitMallocArenas allows under an address-space cap of `capBytes` (none: no
// cap).
int MallocArenasFor(std::optional<std::size_t> capBytes);

// The address-space cap (RLIMIT_AS) of the process in bytes, or none.
std::optional<std::size_t> AddressSpaceCap();

LAB_VARIANT_END
}  // namespace rtl
