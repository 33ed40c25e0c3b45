// Alone in its file: see core/WorkerStart.h.
#include "core/WorkerStart.h"

namespace core {
LAB_VARIANT_BEGIN

void BeforeWorkerStart(unsigned) {}

LAB_VARIANT_END
}  // namespace core
