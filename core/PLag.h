// The Lagrange interpolant of F on the n + 1 nodes of InitNodes (or, given the family, on the
// Chebyshev nodes), in two computational forms and the barycentric form. All are the literal
// algorithms: every call fills its own node array anew and caches nothing, so calls share no
// state and may run on any thread.
#pragma once

#include <cstdint>

#include "core/Experiment.h"
#include "core/Formula.h"
#include "core/My_types.h"
#include "rtl/IeeeArithmetic.h"
#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

// Lagrange1On and Lagrange2On compute on the nodes of the family, Lagrange1 and Lagrange2 on the
// equidistant ones. Each interpolates the built-in F, or the formula `function` when it is given,
// on the nodes of `interval` (the default [0, 2]).

// Form 1: sum over i of F(X[i]) * b_i, with b_i the running product of the quotients
// ((x - X[j]) * b) / (X[i] - X[j]) over j != i.
Extended Lagrange1(std::int32_t n, Extended x);
Extended Lagrange1On(NodeFamily nodes, std::int32_t n, Extended x,
                     const Formula* function = nullptr, const Interval& interval = {});

// Form 2: sum over i of (F(X[i]) * P_i) / Q_i, with P_i and Q_i the products of x - X[j] and
// X[i] - X[j] over j != i.
Extended Lagrange2(std::int32_t n, Extended x);
Extended Lagrange2On(NodeFamily nodes, std::int32_t n, Extended x,
                     const Formula* function = nullptr, const Interval& interval = {});

// Form 3, the barycentric formula with the weights w_j of BarycentricWeights: where x equals a
// node X[j] (the first such j), F(X[j]); elsewhere, from num = den = +0, for j = 0 .. n in turn
//   d = x - X[j];  t = w_j / d;  num = num + t * F(X[j]);  den = den + t
// and then num / den, every operation rounded once.
Extended Barycentric(std::int32_t n, Extended x, NodeFamily nodes,
                     const Formula* function = nullptr, const Interval& interval = {});

// The three forms in an IEEE format (T double or float), on the nodes of the family in T
// (InitNodesIn) and the weights in T (BarycentricWeightsIn): the same steps in the same order,
// each rounded once to T and checked, raising the errors the extended forms raise.
template <class T>
T Lagrange1In(NodeFamily nodes, std::int32_t n, T x, const Formula* function = nullptr,
              const Interval& interval = {});
template <class T>
T Lagrange2In(NodeFamily nodes, std::int32_t n, T x, const Formula* function = nullptr,
              const Interval& interval = {});
template <class T>
T BarycentricIn(std::int32_t n, T x, NodeFamily nodes, const Formula* function = nullptr,
                const Interval& interval = {});

// The form `form` of those three.
template <class T>
T LiteralFormIn(FormId form, NodeFamily nodes, std::int32_t n, T x,
                const Formula* function = nullptr, const Interval& interval = {});

#define LAB_LITERAL_FORMS_OF(T)                                                                   \
  extern template T Lagrange1In<T>(NodeFamily, std::int32_t, T, const Formula*, const Interval&); \
  extern template T Lagrange2In<T>(NodeFamily, std::int32_t, T, const Formula*, const Interval&); \
  extern template T BarycentricIn<T>(std::int32_t, T, NodeFamily, const Formula*,                 \
                                     const Interval&);                                            \
  extern template T LiteralFormIn<T>(FormId, NodeFamily, std::int32_t, T, const Formula*,         \
                                     const Interval&);
LAB_FOR_EACH_IEEE_FORMAT(LAB_LITERAL_FORMS_OF)
#undef LAB_LITERAL_FORMS_OF

LAB_VARIANT_END
}  // namespace core
