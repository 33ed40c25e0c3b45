#include "core/Funct.h"

#include "rtl/CheckedArithmetic.h"
#include "rtl/FpuFlags.h"
#include "rtl/IeeeArithmetic.h"

namespace core {
LAB_VARIANT_BEGIN
namespace {

// Out of line, so that the flags read around the call cover exactly its arithmetic.
[[gnu::noinline]] Extended FUnchecked(Extended x) {
  return detail::EvaluateF<rtl::PlainArithmetic>(x);
}

}  // namespace

Extended F(Extended x) {
  rtl::ClearFpuFlags();
  const Extended y = FUnchecked(x);
  if (rtl::RaisedFpuFaults() != 0) [[unlikely]]
    return detail::EvaluateF<rtl::CheckedArithmetic>(x);
  return y;
}

template <class T>
T FIn(T x) {
  return detail::EvaluateF<rtl::CheckedIeeeArithmetic<T>>(x);
}

#define LAB_F_OF(T) template T FIn<T>(T);
LAB_FOR_EACH_IEEE_FORMAT(LAB_F_OF)
#undef LAB_F_OF

LAB_VARIANT_END
}  // namespace core
