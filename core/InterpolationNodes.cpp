#include "core/InterpolationNodes.h"

#include "core/InputLimits.h"
#include "core/NodeFamilies.h"

namespace core {
LAB_VARIANT_BEGIN

template <class T>
void InitNodesIn(NodeFamily family, NodeArrayOf<T>& a, std::int32_t n) {
  DescriptorOf(family).In<T>().nodes(a, n);
}

template <class T>
void InitEquidistantNodesIn(NodeArrayOf<T>& a, std::int32_t n) {
  using A = typename NumberFormat<T>::Checked;
  // The division comes first, so that n = 0 fails with the division by zero and nothing else.
  const T h = A::Div(A::Of(2), A::Of(n));
  // Anything else would write outside the array.
  CheckDegree(n);
  for (std::int32_t i = 0; i <= n; ++i) a[i] = A::Add(A::Mul(A::Of(i), h), A::Of(0));
  // i * h rounds to something else than 2 for some n (41 is the smallest in extended).
  a[n] = A::Of(2);
}

#define LAB_NODES_OF(T)                                                    \
  template void InitNodesIn<T>(NodeFamily, NodeArrayOf<T>&, std::int32_t); \
  template void InitEquidistantNodesIn<T>(NodeArrayOf<T>&, std::int32_t);
LAB_FOR_EACH_FORMAT(LAB_NODES_OF)
#undef LAB_NODES_OF

LAB_VARIANT_END
}  // namespace core
