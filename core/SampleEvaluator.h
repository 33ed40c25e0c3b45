// F and the Lagrange forms at one abscissa in the experiment's arithmetic, computed fast but with
// exactly the rounded steps of the literal algorithms (PLag.h), so that the results agree bit for
// bit. The evaluator of the format (FormatEvaluator.h) computes; this one hands its values over
// as extended numbers, which hold every double and single exactly.
#pragma once

#include <cstdint>
#include <memory>

#include "core/Experiment.h"
#include "core/My_types.h"
#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

class SampleEvaluator {
public:
  struct Values {
    Extended f;      // F(x)
    Extended form1;  // Lagrange1(n, x)
    Extended form2;  // Lagrange2(n, x)
    Extended form3;  // Barycentric(n, x)
    // Each 0 when the experiment leaves the form out.
  };
  // A sample: its abscissa and the values there.
  struct Point {
    Extended x;
    Values values;
  };

  // Prepares degree n (1 to 1000) on the experiment's nodes in its arithmetic, with checked
  // arithmetic: throws what InitNodesIn, the weights, F or a denominator product would throw in
  // the literal algorithms.
  explicit SampleEvaluator(std::int32_t n, const Experiment& experiment = {});
  ~SampleEvaluator();
  SampleEvaluator(const SampleEvaluator&) = delete;
  SampleEvaluator& operator=(const SampleEvaluator&) = delete;

  // The values at x, in the experiment's arithmetic (x taken as a number of its format, which
  // the abscissae of a build are). Unchecked: a fault shows only in the flags of the format
  // (FpuFlags.h, IeeeArithmetic.h). No allocation.
  Values Evaluate(Extended x) const;

  // The same values at x = NodeGrid()[q]. In extended, in constant time: at a node every term
  // but the q-th is a signed zero in both forms (the factor x - X[q] is exactly 0, and on a grid
  // of degree up to 1000 no partial product overflows), and zeros added to the sum, which starts
  // as +0, leave it as the q-th term: F(X[q]) * 1 in form 1, whose quotients are all d / d = 1,
  // and (F(X[q]) * Q_q) / Q_q in form 2, whose numerator product is then Q_q itself. The
  // barycentric form is F(X[q]) there by definition. Only for the equidistant nodes. In the IEEE
  // formats the values of Evaluate there: the shortcut does not hold, as the partial products of
  // form 1 there can overflow (in double from N = 653 on equidistant nodes) and the denominators
  // of form 2 can round to 0 (0 / 0 in the other terms).
  Values EvaluateAtNode(std::int32_t q) const;

  // Sample x = r·h + G[q] of a build, G the equidistant grid of the format (SampleGrid) and h
  // the build's step in the format, every step rounded in the format; on equidistant nodes in
  // extended at a node (r = 0 and x = G[q]) the values of EvaluateAtNode, elsewhere those of
  // Evaluate. Unchecked: a fault raises the flags RaisedFpuFaults reads, whatever the format.
  Point Sample(std::int32_t r, std::int32_t q, Extended formatStep) const;

  // The interpolation nodes for the degree, bit for bit those InitNodesIn gives in the format.
  const TNodeArray& NodeGrid() const { return nodes_; }

  // The equidistant grid of the format (in extended that of InitNodes), which the samples'
  // abscissae start from whatever the nodes are.
  const TNodeArray& SampleGrid() const { return sampleGrid_; }

  // F at the nodes, as the forms use it.
  const TNodeArray& NodeValues() const { return fAtNodes_; }

  class Format;

private:
  std::unique_ptr<const Format> format_;
  TNodeArray nodes_{};
  TNodeArray sampleGrid_{};
  TNodeArray fAtNodes_{};
};

LAB_VARIANT_END
}  // namespace core
