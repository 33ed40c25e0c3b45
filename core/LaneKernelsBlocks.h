// The vector bodies of LaneKernels for one width of vector (GCC vector extensions: SSE2 or AVX2
// on x86-64, NEON on AArch64). Each lane is one term i and runs exactly the scalar chain of its
// term, rounded step by step; where a lane has nothing to do in a column (its own column j = i in
// form 1, a column j <= i in form 2, a lane past the last term) it multiplies by 1 and divides by
// 1: that leaves its value as it is and raises no flag, so the flags raised are the scalar's.
//
// Included by each instruction set's translation unit (LaneKernels.cpp for the baseline,
// LaneKernelsAvx2.cpp); everything here lies in an unnamed namespace, so that each unit keeps its
// own copy and the linker never trades the AVX2 code for the baseline one. No standard header
// either: no inline function of the library's may be compiled for AVX2 here.
#pragma once

#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN
namespace {

// The vector of T of the given size in bytes, and the integer vector of the same lanes that
// comparisons yield (GCC takes no dependent vector_size: one specialisation each).
template <class T, int Bytes>
struct LaneTypes;

template <>
struct LaneTypes<double, 16> {
  using Vector = double __attribute__((vector_size(16)));
  using Mask = long long __attribute__((vector_size(16)));
};

template <>
struct LaneTypes<float, 16> {
  using Vector = float __attribute__((vector_size(16)));
  using Mask = int __attribute__((vector_size(16)));
};

template <>
struct LaneTypes<double, 32> {
  using Vector = double __attribute__((vector_size(32)));
  using Mask = long long __attribute__((vector_size(32)));
};

template <>
struct LaneTypes<float, 32> {
  using Vector = float __attribute__((vector_size(32)));
  using Mask = int __attribute__((vector_size(32)));
};

// Vectors of Bytes bytes; Vectors1 of them side by side in form 1 (the divider works on that many
// independent chains), Vectors2 in form 2.
template <class T, int Bytes, int Vectors1, int Vectors2>
class LaneBlocks {
public:
  static void Form1Basis(const T* X, const T* dx, int n, T* b) {
    int i0 = 0;
    for (; i0 + kTerms1 <= n + 1; i0 += kTerms1) Form1Block<Vectors1, false>(X, dx, n, i0, b);
    if (i0 <= n) Form1Tail<Vectors1>(X, dx, n, i0, b);
  }

  static void Form2Numerators(const T* dx, const T* prefix, int n, T* P) {
    int i0 = 0;
    for (; i0 + kTerms2 <= n + 1; i0 += kTerms2) Form2Block<Vectors2, false>(dx, prefix, n, i0, P);
    if (i0 <= n) Form2Tail<Vectors2>(dx, prefix, n, i0, P);
  }

private:
  using Vector = typename LaneTypes<T, Bytes>::Vector;
  using Mask = typename LaneTypes<T, Bytes>::Mask;
  static constexpr int kLanes = Bytes / static_cast<int>(sizeof(T));
  static constexpr int kTerms1 = kLanes * Vectors1;
  static constexpr int kTerms2 = kLanes * Vectors2;

  static Vector All(T value) {
    Vector v;
    for (int k = 0; k < kLanes; ++k) v[k] = value;
    return v;
  }

  static Mask AllIndex(int value) {
    Mask m;
    for (int k = 0; k < kLanes; ++k) m[k] = value;
    return m;
  }

  // The terms of the lanes of a vector whose first lane is term i.
  static Mask Terms(int i) {
    Mask m;
    for (int k = 0; k < kLanes; ++k) m[k] = i + k;
    return m;
  }

  // Lane by lane: where the mask is set a, else b.
  static Vector Select(Mask mask, Vector a, Vector b) { return mask ? a : b; }

  // The values v[i .. i + kLanes − 1]; in a tail, lanes past n get `pad`, and nothing is read
  // past v[n].
  template <bool Tail>
  static Vector Load(const T* v, int i, int n, T pad) {
    Vector r;
    if constexpr (Tail) {
      for (int k = 0; k < kLanes; ++k) r[k] = i + k <= n ? v[i + k] : pad;
    } else {
      __builtin_memcpy(&r, v + i, sizeof r);
    }
    return r;
  }

  template <bool Tail>
  static void Store(Vector r, T* v, int i, int n) {
    if constexpr (Tail) {
      for (int k = 0; k < kLanes; ++k) {
        if (i + k <= n) v[i + k] = r[k];
      }
    } else {
      __builtin_memcpy(v + i, &r, sizeof r);
    }
  }

