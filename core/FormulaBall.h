// A parsed formula (core/Formula.h) over Arb's balls, for the exact reference. Only for sources
// that link Arb.
#pragma once

#include <arb.h>

#include "core/Formula.h"
#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

// The formula over balls at precision prec: a ball that contains the exact value at every point
// of x. False when the result is not finite (a pole or a point outside a function's domain lies
// in the ball, as log of a ball holding 0); result is then not a value.
bool EvaluateFormulaBall(arb_t result, const Formula& formula, const arb_t x, slong prec);

LAB_VARIANT_END
}  // namespace core
