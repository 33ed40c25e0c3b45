// Formulas in a core built without MPFR, which their correctly rounded constants and functions
// need: a formula parses, but whatever evaluates it, or rounds one of its constants, is refused
// with a message that says so.
#include <cstdint>

#include "core/FormatList.h"
#include "core/FormulaEval.h"
#include "rtl/CheckedArithmetic.h"
#include "rtl/Exceptions.h"
#include "rtl/IeeeArithmetic.h"

namespace core {
LAB_VARIANT_BEGIN

namespace {
[[noreturn]] void RefuseFormulas() {
  throw rtl::Exception("This build of Lagrange Lab has no formulas: they need MPFR");
}
}  // namespace

template <class A>
typename A::Number EvaluateFormula(const Formula&, typename A::Number) {
  RefuseFormulas();
}

template Extended EvaluateFormula<rtl::PlainArithmetic>(const Formula&, Extended);
template Extended EvaluateFormula<rtl::CheckedArithmetic>(const Formula&, Extended);
#define LAB_EVALUATE_FORMULA_OF(T)                                            \
  template T EvaluateFormula<rtl::PlainIeeeArithmetic<T>>(const Formula&, T); \
  template T EvaluateFormula<rtl::CheckedIeeeArithmetic<T>>(const Formula&, T);
LAB_FOR_EACH_IEEE_FORMAT(LAB_EVALUATE_FORMULA_OF)
#undef LAB_EVALUATE_FORMULA_OF

template <class A>
void EvaluateFormulaAt(const Formula&, const typename A::Number*, std::int64_t,
                       typename A::Number*) {
  RefuseFormulas();
}

#define LAB_EVALUATE_FORMULA_AT_OF(A) \
  template void EvaluateFormulaAt<A>(const Formula&, const A::Number*, std::int64_t, A::Number*);
LAB_EVALUATE_FORMULA_AT_OF(rtl::PlainArithmetic)
LAB_EVALUATE_FORMULA_AT_OF(rtl::PlainIeeeArithmetic<double>)
LAB_EVALUATE_FORMULA_AT_OF(rtl::PlainIeeeArithmetic<float>)
#undef LAB_EVALUATE_FORMULA_AT_OF

namespace detail {
template <class T>
T RoundConstant(const FormulaConstant&) {
  RefuseFormulas();
}
#define LAB_ROUND_CONSTANT_OF(T) template T RoundConstant<T>(const FormulaConstant&);
LAB_FOR_EACH_FORMAT(LAB_ROUND_CONSTANT_OF)
#undef LAB_ROUND_CONSTANT_OF
}  // namespace detail

LAB_VARIANT_END
}  // namespace core
