// Alone in its file: see core/FlintAllocationGate.h.
#include "core/FlintAllocationGate.h"

namespace core {
LAB_VARIANT_BEGIN

bool MayAllocate() noexcept { return true; }

LAB_VARIANT_END
}  // namespace core
