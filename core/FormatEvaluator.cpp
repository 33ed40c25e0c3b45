#include "core/FormatEvaluator.h"

#include <cstdint>
#include <type_traits>

#include "core/BarycentricWeights.h"
#include "core/Denominators.h"
#include "core/FormatList.h"
#include "core/FormulaEval.h"
#include "core/InterpolationNodes.h"
#include "core/NodeFamilies.h"
#include "core/TestFunction.h"
#include "rtl/FpuFlags.h"
#include "rtl/IeeeArithmetic.h"

namespace core {
LAB_VARIANT_BEGIN
namespace {

// The nodes of the family, the grid given when it is the equidistant one.
template <class T>
NodeArrayOf<T> NodesOf(NodeFamily family, const NodeArrayOf<T>& grid, std::int32_t n,
                       const Interval& interval) {
  if (DescriptorOf(family).sampleGrid) return grid;
  NodeArrayOf<T> nodes{};
  InitNodesIn<T>(family, nodes, n, interval);
  return nodes;
}

template <class T>
NodeArrayOf<T> GridOf(std::int32_t n, const Interval& interval) {
  NodeArrayOf<T> grid{};
  InitEquidistantNodesIn<T>(grid, n, interval);
  return grid;
}

// The fault flags of T's arithmetic.
template <class T>
std::uint16_t RaisedFaultsOf() {
  if constexpr (std::is_same_v<T, Extended>) {
    return rtl::RaisedFpuFaults();
  } else {
    return rtl::RaisedIeeeFaults();
  }
}

template <class T>
void ClearFlagsOf() {
  if constexpr (std::is_same_v<T, Extended>) {
    rtl::ClearFpuFlags();
  } else {
    rtl::ClearIeeeFlags();
  }
}

// The formula at x[0 .. count) into y in one batch, when no step faults there: then the checked
// steps would give the same values without raising anything. False (the flags as they were) when
// a step faults, so that the checked steps meet the fault where they do, or when a fault flag was
// already raised before, which the batch could not tell from its own.
template <class T>
bool FormulaWithoutFault(const Formula& formula, const T* x, std::int32_t count, T* y) {
  if (RaisedFaultsOf<T>() != 0) return false;
  EvaluateFormulaAt<typename NumberFormat<T>::Plain>(formula, x, count, y);
  if (RaisedFaultsOf<T>() == 0) return true;
  ClearFlagsOf<T>();
  return false;
}

}  // namespace

template <class T>
FormatEvaluator<T>::FormatEvaluator(std::int32_t n, const Experiment& experiment)
    : n_(n),
      forms_(experiment.forms),
      function_(experiment.function),
      sampleGrid_(GridOf<T>(n, experiment.interval)),
      nodes_(NodesOf<T>(experiment.nodes, sampleGrid_, n, experiment.interval)),
      kernels_(nodes_.data(), n, experiment.Computes(FormId::Form1)) {
  using A = typename NumberFormat<T>::Checked;
  if (Computes(FormId::Barycentric)) BarycentricWeightsIn<T>(experiment.nodes, n, weights_);
  const bool fDone =
      function_ && FormulaWithoutFault<T>(*function_, nodes_.data(), n + 1, fAtNodes_.data());
  for (int i = 0; i <= n; ++i) {
    if (!fDone) fAtNodes_[i] = FOf<A>(function_.get(), nodes_[i]);
    if (Computes(FormId::Form2)) denominators_[i] = Denominator<A>(nodes_, n, i);
  }
}

// The arrays of an evaluation are filled for 0 .. n, all that the kernels read, and no further:
// clearing them would cost more than a small degree's whole evaluation. GCC cannot see that.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
template <class T>
typename FormatEvaluator<T>::Values FormatEvaluator<T>::Evaluate(T x) const {
  using A = typename NumberFormat<T>::Plain;
  const int n = n_;
  const T* X = nodes_.data();
  const T zero = A::Of(0);
  Values values{zero, zero, zero, zero};
  // Once per abscissa, not per term: the built-in F stays its own inlined steps.
  values.f = function_ ? FastFormulaAt<A>(*function_, x) : core::detail::EvaluateF<A>(x);

  Nodes dx;
  Nodes terms;
  for (int j = 0; j <= n; ++j) dx[j] = x - X[j];

  // Terms are added in increasing i, each to the running sum, as the literal forms do.
  if (Computes(FormId::Form1)) {
    kernels_.Form1Basis(X, dx.data(), n, terms.data());
    T sum = A::Of(0);
    for (int i = 0; i <= n; ++i) {
      const T t = fAtNodes_[i] * terms[i];
      sum = t + sum;
    }
    values.form1 = sum;
  }
  if (Computes(FormId::Form2)) {
    // Only form 2 uses the prefix products, which may overflow where form 2 faults.
    Nodes prefix;
    prefix[0] = A::Of(1);
    for (int j = 0; j < n; ++j) prefix[j + 1] = dx[j] * prefix[j];
    kernels_.Form2Numerators(dx.data(), prefix.data(), n, terms.data());
    T sum = A::Of(0);
    for (int i = 0; i <= n; ++i) {
      T t = fAtNodes_[i] * terms[i];
      t = t / denominators_[i];
      sum = t + sum;
    }
    values.form2 = sum;
  }
  if (Computes(FormId::Barycentric)) values.form3 = Barycentric(dx.data());
  return values;
}
#pragma GCC diagnostic pop

template <class T>
T FormatEvaluator<T>::Barycentric(const T* dx) const {
  using A = typename NumberFormat<T>::Plain;
  const int n = n_;
  // x - X[j] is exactly zero where x equals X[j], and only there.
  for (int j = 0; j <= n; ++j) {
    if (dx[j] == A::Of(0)) return fAtNodes_[j];
  }
  // The quotients are independent of each other; only the two sums are chains.
  T num = A::Of(0);
  T den = A::Of(0);
  for (int j = 0; j <= n; ++j) {
    const T t = weights_[j] / dx[j];
    num = num + t * fAtNodes_[j];
    den = den + t;
  }
  return num / den;
}

#define LAB_EVALUATOR_OF(T) template class FormatEvaluator<T>;
LAB_FOR_EACH_FORMAT(LAB_EVALUATOR_OF)
#undef LAB_EVALUATOR_OF

LAB_VARIANT_END
}  // namespace core
