#include "core/Init1.h"

#include "core/InputLimits.h"
#include "rtl/CheckedArithmetic.h"

namespace core {
LAB_VARIANT_BEGIN

namespace {
constexpr Extended kLowerEnd = rtl::ToExtended(0);
constexpr Extended kLength = rtl::ToExtended(2);
constexpr Extended kUpperEnd = rtl::ToExtended(2);
}  // namespace

void InitNodes(TNodeArray& a, std::int32_t n) {
  // The division comes first, so that n = 0 fails with the division by zero and nothing else.
  const Extended h = rtl::CheckedDiv(kLength, rtl::ToExtended(n));
  // Anything else would write outside the array.
  CheckDegree(n);
  for (std::int32_t i = 0; i <= n; ++i) {
    a[i] = rtl::CheckedAdd(rtl::CheckedMul(rtl::ToExtended(i), h), kLowerEnd);
  }
  // i * h rounds to something else than 2 for some n (41 is the smallest).
  a[n] = kUpperEnd;
}

LAB_VARIANT_END
}  // namespace core
