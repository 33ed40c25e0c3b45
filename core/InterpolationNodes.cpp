#include "core/InterpolationNodes.h"

#include "core/InputLimits.h"
#include "core/IntervalEnds.h"
#include "core/NodeFamilies.h"

namespace core {
LAB_VARIANT_BEGIN

template <class T>
void InitNodesIn(NodeFamily family, NodeArrayOf<T>& a, std::int32_t n, const Interval& interval) {
  DescriptorOf(family).In<T>().nodes(a, n, interval);
}

template <class T>
void InitEquidistantNodesIn(NodeArrayOf<T>& a, std::int32_t n, const Interval& interval) {
  using A = typename NumberFormat<T>::Checked;
  const EndsIn<T> ends = IntervalEndsIn<T>(interval);
  // The division comes first, so that n = 0 fails with the division by zero and nothing else.
  const T g = A::Div(A::Sub(ends.b, ends.a), A::Of(n));
  // Anything else would write outside the array.
  CheckDegree(n);
  for (std::int32_t i = 0; i <= n; ++i) a[i] = A::Add(A::Mul(A::Of(i), g), ends.a);
  // i * g + a rounds to something else than b for some n (41 is the smallest on [0, 2] in
  // extended).
  a[n] = ends.b;
}

#define LAB_NODES_OF(T)                                                                     \
  template void InitNodesIn<T>(NodeFamily, NodeArrayOf<T>&, std::int32_t, const Interval&); \
  template void InitEquidistantNodesIn<T>(NodeArrayOf<T>&, std::int32_t, const Interval&);
LAB_FOR_EACH_FORMAT(LAB_NODES_OF)
#undef LAB_NODES_OF

LAB_VARIANT_END
}  // namespace core