  // b of the terms i0 .. i0 + kLanes·Vectors − 1; in a tail (some of them past n) the lanes past
  // n run on 1s throughout.
  template <int Vectors, bool Tail>
  static void Form1Block(const T* X, const T* dx, int n, int i0, T* out) {
    constexpr int kTerms = kLanes * Vectors;
    const Vector one = All(T(1));
    const Vector zero = All(T(0));
    Vector xi[Vectors];
    Vector b[Vectors];
    Mask past[Vectors];
#pragma GCC unroll 16
    for (int c = 0; c < Vectors; ++c) {
      xi[c] = Load<Tail>(X, i0 + kLanes * c, n, T(0));
      b[c] = one;
      past[c] = Terms(i0 + kLanes * c) > AllIndex(n);
    }
    // The columns of other terms; in a tail all columns, as every one may meet a lane past n.
    const int ownFirst = Tail ? 0 : i0;
    const int ownEnd = Tail ? n + 1 : i0 + kTerms;
    for (int j = 0; j < ownFirst; ++j) {
      const Vector d = All(dx[j]);
      const Vector xj = All(X[j]);
#pragma GCC unroll 16
      for (int c = 0; c < Vectors; ++c) b[c] = (d * b[c]) / (xi[c] - xj);
    }
    for (int j = ownFirst; j < ownEnd; ++j) {
      const Vector d = All(dx[j]);
      const Vector xj = All(X[j]);
      const Mask column = AllIndex(j);
#pragma GCC unroll 16
      for (int c = 0; c < Vectors; ++c) {
        Mask idle = Terms(i0 + kLanes * c) == column;
        if constexpr (Tail) idle |= past[c];
        // An idle lane forms X[i] − 0, never X[i] − X[i], and then takes 1 instead.
        const Vector difference = xi[c] - Select(idle, zero, xj);
        b[c] = (Select(idle, one, d) * b[c]) / Select(idle, one, difference);
      }
    }
    for (int j = ownEnd; j <= n; ++j) {
      const Vector d = All(dx[j]);
      const Vector xj = All(X[j]);
#pragma GCC unroll 16
      for (int c = 0; c < Vectors; ++c) b[c] = (d * b[c]) / (xi[c] - xj);
    }
#pragma GCC unroll 16
    for (int c = 0; c < Vectors; ++c) Store<Tail>(b[c], out, i0 + kLanes * c, n);
  }

  // The last terms, fewer than a full block: as few vectors as hold them.
  template <int Vectors>
  static void Form1Tail(const T* X, const T* dx, int n, int i0, T* out) {
    if constexpr (Vectors > 1) {
      if (n + 1 - i0 <= kLanes * (Vectors - 1)) return Form1Tail<Vectors - 1>(X, dx, n, i0, out);
    }
    Form1Block<Vectors, true>(X, dx, n, i0, out);
  }

  // P of the terms i0 .. i0 + kLanes·Vectors − 1. Lanes past n start from 1 and, as their term
  // lies beyond every column, never multiply by anything but 1.
  template <int Vectors, bool Tail>
  static void Form2Block(const T* dx, const T* prefix, int n, int i0, T* out) {
    constexpr int kTerms = kLanes * Vectors;
    const Vector one = All(T(1));
    Vector P[Vectors];
#pragma GCC unroll 16
    for (int c = 0; c < Vectors; ++c) P[c] = Load<Tail>(prefix, i0 + kLanes * c, n, T(1));
    const int ownEnd = i0 + kTerms <= n + 1 ? i0 + kTerms : n + 1;
    for (int j = i0 + 1; j < ownEnd; ++j) {
      const Vector d = All(dx[j]);
      const Mask column = AllIndex(j);
#pragma GCC unroll 16
      for (int c = 0; c < Vectors; ++c) {
        P[c] = Select(Terms(i0 + kLanes * c) < column, d, one) * P[c];
      }
    }
    for (int j = ownEnd; j <= n; ++j) {
      const Vector d = All(dx[j]);
#pragma GCC unroll 16
      for (int c = 0; c < Vectors; ++c) P[c] = d * P[c];
    }
#pragma GCC unroll 16
    for (int c = 0; c < Vectors; ++c) Store<Tail>(P[c], out, i0 + kLanes * c, n);
  }

  template <int Vectors>
  static void Form2Tail(const T* dx, const T* prefix, int n, int i0, T* out) {
    if constexpr (Vectors > 1) {
      if (n + 1 - i0 <= kLanes * (Vectors - 1)) {
        return Form2Tail<Vectors - 1>(dx, prefix, n, i0, out);
      }
    }
    Form2Block<Vectors, true>(dx, prefix, n, i0, out);
  }
};

}  // namespace
LAB_VARIANT_END
}  // namespace core
