#include "core/SampleEvaluator.h"

#include "core/BarycentricWeights.h"
#include "core/Denominators.h"
#include "core/DoubleEvaluator.h"
#include "core/Funct.h"
#include "core/Init1.h"
#include "core/InterpolationNodes.h"
#include "rtl/CheckedArithmetic.h"
#include "rtl/DoubleArithmetic.h"

namespace core {
LAB_VARIANT_BEGIN
namespace {

// Independent chains in flight per block. The x87 divider and multiplier are pipelined; one
// chain keeps them waiting on its own latency.
constexpr int kForm1Chains = 4;
constexpr int kForm2Chains = 4;

// Basis values b_i for the K terms i0 .. i0+K-1 of form 1: for j = 0 .. n, j != i,
// b = ((x - X[j]) * b) / (X[i] - X[j]), with dx[j] = x - X[j] already formed and D(c, j) giving
// X[i0 + c] - X[j].
template <int K, class Differences>
void Form1Block(const Extended* dx, int n, int i0, const Differences& D, Extended (&b)[K]) {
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

template <int K, class Difference>
void Form1Terms(const Extended* X, const Extended* dx, int n, int i0,
                const std::vector<Difference>& differences, Extended (&b)[K]) {
  if (differences.empty()) {
    Form1Block(dx, n, i0, FormedDifferences<K>(X, i0), b);
  } else {
    Form1Block(dx, n, i0, StoredDifferences(differences.data(), n + 1, i0), b);
  }
}

// Numerator products P_i for the K terms i0 .. i0+K-1 of form 2. The chain over j < i is the
// same for every term, so it starts from prefix[i] = dx[0] * ... * dx[i-1] (rounded in order).
template <int K>
void Form2Block(const Extended* dx, const Extended* prefix, int n, int i0, Extended (&P)[K]) {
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

}  // namespace

SampleEvaluator::SampleEvaluator(std::int32_t n, const Experiment& experiment)
    : n_(n),
      form1_(experiment.Computes(FormId::Form1)),
      form2_(experiment.Computes(FormId::Form2)),
      barycentric_(experiment.Computes(FormId::Barycentric)),
      nodes_{},
      sampleGrid_{},
      weights_{},
      fAtNodes_{},
      denominators_{} {
  if (experiment.arithmetic == Arithmetic::Double) {
    double_ = std::make_unique<const DoubleEvaluator>(n, experiment);
    for (int i = 0; i <= n; ++i) {
      nodes_[i] = rtl::ExtendedOfDouble(double_->NodeGrid()[i]);
      sampleGrid_[i] = rtl::ExtendedOfDouble(double_->SampleGrid()[i]);
      fAtNodes_[i] = rtl::ExtendedOfDouble(double_->NodeValues()[i]);
    }
    return;
  }
  InitNodes(sampleGrid_, n);
  if (experiment.nodes == NodeFamily::Equidistant) {
    nodes_ = sampleGrid_;
  } else {
    InitNodesOf(experiment.nodes, nodes_, n);
  }
  if (barycentric_) BarycentricWeights(experiment.nodes, n, weights_);
  for (int i = 0; i <= n; ++i) {
    fAtNodes_[i] = F(nodes_[i]);
    if (form2_) denominators_[i] = Denominator<rtl::CheckedArithmetic>(nodes_, n, i);
  }
  if (kStoreDifferences && form1_) {
    // The subtractions of the literal form, which cannot fault for a grid in [0, 2].
    differences_.resize(static_cast<std::size_t>(n + 1) * (n + 1));
    for (int i = 0; i <= n; ++i) {
      for (int j = 0; j <= n; ++j)
        differences_[i * (n + 1) + j] = NodeDifference(nodes_[i] - nodes_[j]);
    }
  }
}

SampleEvaluator::~SampleEvaluator() = default;

namespace {
SampleEvaluator::Values ExtendedValues(const DoubleEvaluator::Values& values) {
  return {rtl::ExtendedOfDouble(values.f), rtl::ExtendedOfDouble(values.form1),
          rtl::ExtendedOfDouble(values.form2), rtl::ExtendedOfDouble(values.form3)};
}
}  // namespace

SampleEvaluator::Values SampleEvaluator::Evaluate(Extended x) const {
  if (double_) return ExtendedValues(double_->Evaluate(static_cast<double>(x)));
  const int n = n_;
  const Extended* X = nodes_.data();
  Values values;
  values.f = detail::EvaluateF<rtl::PlainArithmetic>(x);

  TNodeArray dx;
  TNodeArray prefix;
  for (int j = 0; j <= n; ++j) dx[j] = x - X[j];
  // Only form 2 uses the prefix products, which may overflow where form 2 faults.
  prefix[0] = rtl::ToExtended(1);
  for (int j = 0; form2_ && j < n; ++j) prefix[j + 1] = dx[j] * prefix[j];

  // Terms are added in increasing i, each to the running sum, as the literal forms do.
  Extended sum1 = rtl::ToExtended(0);
  Extended sum2 = rtl::ToExtended(0);
  int i = 0;
  for (; form1_ && i + kForm1Chains <= n + 1; i += kForm1Chains) {
    Extended b[kForm1Chains];
    Form1Terms(X, dx.data(), n, i, differences_, b);
    for (int c = 0; c < kForm1Chains; ++c) {
      const Extended t = fAtNodes_[i + c] * b[c];
      sum1 = t + sum1;
    }
  }
  for (; form1_ && i <= n; ++i) {
    Extended b[1];
    Form1Terms(X, dx.data(), n, i, differences_, b);
    const Extended t = fAtNodes_[i] * b[0];
    sum1 = t + sum1;
  }

  i = 0;
  for (; form2_ && i + kForm2Chains <= n + 1; i += kForm2Chains) {
    Extended P[kForm2Chains];
    Form2Block(dx.data(), prefix.data(), n, i, P);
    for (int c = 0; c < kForm2Chains; ++c) {
      Extended t = fAtNodes_[i + c] * P[c];
      t = t / denominators_[i + c];
      sum2 = t + sum2;
    }
  }
  for (; form2_ && i <= n; ++i) {
    Extended P[1];
    Form2Block(dx.data(), prefix.data(), n, i, P);
    Extended t = fAtNodes_[i] * P[0];
    t = t / denominators_[i];
    sum2 = t + sum2;
  }

  values.form1 = sum1;
  values.form2 = sum2;
  values.form3 = barycentric_ ? Barycentric(dx.data()) : rtl::ToExtended(0);
  return values;
}

Extended SampleEvaluator::Barycentric(const Extended* dx) const {
  const int n = n_;
  // x - X[j] is exactly zero where x equals X[j], and only there.
  for (int j = 0; j <= n; ++j) {
    if (dx[j] == rtl::ToExtended(0)) return fAtNodes_[j];
  }
  // The quotients are independent of each other; only the two sums are chains.
  Extended num = rtl::ToExtended(0);
  Extended den = rtl::ToExtended(0);
  for (int j = 0; j <= n; ++j) {
    const Extended t = weights_[j] / dx[j];
    num = num + t * fAtNodes_[j];
    den = den + t;
  }
  return num / den;
}

SampleEvaluator::Values SampleEvaluator::EvaluateAtNode(std::int32_t q) const {
  if (double_) return ExtendedValues(double_->Evaluate(double_->NodeGrid()[q]));
  const Extended f = fAtNodes_[q];
  const Extended zero = rtl::ToExtended(0);
  const Extended form2 = form2_ ? (f * denominators_[q]) / denominators_[q] : zero;
  return Values{f, form1_ ? f : zero, form2, barycentric_ ? f : zero};
}

LAB_VARIANT_END
}  // namespace core
