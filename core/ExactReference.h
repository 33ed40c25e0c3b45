// The errors of a sample, taken against exact values: how far the program's interpolants lie
// from the exact interpolating polynomial of the data they use, and that polynomial from the one
// of the true data and from F itself.
//
//   P    the exact interpolating polynomial of degree N through (X[i], F(X[i])), with the nodes
//        and node values exactly the extended numbers the build computes (its nodes, F);
//   P*   the exact interpolating polynomial through the true nodes of the build's family (2i/N,
//        or 1 − cos(iπ/N)) and the true F there;
//   F*   the true F(x) = x·√x / ((1 + x²)·√(1 + 10x²)).
//
// For an extended abscissa x, taken as the exact rational it is:
//
//   method = F*(x) − P*(x)     data = P(x) − P*(x)     form = L(x) − P(x)
//
// so that the form's whole error total = L(x) − F*(x) = form + data − method exactly. Each of
// the four is computed exactly (in interval arithmetic, with as many bits as it takes) and
// rounded once to the nearest number of 53 significant bits, whatever its exponent: the method
// error at N = 1000 lies far below the smallest double, and is still not zero. The whole error is
// computed on its own, from L and F*, not summed from the rounded parts, whose sum would carry
// their three roundings.
#pragma once

#include <cstdint>
#include <memory>

#include "core/Experiment.h"
#include "core/My_types.h"
#include "core/UnboundedDouble.h"
#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

struct SampleErrors {
  UnboundedDouble method;  // F*(x) − P*(x)
  UnboundedDouble data;    // P(x) − P*(x)
  UnboundedDouble form1;   // L1(x) − P(x)
  UnboundedDouble form2;   // L2(x) − P(x)
  UnboundedDouble form3;   // L3(x) − P(x), the barycentric form; 0 where it is not asked for
  // The forms' whole errors, likewise 0 for a form not asked for.
  UnboundedDouble total1;  // L1(x) − F*(x)
  UnboundedDouble total2;  // L2(x) − F*(x)
  UnboundedDouble total3;  // L3(x) − F*(x)

  const UnboundedDouble& Form(FormId id) const {
    return id == FormId::Form1 ? form1 : id == FormId::Form2 ? form2 : form3;
  }
  const UnboundedDouble& Total(FormId id) const {
    return id == FormId::Form1 ? total1 : id == FormId::Form2 ? total2 : total3;
  }
};

// Prepared once per build; Errors costs O(N) operations at some hundreds to thousands of bits.
// Thread-safe: one instance may be used from several threads at once (the precisions that
// samples need beyond the first are prepared once, under a lock, and never changed afterwards).
class ExactReference {
public:
  // n from 1 to 1000. Computes the nodes with InitNodes and their values with F, as a build does,
  // and throws what those throw (EArgumentOutOfRangeException for an n outside 1 to 1000).
  explicit ExactReference(std::int32_t n);
  // The reference of a build on the nodes of `family`, roundedNodes[0..n] as the build computes
  // them (for Equidistant, InitNodes' give exactly the reference above). The values are F at
  // these nodes. Throws EArgumentOutOfRangeException for an n outside 1 to 1000 or nodes that are
  // not finite and strictly increasing, and what F throws. Given nodeValues, P goes through
  // (roundedNodes[i], nodeValues[i]) instead: the values a build in another arithmetic computes.
  // Given a function, F* is that formula's exact value (and the node values are those given, or
  // the formula's in extended arithmetic). The true nodes are those of the family on `interval`
  // with its ends as typed, exact rationals: a + i(b − a)/N, or (a + b)/2 − (b − a)/2·cos(iπ/N).
  ExactReference(std::int32_t n, NodeFamily family, const TNodeArray& roundedNodes,
                 const TNodeArray* nodeValues = nullptr,
                 std::shared_ptr<const Formula> function = nullptr, const Interval& interval = {});
  ~ExactReference();
  ExactReference(const ExactReference&) = delete;
  ExactReference& operator=(const ExactReference&) = delete;

  // x in [a, b]; l1 and l2 the values of form 1 and form 2 at x. Exactly zero where it is: the
  // form errors at a node are L − F(X[q]), the method error at a true node is 0 (at every 2j/N;
  // of the Chebyshev nodes at those that are rational: 0, 1/2, 1, 3/2 and 2), and the data error
  // at x = 0, where P and P* both take F(0) = 0. Where a ball around an error still straddles
  // zero after the last doubling of the precision (32 times the first), a form error is settled
  // in exact rationals and the method and data errors take the ball's midpoint. Where memory
  // runs out, here or in the constructor, throws rtl::EOutOfMemory and stays usable. The whole
  // errors are exactly L where F* is 0 (at x = 0) and are certified as the method error is.
  SampleErrors Errors(Extended x, Extended l1, Extended l2) const;
  // The same with the barycentric form's value l3 at x (finite): form3 = L3 − P as well.
  SampleErrors Errors(Extended x, Extended l1, Extended l2, Extended l3) const;
  // The errors of the forms in `forms` (not empty), l[IndexOf(id)] the value of form id at x;
  // the others' errors are 0. A form's errors are the same whichever other forms are asked for.
  SampleErrors Errors(Extended x, FormSet forms, const Extended (&l)[kForms.size()]) const;

  std::int32_t Degree() const;
  NodeFamily Family() const;

  // Prepares the first `levels` precisions now rather than when a sample first needs them, which
  // makes every other thread needing one wait. The second is needed by the samples next to the
  // true nodes, that is by nearly every build; the constructor prepares the first.
  void PrepareLevels(int levels) const;

  // The exact a − b rounded once to the nearest double: L1 − L2, say. Where a − b is zero, or
  // either is infinite or NaN, the extended a − b converted: −0 − 0 is −0, ∞ − ∞ a NaN.
  static double Difference(Extended a, Extended b);

private:
  // Errors for the forms of l1, l2, l3 in `forms`, the allocations it made not yet checked
  // (core/FlintMemory.h).
  SampleErrors ErrorsOf(Extended x, const Extended (&l)[kForms.size()], FormSet forms) const;

  struct Data;
  std::unique_ptr<Data> data_;
};

LAB_VARIANT_END
}  // namespace core
