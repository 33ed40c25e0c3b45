#include "core/DoubleEvaluator.h"

#include "core/Denominators.h"
#include "core/DoubleNodes.h"
#include "core/Funct.h"
#include "core/LaneKernels.h"
#include "rtl/DoubleArithmetic.h"

namespace core {
LAB_VARIANT_BEGIN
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
  // (n >= 1: the first difference stands apart so that the compiler sees dx written.)
  dx[0] = x - X[0];
  for (int j = 1; j <= n; ++j) dx[j] = x - X[j];
  // Only form 2 uses the prefix products, which may overflow where form 2 faults.
  prefix[0] = 1.0;
  for (int j = 0; form2_ && j < n; ++j) prefix[j + 1] = dx[j] * prefix[j];

  // The inner loops run several terms at once (LaneKernels.h); the terms are then added in
  // increasing i, each to the running sum, as the literal forms do.
  double sum1 = 0.0;
  double sum2 = 0.0;
  if (form1_) {
    TDoubleArray basis;
    LaneKernels<double>::Form1Basis(X, dx.data(), n, basis.data());
    for (int i = 0; i <= n; ++i) {
      const double t1 = fAtNodes_[i] * basis[i];
      sum1 = t1 + sum1;
    }
  }
  if (form2_) {
    TDoubleArray numerators;
    LaneKernels<double>::Form2Numerators(dx.data(), prefix.data(), n, numerators.data());
    for (int i = 0; i <= n; ++i) {
      double t2 = fAtNodes_[i] * numerators[i];
      t2 = t2 / denominators_[i];
      sum2 = t2 + sum2;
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
