// Whether the system lets the process run some more threads at once. Libraries that start
// threads of their own may wait for ever for one that could not start (Qt's bus connection does,
// where a user's thread limit or the address space for stacks runs out), so the program asks
// before it starts them.
#pragma once

#include "rtl/Variant.h"

namespace rtl {
LAB_VARIANT_BEGIN

// Starts `count` threads that all run at the same time, with the default stack, and ends them
// again; true when every one started.
bool ThreadsCanStart(int count);

LAB_VARIANT_END
}  // namespace rtl
