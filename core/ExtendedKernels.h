// The inner loops of forms 1 and 2 in extended arithmetic, for all terms of one abscissa at once,
// with the interface of LaneKernels (core/LaneKernels.h): each value the rounded chain of the
// literal form, in its order. Several terms go side by side, so that the x87 divider and
// multiplier, which are pipelined, work on independent chains instead of waiting on one.
#pragma once

#include <cstddef>
#include <vector>

#include "core/My_types.h"
#include "rtl/Variant.h"

#if LAB_SOFT_EXTENDED
#include "rtl/SoftDivisor.h"
#endif

namespace core {
LAB_VARIANT_BEGIN

class ExtendedKernels {
public:
  // For the n + 1 nodes X (which must outlive the kernels); with form 1 the software arithmetic
  // keeps the node differences.
  ExtendedKernels(const Extended* X, int n, bool form1);

  // b[i] for i = 0 .. n: from b = 1, for j = 0 .. n, j != i, b = ((x − X[j])·b) / (X[i] − X[j]),
  // with dx[j] = x − X[j] already formed. Unchecked: a fault shows only in the FPU flags.
  void Form1Basis(const Extended* X, const Extended* dx, int n, Extended* b) const;
  // P[i] for i = 0 .. n: from P = prefix[i] (= dx[0]·…·dx[i−1], rounded in order), for
  // j = i + 1 .. n, P = dx[j]·P. Unchecked.
  static void Form2Numerators(const Extended* dx, const Extended* prefix, int n, Extended* P);

private:
  // X[i] - X[j] at [i * (n + 1) + j], kept only for the software arithmetic, where a stored
  // difference costs less than a subtraction and, prepared as a divisor, divides faster.
#if LAB_SOFT_EXTENDED
  using NodeDifference = rtl::SoftDivisor;
#else
  using NodeDifference = Extended;
#endif
  static constexpr bool kStoreDifferences = LAB_SOFT_EXTENDED != 0;
  std::vector<NodeDifference> differences_;
};

// Defined here, so that the evaluator inlines them: the x87 register stack is then laid out for
// the whole evaluation, and the blocks' loops stay as tight as the hand-inlined ones were (out of
// line, two more register exchanges per step cost 2 %). The blocks are always inlined, so that
// their chains stay in registers in the software arithmetic too (8 % there).

namespace detail {

// Independent chains in flight per block. The x87 divider and multiplier are pipelined; one
// chain keeps them waiting on its own latency.
constexpr int kForm1Chains = 4;
constexpr int kForm2Chains = 4;

// Basis values b_i for the K terms i0 .. i0+K-1 of form 1: for j = 0 .. n, j != i,
// b = ((x - X[j]) * b) / (X[i] - X[j]), with dx[j] = x - X[j] already formed and D(c, j) giving
// X[i0 + c] - X[j].
template <int K, class Differences>
[[gnu::always_inline]] inline void Form1Block(const Extended* dx, int n, int i0,
                                              const Differences& D, Extended (&b)[K]) {
  for (int c = 0; c < K; ++c) b[c] = rtl::ToExtended(1);
  for (int j = 0; j < i0; ++j) {
    const Extended d = dx[j];
#pragma GCC unroll 8
    for (int c = 0; c < K; ++c) b[c] = (d * b[c]) / D(c, j);
  }
  for (int j = i0; j < i0 + K; ++j) {
    const Extended d = dx[j];
#pragma GCC unroll 8
    for (int c = 0; c < K; ++c) {
      if (j != i0 + c) b[c] = (d * b[c]) / D(c, j);
    }
  }
  for (int j = i0 + K; j <= n; ++j) {
    const Extended d = dx[j];
#pragma GCC unroll 8
    for (int c = 0; c < K; ++c) b[c] = (d * b[c]) / D(c, j);
  }
}

// X[i0 + c] - X[j], formed when needed: the x87 subtracts faster than it loads a stored one.
template <int K>
struct FormedDifferences {
  FormedDifferences(const Extended* X, int i0) : X_(X) {
    for (int c = 0; c < K; ++c) xi_[c] = X[i0 + c];
  }
  Extended operator()(int c, int j) const { return xi_[c] - X_[j]; }
  const Extended* X_;
  Extended xi_[K];
};

// X[i0 + c] - X[j] read from the table of a build.
template <class Difference>
struct StoredDifferences {
  StoredDifferences(const Difference* table, int stride, int i0)
      : rows_(table + static_cast<std::ptrdiff_t>(i0) * stride), stride_(stride) {}
  const Difference& operator()(int c, int j) const { return rows_[c * stride_ + j]; }
  const Difference* rows_;
  int stride_;
};

// The chains run on a local block, which the compiler keeps in registers, and are stored at the
// end.
template <int K, class Difference>
void Form1Terms(const Extended* X, const Extended* dx, int n, int i0,
                const std::vector<Difference>& differences, Extended* out) {
  Extended b[K];
  if (differences.empty()) {
    Form1Block(dx, n, i0, FormedDifferences<K>(X, i0), b);
  } else {
    Form1Block(dx, n, i0, StoredDifferences(differences.data(), n + 1, i0), b);
  }
  for (int c = 0; c < K; ++c) out[i0 + c] = b[c];
}

// Numerator products P_i for the K terms i0 .. i0+K-1 of form 2. The chain over j < i is the
// same for every term, so it starts from prefix[i] = dx[0] * ... * dx[i-1] (rounded in order).
template <int K>
[[gnu::always_inline]] inline void Form2Block(const Extended* dx, const Extended* prefix, int n,
                                              int i0, Extended (&P)[K]) {
  for (int c = 0; c < K; ++c) P[c] = prefix[i0 + c];
  for (int j = i0 + 1; j < i0 + K; ++j) {
    const Extended d = dx[j];
#pragma GCC unroll 8
    for (int c = 0; c < K; ++c) {
      if (j > i0 + c) P[c] = d * P[c];
    }
  }
  for (int j = i0 + K; j <= n; ++j) {
    const Extended d = dx[j];
#pragma GCC unroll 8
    for (int c = 0; c < K; ++c) P[c] = d * P[c];
  }
}

template <int K>
void Form2Terms(const Extended* dx, const Extended* prefix, int n, int i0, Extended* out) {
  Extended P[K];
  Form2Block(dx, prefix, n, i0, P);
  for (int c = 0; c < K; ++c) out[i0 + c] = P[c];
}

}  // namespace detail

inline ExtendedKernels::ExtendedKernels(const Extended* X, int n, bool form1) {
  if (!kStoreDifferences || !form1) return;
  // The subtractions of the literal form, which cannot fault for a grid in [0, 2].
  differences_.resize(static_cast<std::size_t>(n + 1) * (n + 1));
  for (int i = 0; i <= n; ++i) {
    for (int j = 0; j <= n; ++j) differences_[i * (n + 1) + j] = NodeDifference(X[i] - X[j]);
  }
}

inline void ExtendedKernels::Form1Basis(const Extended* X, const Extended* dx, int n,
                                        Extended* b) const {
  int i = 0;
  for (; i + detail::kForm1Chains <= n + 1; i += detail::kForm1Chains)
    detail::Form1Terms<detail::kForm1Chains>(X, dx, n, i, differences_, b);
  for (; i <= n; ++i) detail::Form1Terms<1>(X, dx, n, i, differences_, b);
}

inline void ExtendedKernels::Form2Numerators(const Extended* dx, const Extended* prefix, int n,
                                             Extended* P) {
  int i = 0;
  for (; i + detail::kForm2Chains <= n + 1; i += detail::kForm2Chains)
    detail::Form2Terms<detail::kForm2Chains>(dx, prefix, n, i, P);
  for (; i <= n; ++i) detail::Form2Terms<1>(dx, prefix, n, i, P);
}

LAB_VARIANT_END
}  // namespace core
