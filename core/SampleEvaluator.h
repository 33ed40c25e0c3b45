// F and the Lagrange forms at one abscissa, computed fast but with exactly the rounded steps of
// the literal algorithms (PLag.h), so that the results agree bit for bit.
//
// What does not depend on x is computed once: the nodes, F at the nodes and the form-2
// denominator products. Only the experiment's forms are computed. Per x, the differences x - X[j]
// are formed once and shared by all terms, form 2 reuses the numerator products over j < i (they
// are the same rounded chain for every term), and several terms are computed side by side so that
// the divider and the multiplier work on independent chains. The barycentric form, when the
// experiment asks for it, shares the differences and F at the nodes and has its weights prepared
// once.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/Experiment.h"
#include "core/My_types.h"
#include "rtl/Variant.h"

#if LAB_SOFT_EXTENDED
#include "rtl/SoftDivisor.h"
#endif

namespace core {
LAB_VARIANT_BEGIN

class DoubleEvaluator;

class SampleEvaluator {
public:
  struct Values {
    Extended f;      // F(x)
    Extended form1;  // Lagrange1(n, x)
    Extended form2;  // Lagrange2(n, x)
    Extended form3;  // Barycentric(n, x)
    // Each 0 when the experiment leaves the form out.
  };

  // Prepares degree n (1 to 1000) on the experiment's nodes, with checked arithmetic: throws
  // what InitNodesOf, F or a denominator product would throw in the literal algorithms. In double
  // arithmetic it holds a DoubleEvaluator, which computes every value, and the grids and node
  // values below are its doubles, converted exactly.
  explicit SampleEvaluator(std::int32_t n, const Experiment& experiment = {});
  ~SampleEvaluator();
  SampleEvaluator(const SampleEvaluator&) = delete;
  SampleEvaluator& operator=(const SampleEvaluator&) = delete;

  // Unchecked: a fault shows only in the x87 status flags (FpuFlags.h). No allocation.
  Values Evaluate(Extended x) const;

  // The same values at x = NodeGrid()[q], in constant time. At a node every term but the q-th
  // is a signed zero in both forms (the factor x - X[q] is exactly 0, and on a grid of degree up
  // to 1000 no partial product overflows), and zeros added to the sum, which starts as +0, leave
  // it as the q-th term: F(X[q]) * 1 in form 1, whose quotients are all d / d = 1, and
  // (F(X[q]) * Q_q) / Q_q in form 2, whose numerator product is then Q_q itself. The barycentric
  // form is F(X[q]) there by definition. Only for the equidistant nodes. In double arithmetic
  // the values of Evaluate there (DoubleEvaluator::Sample says why).
  Values EvaluateAtNode(std::int32_t q) const;

  // The interpolation nodes for the degree, bit for bit those InitNodesOf gives.
  const TNodeArray& NodeGrid() const { return nodes_; }

  // The equidistant grid of InitNodes, which the samples' abscissae start from whatever the
  // nodes are.
  const TNodeArray& SampleGrid() const { return sampleGrid_; }

  // F at the nodes, as the forms use it.
  const TNodeArray& NodeValues() const { return fAtNodes_; }

  // The evaluator of the double arithmetic; null in the extended one.
  const DoubleEvaluator* Double() const { return double_.get(); }

private:
  // Form 3 from the differences dx[j] = x - X[j].
  Extended Barycentric(const Extended* dx) const;

  std::int32_t n_;
  bool form1_;
  bool form2_;
  bool barycentric_;
  TNodeArray nodes_;
  TNodeArray sampleGrid_;
  TNodeArray weights_;  // w_j of the barycentric form, when it is computed
  TNodeArray fAtNodes_;
  TNodeArray denominators_;  // Q_i of form 2, multiplied up in increasing j
  // X[i] - X[j] at [i * (n + 1) + j], kept only for the software arithmetic, where a stored
  // difference costs less than a subtraction and, prepared as a divisor, divides faster.
#if LAB_SOFT_EXTENDED
  using NodeDifference = rtl::SoftDivisor;
#else
  using NodeDifference = Extended;
#endif
  static constexpr bool kStoreDifferences = LAB_SOFT_EXTENDED != 0;
  std::vector<NodeDifference> differences_;
  std::unique_ptr<const DoubleEvaluator> double_;
};

LAB_VARIANT_END
}  // namespace core
