// The function an experiment interpolates, evaluated in the number format of the arithmetic A:
// the exercise's built-in F when the experiment names none, else its formula, each step rounded
// as core/FormulaEval.h says. Every evaluation of the test function goes through here.
#pragma once

#include "core/Experiment.h"
#include "core/FormulaEval.h"
#include "core/Funct.h"
#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

// The function given as a formula, null for the built-in F.
template <class A>
typename A::Number FOf(const Formula* function, typename A::Number x) {
  if (function == nullptr) return detail::EvaluateF<A>(x);
  return EvaluateFormula<A>(*function, x);
}

template <class A>
typename A::Number FOf(const Experiment& experiment, typename A::Number x) {
  return FOf<A>(experiment.function.get(), x);
}

LAB_VARIANT_END
}  // namespace core
