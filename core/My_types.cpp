/*
 * Gives the degree declared extern in the header its single definition.
 */
#include "core/My_types.h"

namespace core {
LAB_VARIANT_BEGIN

std::int32_t N = 0;

LAB_VARIANT_END
}  // namespace core
