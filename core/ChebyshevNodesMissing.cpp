// The Chebyshev nodes in a core built without Arb, which their exact values need: refused with a
// message that says so, after the checks every grid makes.
#include "core/ChebyshevNodes.h"
#include "core/FormatList.h"
#include "core/InputLimits.h"
#include "rtl/CheckedArithmetic.h"
#include "rtl/Exceptions.h"

namespace core {
LAB_VARIANT_BEGIN

template <class T>
void InitChebyshevNodesIn(NodeArrayOf<T>&, std::int32_t n, const Interval&) {
  if (n == 0) rtl::RaiseZeroDivide();
  CheckDegree(n);
  throw rtl::Exception("This build of Lagrange Lab has no Chebyshev nodes: they need Arb");
}

#define LAB_CHEBYSHEV_NODES_OF(T) \
  template void InitChebyshevNodesIn<T>(NodeArrayOf<T>&, std::int32_t, const Interval&);
LAB_FOR_EACH_FORMAT(LAB_CHEBYSHEV_NODES_OF)
#undef LAB_CHEBYSHEV_NODES_OF

LAB_VARIANT_END
}  // namespace core
