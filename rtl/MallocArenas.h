// The C library's memory arenas, kept few.
#pragma once

#include "rtl/Variant.h"

namespace rtl {
LAB_VARIANT_BEGIN

// glibc gives threads arenas of their own, each reserving 64 MB of address space as it is made;
// with a thread per core that uses up a capped address space (ulimit -v) long before memory is
// short, and allocations fail where the program has no way to report them (in Qt's painting,
// say). A few arenas shared by all threads compute as fast here; under a cap so small that even
// those would take much of it, one. Call it first in main; elsewhere than glibc it does nothing.
void LimitMallocArenas();

LAB_VARIANT_END
}  // namespace rtl
