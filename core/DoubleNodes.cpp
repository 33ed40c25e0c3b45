/*
 * Fills a double grid for either node family, delegating Chebyshev nodes and computing equidistant
 * ones in checked steps.
 */
#include "core/DoubleNodes.h"

#include "core/ChebyshevNodes.h"
#include "core/InputLimits.h"
#include "rtl/DoubleArithmetic.h"

namespace core {
LAB_VARIANT_BEGIN

void InitDoubleNodes(NodeFamily family, TDoubleArray& a, std::int32_t n) {
  if (family == NodeFamily::Chebyshev) {
    InitChebyshevDoubleNodes(a, n);
    return;
  }
  using A = rtl::CheckedDoubleArithmetic;
  // As InitNodes: the division first, then the degree.
  const double h = A::Div(2.0, static_cast<double>(n));
  CheckDegree(n);
  for (std::int32_t i = 0; i <= n; ++i) a[i] = A::Add(A::Mul(static_cast<double>(i), h), 0.0);
  // Since h is rounded, n * h can miss 2: n = 49 gives 1.9999999999999998.
  a[n] = 2.0;
}

LAB_VARIANT_END
}  // namespace core
