// F and the Lagrange forms in double arithmetic at one abscissa, fast but with exactly the rounded
// steps of the literal double algorithms (PLag.h), so that the results agree bit for bit.
//
// As SampleEvaluator: the nodes, F at the nodes and the form-2 denominators are computed once;
// per x the differences x - X[j] are formed once, form 2 starts from the shared prefix products,
// and the inner loops run several terms at once (LaneKernels.h: each lane the same rounded steps
// as the scalar one), so that the divider works on independent chains.
#pragma once

#include <cstdint>

#include "core/Experiment.h"
#include "core/My_types.h"
#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

class DoubleEvaluator {
public:
  struct Values {
    double x;
    double f;      // F(x)
    double form1;  // Lagrange1Double(n, x)
    double form2;  // Lagrange2Double(n, x)
    double form3;  // BarycentricDouble(n, x); each form 0 when the experiment leaves it out
  };

  // Prepares degree n (1 to 1000) on the experiment's double nodes, checked: throws what the
  // literal algorithms throw there.
  DoubleEvaluator(std::int32_t n, const Experiment& experiment);

  // Sample x = r·h + G[q], G the double equidistant grid, and the values there, those of
  // Evaluate also at a node: in double the shortcut of SampleEvaluator::EvaluateAtNode does not
  // hold, as the partial products of form 1 there can overflow (from N = 653 on equidistant
  // nodes) and the denominators of form 2 can round to 0 (0 / 0 in the other terms).
  // Unchecked; a fault raises the flags RaisedFpuFaults reads (rtl/DoubleArithmetic.h).
  Values Sample(std::int32_t r, std::int32_t q, double h) const;

  // Unchecked: a fault shows only in the double flags. No allocation.
  Values Evaluate(double x) const;

  const TDoubleArray& NodeGrid() const { return nodes_; }
  const TDoubleArray& SampleGrid() const { return sampleGrid_; }
  const TDoubleArray& NodeValues() const { return fAtNodes_; }

private:
  Values SampleUnchecked(std::int32_t r, std::int32_t q, double h) const;
  double Barycentric(const double* dx) const;

  std::int32_t n_;
  bool form1_;
  bool form2_;
  bool barycentric_;
  TDoubleArray nodes_;
  TDoubleArray sampleGrid_;
  TDoubleArray weights_;
  TDoubleArray fAtNodes_;
  TDoubleArray denominators_;
};

LAB_VARIANT_END
}  // namespace core
