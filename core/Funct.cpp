#include "core/Funct.h"

#include "rtl/CheckedArithmetic.h"

namespace core {

Extended F(Extended x) { return detail::EvaluateF<rtl::CheckedArithmetic>(x); }

}  // namespace core
