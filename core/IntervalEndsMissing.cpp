// The interval's ends in a core built without MPFR, which their correct rounding needs: the
// default [0, 2] alone, any other interval refused with a message that says so.
#include "core/FormatList.h"
#include "core/IntervalEnds.h"
#include "core/NumberFormat.h"
#include "rtl/Exceptions.h"

namespace core {
LAB_VARIANT_BEGIN

template <class T>
EndsIn<T> IntervalEndsIn(const Interval& interval) {
  using A = typename NumberFormat<T>::Plain;
  if (!interval.IsDefault())
    throw rtl::Exception(
        "This build of Lagrange Lab interpolates on [0, 2] only: other intervals need MPFR");
  return {A::Of(0), A::Of(2)};
}

#define LAB_INTERVAL_ENDS_OF(T) template EndsIn<T> IntervalEndsIn<T>(const Interval&);
LAB_FOR_EACH_FORMAT(LAB_INTERVAL_ENDS_OF)
#undef LAB_INTERVAL_ENDS_OF

LAB_VARIANT_END
}  // namespace core
