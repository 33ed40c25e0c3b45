#include "core/PLag.h"

#include "core/BarycentricWeights.h"
#include "core/Funct.h"
#include "core/Init1.h"
#include "core/InterpolationNodes.h"
#include "rtl/CheckedArithmetic.h"
#include "rtl/FpuFlags.h"

namespace core {
LAB_VARIANT_BEGIN
namespace {

using rtl::CheckedArithmetic;
using rtl::PlainArithmetic;

template <class A>
Extended Form1(const TNodeArray& X, std::int32_t n, Extended x) {
  Extended sum = rtl::ToExtended(0);
  for (std::int32_t i = 0; i <= n; ++i) {
    Extended b = rtl::ToExtended(1);
    for (std::int32_t j = 0; j <= n; ++j) {
      if (j == i) continue;
      Extended p = A::Sub(x, X[j]);
      p = A::Mul(p, b);
      const Extended q = A::Sub(X[i], X[j]);
      b = A::Div(p, q);
    }
    Extended t = detail::EvaluateF<A>(X[i]);
    t = A::Mul(t, b);
    sum = A::Add(t, sum);
  }
  return sum;
}

template <class A>
Extended Form2(const TNodeArray& X, std::int32_t n, Extended x) {
  Extended sum = rtl::ToExtended(0);
  for (std::int32_t i = 0; i <= n; ++i) {
    Extended P = rtl::ToExtended(1);
    Extended Q = rtl::ToExtended(1);
    for (std::int32_t j = 0; j <= n; ++j) {
      if (j == i) continue;
      P = A::Mul(A::Sub(x, X[j]), P);
      Q = A::Mul(A::Sub(X[i], X[j]), Q);
    }
    Extended t = detail::EvaluateF<A>(X[i]);
    t = A::Mul(t, P);
    t = A::Div(t, Q);
    sum = A::Add(t, sum);
  }
  return sum;
}

template <class A>
Extended Form3(const TNodeArray& X, const TNodeArray& w, std::int32_t n, Extended x) {
  for (std::int32_t j = 0; j <= n; ++j) {
    if (x == X[j]) return detail::EvaluateF<A>(X[j]);
  }
  Extended num = rtl::ToExtended(0);
  Extended den = rtl::ToExtended(0);
  for (std::int32_t j = 0; j <= n; ++j) {
    const Extended d = A::Sub(x, X[j]);
    const Extended t = A::Div(w[j], d);
    const Extended y = detail::EvaluateF<A>(X[j]);
    num = A::Add(num, A::Mul(t, y));
    den = A::Add(den, t);
  }
  return A::Div(num, den);
}

// The forms run unchecked, as fast as the hardware allows; the x87 flags tell afterwards whether
// any step faulted, and only then the checked run finds and raises the first fault. Out of line,
// so that the flags read around the call cover exactly its arithmetic.
[[gnu::noinline]] Extended Form1Unchecked(std::int32_t n, Extended x) {
  return Form1<PlainArithmetic>(Nodes, n, x);
}

[[gnu::noinline]] Extended Form2Unchecked(std::int32_t n, Extended x) {
  return Form2<PlainArithmetic>(Nodes, n, x);
}

[[gnu::noinline]] Extended Form3Unchecked(const TNodeArray& w, std::int32_t n, Extended x) {
  return Form3<PlainArithmetic>(Nodes, w, n, x);
}

}  // namespace

Extended Lagrange1(std::int32_t n, Extended x) {
  return Lagrange1On(NodeFamily::Equidistant, n, x);
}

Extended Lagrange2(std::int32_t n, Extended x) {
  return Lagrange2On(NodeFamily::Equidistant, n, x);
}

Extended Lagrange1On(NodeFamily nodes, std::int32_t n, Extended x) {
  InitNodesOf(nodes, Nodes, n);
  rtl::ClearFpuFlags();
  const Extended sum = Form1Unchecked(n, x);
  if (rtl::RaisedFpuFaults() != 0) [[unlikely]]
    return Form1<CheckedArithmetic>(Nodes, n, x);
  return sum;
}

Extended Lagrange2On(NodeFamily nodes, std::int32_t n, Extended x) {
  InitNodesOf(nodes, Nodes, n);
  rtl::ClearFpuFlags();
  const Extended sum = Form2Unchecked(n, x);
  if (rtl::RaisedFpuFaults() != 0) [[unlikely]]
    return Form2<CheckedArithmetic>(Nodes, n, x);
  return sum;
}

Extended Barycentric(std::int32_t n, Extended x, NodeFamily nodes) {
  InitNodesOf(nodes, Nodes, n);
  TNodeArray w;
  BarycentricWeights(nodes, n, w);
  rtl::ClearFpuFlags();
  const Extended p = Form3Unchecked(w, n, x);
  if (rtl::RaisedFpuFaults() != 0) [[unlikely]]
    return Form3<CheckedArithmetic>(Nodes, w, n, x);
  return p;
}

LAB_VARIANT_END
}  // namespace core
