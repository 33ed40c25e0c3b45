// Whether an allocation through the functions core/FlintMemory.h installs may go to the system.
// Defined alone in core/FlintAllocationGate.cpp, where every allocation may: a program that
// defines MayAllocate() itself (the tests, to make allocations fail) links its own, and that
// object file is then not taken from the library.
#pragma once

#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

// False makes the allocation about to be made fail as when memory is exhausted. Called from the
// libraries' allocations on any thread: must not throw nor allocate.
bool MayAllocate() noexcept;

LAB_VARIANT_END
}  // namespace core
