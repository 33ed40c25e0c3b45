/*
 * Computes the Lagrange interpolant at one abscissa in three literal forms, each written once as a
 * template over the arithmetic and the function object. An extended entry point fills its nodes
 * (and weights), clears the x87 flags, runs the form unchecked, and runs it again checked only if
 * a flag was raised. The IEEE entry points take a single, checked run instead. WithFunction
 * settles the choice between F and a formula outside the loops. Node and weight arrays are locals
 * of the call, so concurrent calls do not meet.
 */
#include "core/PLag.h"

#include "core/BarycentricWeights.h"
#include "core/Init1.h"
#include "core/InterpolationNodes.h"
#include "core/TestFunction.h"
#include "rtl/CheckedArithmetic.h"
#include "rtl/FpuFlags.h"
#include "rtl/IeeeArithmetic.h"

namespace core {
LAB_VARIANT_BEGIN
namespace {

using rtl::CheckedArithmetic;
using rtl::PlainArithmetic;

// The test function as a template argument, so that the built-in F keeps its inlined steps and
// the choice is made once per call, not per term.
struct BuiltinF {
  template <class A>
  typename A::Number Of(typename A::Number x) const {
    return detail::EvaluateF<A>(x);
  }
};
struct FormulaF {
  const Formula& formula;
  template <class A>
  typename A::Number Of(typename A::Number x) const {
    return EvaluateFormula<A>(formula, x);
  }
};

// Calls run(f) with the function object of `function`.
template <class Run>
decltype(auto) WithFunction(const Formula* function, Run&& run) {
  // Both returns must deduce one type, so run has to yield the same type for either function
  // object. FormulaF only refers to the formula, which must outlive the call.
  if (function == nullptr) return run(BuiltinF{});
  return run(FormulaF{*function});
}

// The literal forms in the number format of A (Extended, double or float), on the nodes X.
template <class A, class Nodes, class Fn>
typename A::Number Form1(const Fn& f, const Nodes& X, std::int32_t n, typename A::Number x) {
  using Number = typename A::Number;
  // With nodes 0 and 2 and x = 0.5, b becomes (0.5 - 2) / (0 - 2) = 0.75 for i = 0 and 0.5 / 2 =
  // 0.25 for i = 1, so the sum is 0.75 F(0) + 0.25 F(2).
  Number sum = A::Of(0);
  for (std::int32_t i = 0; i <= n; ++i) {
    Number b = A::Of(1);
    for (std::int32_t j = 0; j <= n; ++j) {
      if (j == i) continue;
      // Multiplying by b before dividing fixes where the roundings fall. SampleEvaluator promises
      // the same bits, so no step may be regrouped here alone.
      Number p = A::Sub(x, X[j]);
      p = A::Mul(p, b);
      const Number q = A::Sub(X[i], X[j]);
      b = A::Div(p, q);
    }
    // F comes after the product: in the checked run a fault in the product is raised before one in
    // F at the same node.
    Number t = f.template Of<A>(X[i]);
    t = A::Mul(t, b);
    sum = A::Add(t, sum);
  }
  return sum;
}

template <class A, class Nodes, class Fn>
typename A::Number Form2(const Fn& f, const Nodes& X, std::int32_t n, typename A::Number x) {
  using Number = typename A::Number;
  Number sum = A::Of(0);
  for (std::int32_t i = 0; i <= n; ++i) {
    // The two products stay apart until the end, which leaves one division per term. With nodes 0
    // and 2 and x = 0.5, i = 0 gives P = -1.5 and Q = -2, hence (F(0) * -1.5) / -2.
    Number P = A::Of(1);
    Number Q = A::Of(1);
    for (std::int32_t j = 0; j <= n; ++j) {
      if (j == i) continue;
      P = A::Mul(A::Sub(x, X[j]), P);
      Q = A::Mul(A::Sub(X[i], X[j]), Q);
    }
    Number t = f.template Of<A>(X[i]);
    t = A::Mul(t, P);
    t = A::Div(t, Q);
    sum = A::Add(t, sum);
  }
  return sum;
}

template <class A, class Nodes, class Fn>
typename A::Number Form3(const Fn& f, const Nodes& X, const Nodes& w, std::int32_t n,
                         typename A::Number x) {
  using Number = typename A::Number;
  // Must come before the quotient, where d = 0 would divide by zero. The comparison is exact: an x
  // one rounding step away from a node goes through the sums.
  for (std::int32_t j = 0; j <= n; ++j) {
    if (x == X[j]) return f.template Of<A>(X[j]);
  }
  Number num = A::Of(0);
  Number den = A::Of(0);
  for (std::int32_t j = 0; j <= n; ++j) {
    const Number d = A::Sub(x, X[j]);
    // With nodes 0 and 2, weights 1 and -1 and x = 0.5, t is 2 and then 2/3, den is 8/3, and num /
    // den weighs F(0) by 0.75 and F(2) by 0.25.
    const Number t = A::Div(w[j], d);
    const Number y = f.template Of<A>(X[j]);
    num = A::Add(num, A::Mul(t, y));
    den = A::Add(den, t);
  }
  return A::Div(num, den);
}

// The forms run unchecked, as fast as the hardware allows; the x87 flags tell afterwards whether
// any step faulted, and only then the checked run finds and raises the first fault. Out of line,
// so that the flags read around the call cover exactly its arithmetic.
template <class Fn>
[[gnu::noinline]] Extended Form1Unchecked(const Fn& f, const TNodeArray& Nodes, std::int32_t n,
                                          Extended x) {
  return Form1<PlainArithmetic>(f, Nodes, n, x);
}

template <class Fn>
[[gnu::noinline]] Extended Form2Unchecked(const Fn& f, const TNodeArray& Nodes, std::int32_t n,
                                          Extended x) {
  return Form2<PlainArithmetic>(f, Nodes, n, x);
}

template <class Fn>
[[gnu::noinline]] Extended Form3Unchecked(const Fn& f, const TNodeArray& Nodes, const TNodeArray& w,
                                          std::int32_t n, Extended x) {
  return Form3<PlainArithmetic>(f, Nodes, w, n, x);
}

}  // namespace

Extended Lagrange1(std::int32_t n, Extended x) {
  return Lagrange1On(NodeFamily::Equidistant, n, x);
}

Extended Lagrange2(std::int32_t n, Extended x) {
  return Lagrange2On(NodeFamily::Equidistant, n, x);
}

Extended Lagrange1On(NodeFamily nodes, std::int32_t n, Extended x, const Formula* function,
                     const Interval& interval) {
  // The call's own nodes, refilled every time: nothing of an earlier call survives it.
  TNodeArray Nodes;
  InitNodesOf(nodes, Nodes, n, interval);
  return WithFunction(function, [&](const auto& f) {
    // The flags are sticky, so they are cleared only after the nodes are filled: a flag left from
    // earlier work would force a needless checked run.
    rtl::ClearFpuFlags();
    const Extended sum = Form1Unchecked(f, Nodes, n, x);
    // The checked run repeats the same steps on the same nodes and raises the fault; the unchecked
    // sum is dropped.
    if (rtl::RaisedFpuFaults() != 0) [[unlikely]]
      return Form1<CheckedArithmetic>(f, Nodes, n, x);
    return sum;
  });
}

Extended Lagrange2On(NodeFamily nodes, std::int32_t n, Extended x, const Formula* function,
                     const Interval& interval) {
  TNodeArray Nodes;
  InitNodesOf(nodes, Nodes, n, interval);
  return WithFunction(function, [&](const auto& f) {
    rtl::ClearFpuFlags();
    const Extended sum = Form2Unchecked(f, Nodes, n, x);
    if (rtl::RaisedFpuFaults() != 0) [[unlikely]]
      return Form2<CheckedArithmetic>(f, Nodes, n, x);
    return sum;
  });
}

Extended Barycentric(std::int32_t n, Extended x, NodeFamily nodes, const Formula* function,
                     const Interval& interval) {
  TNodeArray Nodes;
  InitNodesOf(nodes, Nodes, n, interval);
  TNodeArray w;
  // The weights take no interval: mapping the nodes linearly onto another one multiplies all exact
  // weights by a common factor, which cancels in num / den.
  BarycentricWeights(nodes, n, w);
  return WithFunction(function, [&](const auto& f) {
    rtl::ClearFpuFlags();
    const Extended p = Form3Unchecked(f, Nodes, w, n, x);
    if (rtl::RaisedFpuFaults() != 0) [[unlikely]]
      return Form3<CheckedArithmetic>(f, Nodes, w, n, x);
    return p;
  });
}

// Every step is checked as it is taken, so no flags are read here and no second run is needed.
template <class T>
T Lagrange1In(NodeFamily nodes, std::int32_t n, T x, const Formula* function,
              const Interval& interval) {
  NodeArrayOf<T> X;
  InitNodesIn<T>(nodes, X, n, interval);
  return WithFunction(
      function, [&](const auto& f) { return Form1<rtl::CheckedIeeeArithmetic<T>>(f, X, n, x); });
}

template <class T>
T Lagrange2In(NodeFamily nodes, std::int32_t n, T x, const Formula* function,
              const Interval& interval) {
  NodeArrayOf<T> X;
  InitNodesIn<T>(nodes, X, n, interval);
  return WithFunction(
      function, [&](const auto& f) { return Form2<rtl::CheckedIeeeArithmetic<T>>(f, X, n, x); });
}

template <class T>
T BarycentricIn(std::int32_t n, T x, NodeFamily nodes, const Formula* function,
                const Interval& interval) {
  NodeArrayOf<T> X;
  InitNodesIn<T>(nodes, X, n, interval);
  NodeArrayOf<T> w;
  BarycentricWeightsIn<T>(nodes, n, w);
  return WithFunction(
      function, [&](const auto& f) { return Form3<rtl::CheckedIeeeArithmetic<T>>(f, X, w, n, x); });
}

template <class T>
T LiteralFormIn(FormId form, NodeFamily nodes, std::int32_t n, T x, const Formula* function,
                const Interval& interval) {
  switch (form) {
    case FormId::Form1:
      return Lagrange1In(nodes, n, x, function, interval);
    case FormId::Form2:
      return Lagrange2In(nodes, n, x, function, interval);
    // Leaves the switch for the return below, which thus also ends the function for a value
    // outside the enumeration.
    case FormId::Barycentric:
      break;
  }
  return BarycentricIn(n, x, nodes, function, interval);
}

// The templates are defined in this source file alone, so these instantiations are what the extern
// declarations in PLag.h link to. A changed signature has to change in both lists.
#define LAB_LITERAL_FORMS_OF(T)                                                              \
  template T Lagrange1In<T>(NodeFamily, std::int32_t, T, const Formula*, const Interval&);   \
  template T Lagrange2In<T>(NodeFamily, std::int32_t, T, const Formula*, const Interval&);   \
  template T BarycentricIn<T>(std::int32_t, T, NodeFamily, const Formula*, const Interval&); \
  template T LiteralFormIn<T>(FormId, NodeFamily, std::int32_t, T, const Formula*, const Interval&);
LAB_FOR_EACH_IEEE_FORMAT(LAB_LITERAL_FORMS_OF)
#undef LAB_LITERAL_FORMS_OF

LAB_VARIANT_END
}  // namespace core
