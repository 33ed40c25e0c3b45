// F and the Lagrange forms at one abscissa in one number format T (Extended, double or float),
// computed fast but with exactly the rounded steps of the literal algorithms (PLag.h), so that
// the results agree bit for bit.
//
// What does not depend on x is computed once: the nodes, F at the nodes, the form-2 denominator
// products and the barycentric weights. Only the experiment's forms are computed. Per x, the
// differences x - X[j] are formed once and shared by all terms and forms, form 2 starts every
// numerator from the shared prefix products over j < i (the same rounded chain for every term),
// and the inner loops of forms 1 and 2 run in the format's kernels: the x87 blocks of
// ExtendedKernels, the vector lanes of LaneKernels for the IEEE formats.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

#include "core/Experiment.h"
#include "core/ExtendedKernels.h"
#include "core/FormatList.h"
#include "core/LaneKernels.h"
#include "core/NumberFormat.h"
#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

namespace detail {
// LaneKernels with the constructor of ExtendedKernels, which needs none.
template <class T>
struct IeeeKernels {
  IeeeKernels(const T*, int, bool) {}
  static void Form1Basis(const T* X, const T* dx, int n, T* b) {
    LaneKernels<T>::Form1Basis(X, dx, n, b);
  }
  static void Form2Numerators(const T* dx, const T* prefix, int n, T* P) {
    LaneKernels<T>::Form2Numerators(dx, prefix, n, P);
  }
};
}  // namespace detail

template <class T>
class FormatEvaluator {
public:
  using Nodes = NodeArrayOf<T>;
  struct Values {
    T f;      // F(x)
    T form1;  // Lagrange1(n, x)
    T form2;  // Lagrange2(n, x)
    T form3;  // Barycentric(n, x); each 0 when the experiment leaves the form out
  };

  // Prepares degree n (1 to 1000) on the experiment's nodes in T, checked: throws what the nodes
  // (InitNodesIn), the weights, F or a denominator product would throw in the literal
  // algorithms.
  FormatEvaluator(std::int32_t n, const Experiment& experiment);

  // Unchecked: a fault shows only in the flags of the format (FpuFlags.h, IeeeArithmetic.h).
  // No allocation.
  Values Evaluate(T x) const;

  // The interpolation nodes in T; the equidistant grid the samples start from; F at the nodes.
  const Nodes& NodeGrid() const { return nodes_; }
  const Nodes& SampleGrid() const { return sampleGrid_; }
  const Nodes& NodeValues() const { return fAtNodes_; }
  // Q_i of form 2, when it is computed.
  const Nodes& Denominators() const { return denominators_; }
  std::int32_t Degree() const { return n_; }
  bool Computes(FormId form) const { return forms_.Has(form); }

private:
  using Kernels =
      std::conditional_t<std::is_same_v<T, Extended>, ExtendedKernels, detail::IeeeKernels<T>>;

  // Form 3 from the differences dx[j] = x - X[j].
  T Barycentric(const T* dx) const;

  std::int32_t n_;
  FormSet forms_;
  std::shared_ptr<const Formula> function_;  // null for the built-in F
  Nodes sampleGrid_;
  Nodes nodes_;
  Nodes weights_{};  // w_j of the barycentric form, when it is computed
  Nodes fAtNodes_{};
  Nodes denominators_{};  // Q_i of form 2, multiplied up in increasing j
  Kernels kernels_;
};

#define LAB_EVALUATOR_OF(T) extern template class FormatEvaluator<T>;
LAB_FOR_EACH_FORMAT(LAB_EVALUATOR_OF)
#undef LAB_EVALUATOR_OF

LAB_VARIANT_END
}  // namespace core
