// The baseline vector code (SSE2 on x86-64, NEON on AArch64) and the choice, once per process,
// of the AVX2 code where the processor has it.
#include "core/LaneKernels.h"

#include "core/LaneKernelsBlocks.h"
#include "core/LaneKernelsIsa.h"
#include "rtl/IeeeArithmetic.h"

namespace core {
LAB_VARIANT_BEGIN
namespace lanes {
namespace {

// Four vectors of doubles keep the divider busy (more bring nothing: its issue interval, not the
// chain's latency, bounds them); float's shorter divide gains from six. Six in form 2, where
// a multiply's latency is several of its issue intervals.
using DoubleBlocks = LaneBlocks<double, 16, 4, 6>;
using FloatBlocks = LaneBlocks<float, 16, 6, 6>;

}  // namespace

void Form1BasisBaseline(const double* X, const double* dx, int n, double* b) {
  DoubleBlocks::Form1Basis(X, dx, n, b);
}
void Form1BasisBaseline(const float* X, const float* dx, int n, float* b) {
  FloatBlocks::Form1Basis(X, dx, n, b);
}
void Form2NumeratorsBaseline(const double* dx, const double* prefix, int n, double* P) {
  DoubleBlocks::Form2Numerators(dx, prefix, n, P);
}
void Form2NumeratorsBaseline(const float* dx, const float* prefix, int n, float* P) {
  FloatBlocks::Form2Numerators(dx, prefix, n, P);
}

#if LAB_LANES_AVX2
bool HaveAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}
#endif

}  // namespace lanes

#if LAB_LANES_AVX2
namespace {

// Decided once: the AVX2 code where it runs, the baseline elsewhere.
bool UseAvx2() {
  static const bool avx2 = lanes::HaveAvx2();
  return avx2;
}

}  // namespace
#endif

template <class T>
void LaneKernels<T>::Form1Basis(const T* X, const T* dx, int n, T* b) {
#if LAB_LANES_AVX2
  if (UseAvx2()) return lanes::Form1BasisAvx2(X, dx, n, b);
#endif
  lanes::Form1BasisBaseline(X, dx, n, b);
}

template <class T>
void LaneKernels<T>::Form2Numerators(const T* dx, const T* prefix, int n, T* P) {
#if LAB_LANES_AVX2
  if (UseAvx2()) return lanes::Form2NumeratorsAvx2(dx, prefix, n, P);
#endif
  lanes::Form2NumeratorsBaseline(dx, prefix, n, P);
}

#define LAB_LANE_KERNELS_OF(T) template struct LaneKernels<T>;
LAB_FOR_EACH_IEEE_FORMAT(LAB_LANE_KERNELS_OF)
#undef LAB_LANE_KERNELS_OF

LAB_VARIANT_END
}  // namespace core
