#include "core/My_types.h"

namespace core {

std::int32_t N = 0;

}  // namespace core
