// LaneKernels on 256-bit vectors: four doubles or eight floats a vector. This unit alone is
// compiled with -mavx2 (and without -mfma: every step rounds on its own); it is called only where
// HaveAvx2() holds.
#include "core/LaneKernelsBlocks.h"
#include "core/LaneKernelsIsa.h"

#if !defined(__AVX2__) || defined(__FMA__)
#error "LaneKernelsAvx2.cpp is to be compiled with -mavx2 and without -mfma"
#endif

namespace core {
LAB_VARIANT_BEGIN
namespace lanes {
namespace {

// As in the baseline (LaneKernels.cpp): four vectors of doubles in form 1, six otherwise.
using DoubleBlocks = LaneBlocks<double, 32, 4, 6>;
using FloatBlocks = LaneBlocks<float, 32, 6, 6>;

}  // namespace

void Form1BasisAvx2(const double* X, const double* dx, int n, double* b) {
  DoubleBlocks::Form1Basis(X, dx, n, b);
}
void Form1BasisAvx2(const float* X, const float* dx, int n, float* b) {
  FloatBlocks::Form1Basis(X, dx, n, b);
}
void Form2NumeratorsAvx2(const double* dx, const double* prefix, int n, double* P) {
  DoubleBlocks::Form2Numerators(dx, prefix, n, P);
}
void Form2NumeratorsAvx2(const float* dx, const float* prefix, int n, float* P) {
  FloatBlocks::Form2Numerators(dx, prefix, n, P);
}

}  // namespace lanes
LAB_VARIANT_END
}  // namespace core
