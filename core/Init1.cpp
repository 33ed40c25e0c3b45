#include "core/Init1.h"

#include "core/InputLimits.h"
#include "core/IntervalEnds.h"
#include "rtl/CheckedArithmetic.h"

namespace core {
LAB_VARIANT_BEGIN

void InitNodes(TNodeArray& a, std::int32_t n, const Interval& interval) {
  const EndsIn<Extended> ends = IntervalEndsIn<Extended>(interval);
  // The division comes first, so that n = 0 fails with the division by zero and nothing else.
  const Extended h = rtl::CheckedDiv(rtl::CheckedSub(ends.b, ends.a), rtl::ToExtended(n));
  // Anything else would write outside the array.
  CheckDegree(n);
  for (std::int32_t i = 0; i <= n; ++i) {
    a[i] = rtl::CheckedAdd(rtl::CheckedMul(rtl::ToExtended(i), h), ends.a);
  }
  // i * h + a rounds to something else than b for some n (41 is the smallest on [0, 2]).
  a[n] = ends.b;
}

LAB_VARIANT_END
}  // namespace core
