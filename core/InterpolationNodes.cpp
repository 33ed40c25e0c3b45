#include "core/InterpolationNodes.h"

#include "core/ChebyshevNodes.h"
#include "core/InputLimits.h"

namespace core {
LAB_VARIANT_BEGIN

template <class T>
void InitNodesIn(NodeFamily family, NodeArrayOf<T>& a, std::int32_t n) {
  if (family == NodeFamily::Chebyshev) {
    InitChebyshevNodesIn<T>(a, n);
    return;
  }
  using A = typename NumberFormat<T>::Checked;
  // The division comes first, so that n = 0 fails with the division by zero and nothing else.
  const T h = A::Div(A::Of(2), A::Of(n));
  // Anything else would write outside the array.
  CheckDegree(n);
  for (std::int32_t i = 0; i <= n; ++i) a[i] = A::Add(A::Mul(A::Of(i), h), A::Of(0));
  // i * h rounds to something else than 2 for some n (41 is the smallest in extended).
  a[n] = A::Of(2);
}

template void InitNodesIn<Extended>(NodeFamily, NodeArrayOf<Extended>&, std::int32_t);
template void InitNodesIn<double>(NodeFamily, NodeArrayOf<double>&, std::int32_t);
template void InitNodesIn<float>(NodeFamily, NodeArrayOf<float>&, std::int32_t);

LAB_VARIANT_END
}  // namespace core
