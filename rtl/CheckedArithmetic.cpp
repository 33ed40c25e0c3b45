#include "rtl/CheckedArithmetic.h"

#include "rtl/Exceptions.h"

namespace rtl {
LAB_VARIANT_BEGIN

void RaiseInvalidOp() { throw EInvalidOp(); }
void RaiseZeroDivide() { throw EZeroDivide(); }
void RaiseOverflow() { throw EOverflow(); }

namespace detail {

// A quiet NaN operand propagates without a fault, and so does an infinite one where the result
// is infinite; only results that finite, non-NaN operands produce are faults.
void CheckNonFinite(Extended r, Extended a, Extended b) {
  if (IsNaN(a) || IsNaN(b)) return;
  if (IsNaN(r)) RaiseInvalidOp();  // inf - inf, 0 * inf
  if (IsFinite(a) && IsFinite(b)) RaiseOverflow();
}

void CheckNonFiniteQuotient(Extended r, Extended a, Extended b) {
  if (IsNaN(a) || IsNaN(b)) return;
  if (IsNaN(r)) RaiseInvalidOp();  // 0 / 0, inf / inf
  if (!IsFinite(a)) return;        // inf / finite is an exact infinity
  if (b == ToExtended(0)) RaiseZeroDivide();
  RaiseOverflow();
}

void CheckNonFiniteRoot(Extended r, Extended x) {
  if (IsNaN(r) && !IsNaN(x)) RaiseInvalidOp();  // a negative argument
}

}  // namespace detail
LAB_VARIANT_END
}  // namespace rtl
