/*
 * Chooses the node grid by family; any value other than Chebyshev gets the equidistant one.
 */
#include "core/InterpolationNodes.h"

#include "core/ChebyshevNodes.h"
#include "core/Init1.h"

namespace core {
LAB_VARIANT_BEGIN

void InitNodesOf(NodeFamily family, TNodeArray& a, std::int32_t n) {
  if (family == NodeFamily::Chebyshev) {
    InitChebyshevNodes(a, n);
  } else {
    InitNodes(a, n);
  }
}

LAB_VARIANT_END
}  // namespace core
