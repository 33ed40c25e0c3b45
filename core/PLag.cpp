#include "core/PLag.h"

#include "core/Funct.h"
#include "core/Init1.h"
#include "rtl/CheckedArithmetic.h"

namespace core {

using rtl::CheckedAdd;
using rtl::CheckedDiv;
using rtl::CheckedMul;
using rtl::CheckedSub;

Extended Lagrange1(std::int32_t n, Extended x) {
  InitNodes(Nodes, n);
  const TNodeArray& X = Nodes;
  Extended sum = 0.0L;
  for (std::int32_t i = 0; i <= n; ++i) {
    Extended b = 1.0L;
    for (std::int32_t j = 0; j <= n; ++j) {
      if (j == i) continue;
      Extended p = CheckedSub(x, X[j]);
      p = CheckedMul(p, b);
      const Extended q = CheckedSub(X[i], X[j]);
      b = CheckedDiv(p, q);
    }
    Extended t = F(X[i]);
    t = CheckedMul(t, b);
    sum = CheckedAdd(t, sum);
  }
  return sum;
}

Extended Lagrange2(std::int32_t n, Extended x) {
  InitNodes(Nodes, n);
  const TNodeArray& X = Nodes;
  Extended sum = 0.0L;
  for (std::int32_t i = 0; i <= n; ++i) {
    Extended P = 1.0L;
    Extended Q = 1.0L;
    for (std::int32_t j = 0; j <= n; ++j) {
      if (j == i) continue;
      P = CheckedMul(CheckedSub(x, X[j]), P);
      Q = CheckedMul(CheckedSub(X[i], X[j]), Q);
    }
    Extended t = F(X[i]);
    t = CheckedMul(t, P);
    t = CheckedDiv(t, Q);
    sum = CheckedAdd(t, sum);
  }
  return sum;
}

}  // namespace core
