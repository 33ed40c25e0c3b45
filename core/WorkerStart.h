// The moment before the worker pool (core/OrderedPool.h) starts one of its threads. Defined alone
// in core/WorkerStart.cpp, where it does nothing: a program that defines BeforeWorkerStart() itself
// (the tests, to make a start fail) links its own, and that object file is then not taken from the
// library.
#pragma once

#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

// Called on the thread that starts worker number `worker` (from 0) of a run. May throw
// std::bad_alloc or std::system_error, as a failed start does; the worker then is not started.
void BeforeWorkerStart(unsigned worker);

LAB_VARIANT_END
}  // namespace core
