// How many threads can run at once: the cores this process may run on.
#pragma once

#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

// The cores in the process's CPU affinity mask (taskset, cgroups), which can be fewer than the
// machine's; the machine's count where there is no mask to read. At least 1.
unsigned AvailableCores();

LAB_VARIANT_END
}  // namespace core
