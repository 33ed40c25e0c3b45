// The Lagrange sum of the exact reference in ball arithmetic, for the program's nodes and for the
// true ones alike. Only for sources that link Arb.
#pragma once

#include <arb.h>

#include "core/ArbNumbers.h"
#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN
namespace exact {

// sum_i w[i] · prod_{j != i} d[j], accumulated node by node with the running product of the
// differences so far: O(N) multiplications, no divisions. The differences d are exact numbers
// (arf) or balls (arb).
inline void MulDifference(arb_t result, const arb_t a, arf_srcptr d, slong prec) {
  arb_mul_arf(result, a, d, prec);
}
inline void MulDifference(arb_t result, const arb_t a, arb_srcptr d, slong prec) {
  arb_mul(result, a, d, prec);
}
inline void SetDifference(arb_t result, arf_srcptr d) { arb_set_arf(result, d); }
inline void SetDifference(arb_t result, arb_srcptr d) { arb_set(result, d); }

template <class Differences>
void LagrangeSum(arb_t result, const ArbVector& w, const Differences& d, slong count, slong prec) {
  Arb product;
  arb_set(result, w[0]);
  SetDifference(product.value, d[0]);
  for (slong i = 1; i < count; ++i) {
    MulDifference(result, result, d[i], prec);
    arb_addmul(result, w[i], product.value, prec);
    if (i + 1 < count) MulDifference(product.value, product.value, d[i], prec);
  }
}

}  // namespace exact
LAB_VARIANT_END
}  // namespace core
