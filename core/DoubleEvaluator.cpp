#include "core/DoubleEvaluator.h"

#include "core/Denominators.h"
#include "core/DoubleNodes.h"
#include "core/Funct.h"
#include "rtl/DoubleArithmetic.h"

namespace core {
LAB_VARIANT_BEGIN
namespace {

// Two doubles, each lane rounded as a scalar double (SSE2 on x86, NEON on AArch64).
using Pair = double __attribute__((vector_size(16)));
using PairMask = long long __attribute__((vector_size(16)));

// Vectors in flight per block, two terms each.
constexpr int kVectors = 4;
constexpr int kTerms = 2 * kVectors;

Pair Both(double v) { return Pair{v, v}; }

// Lane by lane: where the mask is set a, else b.
Pair Select(PairMask mask, Pair a, Pair b) { return mask ? a : b; }

// The lane indices of vector c of a block at i0.
PairMask Lanes(int i0, int c) { return PairMask{i0 + 2 * c, i0 + 2 * c + 1}; }

// Basis values of form 1 for the terms i0 .. i0 + kTerms - 1: for j != i,
// b = ((x - X[j]) * b) / (X[i] - X[j]). In the block's own columns the lane whose term skips j
// multiplies by 1 and divides by 1, which leaves b as it is and raises no flag.
void Form1Block(const double* X, const double* dx, int n, int i0, Pair (&b)[kVectors]) {
  Pair xi[kVectors];
  const Pair one = Both(1.0);
  for (int c = 0; c < kVectors; ++c) {
    b[c] = one;
    xi[c] = Pair{X[i0 + 2 * c], X[i0 + 2 * c + 1]};
  }
  for (int j = 0; j < i0; ++j) {
    const Pair d = Both(dx[j]);
    const Pair xj = Both(X[j]);
#pragma GCC unroll 8
    for (int c = 0; c < kVectors; ++c) b[c] = (d * b[c]) / (xi[c] - xj);
  }
  for (int j = i0; j < i0 + kTerms; ++j) {
    const Pair d = Both(dx[j]);
    const Pair xj = Both(X[j]);
    const PairMask column = {j, j};
#pragma GCC unroll 8
    for (int c = 0; c < kVectors; ++c) {
      const PairMask skip = Lanes(i0, c) == column;
      b[c] = (Select(skip, one, d) * b[c]) / Select(skip, one, xi[c] - xj);
    }
  }
  for (int j = i0 + kTerms; j <= n; ++j) {
    const Pair d = Both(dx[j]);
    const Pair xj = Both(X[j]);
#pragma GCC unroll 8
    for (int c = 0; c < kVectors; ++c) b[c] = (d * b[c]) / (xi[c] - xj);
  }
}

// The basis value of form 1 for the single term i.
double Form1Term(const double* X, const double* dx, int n, int i) {
  double b = 1.0;
  for (int j = 0; j <= n; ++j) {
    if (j != i) b = (dx[j] * b) / (X[i] - X[j]);
  }
  return b;
}

// Numerator products of form 2 for the terms i0 .. i0 + kTerms - 1, from prefix[i] =
// dx[0] * ... * dx[i-1]; in the block's columns a lane whose term has passed j already
// multiplies by 1.
void Form2Block(const double* dx, const double* prefix, int n, int i0, Pair (&P)[kVectors]) {
  const Pair one = Both(1.0);
  for (int c = 0; c < kVectors; ++c) P[c] = Pair{prefix[i0 + 2 * c], prefix[i0 + 2 * c + 1]};
  for (int j = i0 + 1; j < i0 + kTerms; ++j) {
    const Pair d = Both(dx[j]);
    const PairMask column = {j, j};
#pragma GCC unroll 8
    for (int c = 0; c < kVectors; ++c) P[c] = Select(Lanes(i0, c) < column, d, one) * P[c];
  }
  for (int j = i0 + kTerms; j <= n; ++j) {
    const Pair d = Both(dx[j]);
#pragma GCC unroll 8
    for (int c = 0; c < kVectors; ++c) P[c] = d * P[c];
  }
}

double Form2Product(const double* dx, const double* prefix, int n, int i) {
  double P = prefix[i];
  for (int j = i + 1; j <= n; ++j) P = dx[j] * P;
  return P;
}

}  // namespace

DoubleEvaluator::DoubleEvaluator(std::int32_t n, const Experiment& experiment)
    : n_(n),
      form1_(experiment.Computes(FormId::Form1)),
      form2_(experiment.Computes(FormId::Form2)),
      barycentric_(experiment.Computes(FormId::Barycentric)),
      nodes_{},
      sampleGrid_{},
      weights_{},
      fAtNodes_{},
      denominators_{} {
  InitDoubleNodes(NodeFamily::Equidistant, sampleGrid_, n);
  if (experiment.nodes == NodeFamily::Equidistant) {
    nodes_ = sampleGrid_;
  } else {
    InitDoubleNodes(experiment.nodes, nodes_, n);
  }
  if (barycentric_) DoubleBarycentricWeights(experiment.nodes, n, weights_);
  for (int i = 0; i <= n; ++i) {
    fAtNodes_[i] = FDouble(nodes_[i]);
    if (form2_) denominators_[i] = Denominator<rtl::CheckedDoubleArithmetic>(nodes_, n, i);
  }
}

DoubleEvaluator::Values DoubleEvaluator::Sample(std::int32_t r, std::int32_t q, double h) const {
  rtl::ClearDoubleFlags();
  const Values values = SampleUnchecked(r, q, h);
  rtl::NoteFpuFaults(rtl::RaisedDoubleFaults());
  return values;
}

// Out of line, so that the flags read around the call cover exactly its arithmetic.
[[gnu::noinline]] DoubleEvaluator::Values DoubleEvaluator::SampleUnchecked(std::int32_t r,
                                                                           std::int32_t q,
                                                                           double h) const {
  const double node = sampleGrid_[q];
  const double x = static_cast<double>(r) * h + node;
  return Evaluate(x);
}

DoubleEvaluator::Values DoubleEvaluator::Evaluate(double x) const {
  const int n = n_;
  const double* X = nodes_.data();
  Values values{};
  values.x = x;
  values.f = detail::EvaluateF<rtl::PlainDoubleArithmetic>(x);

  TDoubleArray dx;
  TDoubleArray prefix;
  for (int j = 0; j <= n; ++j) dx[j] = x - X[j];
  // Only form 2 uses the prefix products, which may overflow where form 2 faults.
  prefix[0] = 1.0;
  for (int j = 0; form2_ && j < n; ++j) prefix[j + 1] = dx[j] * prefix[j];

  // Terms are added in increasing i, each to the running sum, as the literal forms do.
  double sum1 = 0.0;
  double sum2 = 0.0;
  int i = 0;
  // Forms 1 and 2 side by side when both are computed; the one alone otherwise.
  for (; form1_ && form2_ && i + kTerms <= n + 1; i += kTerms) {
    Pair b[kVectors];
    Form1Block(X, dx.data(), n, i, b);
    Pair P[kVectors];
    Form2Block(dx.data(), prefix.data(), n, i, P);
    for (int c = 0; c < kVectors; ++c) {
      for (int lane = 0; lane < 2; ++lane) {
        const int term = i + 2 * c + lane;
        const double t1 = fAtNodes_[term] * b[c][lane];
        sum1 = t1 + sum1;
        double t2 = fAtNodes_[term] * P[c][lane];
        t2 = t2 / denominators_[term];
        sum2 = t2 + sum2;
      }
    }
  }
  for (; form1_ && form2_ && i <= n; ++i) {
    const double t1 = fAtNodes_[i] * Form1Term(X, dx.data(), n, i);
    sum1 = t1 + sum1;
    double t2 = fAtNodes_[i] * Form2Product(dx.data(), prefix.data(), n, i);
    t2 = t2 / denominators_[i];
    sum2 = t2 + sum2;
  }
  if (form1_ != form2_) {
    for (i = 0; i <= n; ++i) {
      if (form1_) {
        const double t1 = fAtNodes_[i] * Form1Term(X, dx.data(), n, i);
        sum1 = t1 + sum1;
      } else {
        double t2 = fAtNodes_[i] * Form2Product(dx.data(), prefix.data(), n, i);
        t2 = t2 / denominators_[i];
        sum2 = t2 + sum2;
      }
    }
  }
  values.form1 = sum1;
  values.form2 = sum2;
  values.form3 = barycentric_ ? Barycentric(dx.data()) : 0.0;
  return values;
}

double DoubleEvaluator::Barycentric(const double* dx) const {
  const int n = n_;
  // x - X[j] is exactly zero where x equals X[j], and only there.
  for (int j = 0; j <= n; ++j) {
    if (dx[j] == 0.0) return fAtNodes_[j];
  }
  double num = 0.0;
  double den = 0.0;
  for (int j = 0; j <= n; ++j) {
    const double t = weights_[j] / dx[j];
    num = num + t * fAtNodes_[j];
    den = den + t;
  }
  return num / den;
}

LAB_VARIANT_END
}  // namespace core
