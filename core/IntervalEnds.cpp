/*
 * Rounds an interval's typed ends to the format T through RoundConstant and refuses a pair that T
 * cannot hold as finite and increasing.
 */
#include "core/IntervalEnds.h"

#include "core/FormatList.h"
#include "core/Formula.h"
#include "core/FormulaEval.h"
#include "core/NumberFormat.h"
#include "rtl/CheckedArithmetic.h"

namespace core {
LAB_VARIANT_BEGIN

template <class T>
EndsIn<T> IntervalEndsIn(const Interval& interval) {
  using A = typename NumberFormat<T>::Plain;
  if (interval.IsDefault()) return {A::Of(0), A::Of(2)};
  const auto rounded = [](const std::string& text, char end) {
    const T value = detail::RoundConstant<T>({FormulaConstant::Kind::kDecimal, text});
    if (!rtl::IsFinite(NumberFormat<T>::Carrier(value)))
      throw EIntervalError(IntervalErrorKind::kOutOfRange, end, text);
    return value;
  };
  // Braces evaluate left to right, so a faulty a is reported before b.
  const EndsIn<T> ends{rounded(interval.Left(), 'a'), rounded(interval.Right(), 'b')};
  // Parse may have checked a wider format: 1 and 1.00000001 are distinct in double but equal in
  // float.
  if (!(ends.a < ends.b))
    throw EIntervalError(IntervalErrorKind::kNotIncreasing, 'a', interval.Left());
  return ends;
}

#define LAB_INTERVAL_ENDS_OF(T) template EndsIn<T> IntervalEndsIn<T>(const Interval&);
LAB_FOR_EACH_FORMAT(LAB_INTERVAL_ENDS_OF)
#undef LAB_INTERVAL_ENDS_OF

LAB_VARIANT_END
}  // namespace core
