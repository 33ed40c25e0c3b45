// The implementations of LaneKernels for each instruction set, which LaneKernels.cpp chooses
// among at run time. The baseline is SSE2 on x86-64 (every such processor has it) and NEON on
// AArch64; AVX2 is there on x86-64 only. All give the same bits and raise the same flags.
#pragma once

#include "rtl/Variant.h"

// Whether there is AVX2 code: on x86-64, where core/CMakeLists.txt builds LaneKernelsAvx2.cpp.
#if defined(__x86_64__)
#define LAB_LANES_AVX2 1
#else
#define LAB_LANES_AVX2 0
#endif

namespace core {
LAB_VARIANT_BEGIN
namespace lanes {

void Form1BasisBaseline(const double* X, const double* dx, int n, double* b);
void Form1BasisBaseline(const float* X, const float* dx, int n, float* b);
void Form2NumeratorsBaseline(const double* dx, const double* prefix, int n, double* P);
void Form2NumeratorsBaseline(const float* dx, const float* prefix, int n, float* P);

#if LAB_LANES_AVX2
// Whether this processor (and its system) runs AVX2.
bool HaveAvx2();

void Form1BasisAvx2(const double* X, const double* dx, int n, double* b);
void Form1BasisAvx2(const float* X, const float* dx, int n, float* b);
void Form2NumeratorsAvx2(const double* dx, const double* prefix, int n, double* P);
void Form2NumeratorsAvx2(const float* dx, const float* prefix, int n, float* P);
#endif

}  // namespace lanes
LAB_VARIANT_END
}  // namespace core
