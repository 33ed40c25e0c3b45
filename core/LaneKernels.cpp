#include "core/LaneKernels.h"

namespace core {
LAB_VARIANT_BEGIN

template <class T>
void LaneKernels<T>::Form1Basis(const T* X, const T* dx, int n, T* b) {
  for (int i = 0; i <= n; ++i) {
    T basis = T(1);
    for (int j = 0; j <= n; ++j) {
      if (j != i) basis = (dx[j] * basis) / (X[i] - X[j]);
    }
    b[i] = basis;
  }
}

template <class T>
void LaneKernels<T>::Form2Numerators(const T* dx, const T* prefix, int n, T* P) {
  for (int i = 0; i <= n; ++i) {
    T product = prefix[i];
    for (int j = i + 1; j <= n; ++j) product = dx[j] * product;
    P[i] = product;
  }
}

template struct LaneKernels<double>;
template struct LaneKernels<float>;

LAB_VARIANT_END
}  // namespace core
