// Exact numbers of Arb and FLINT rounded once to 53 significant bits, whatever their exponent:
// how the exact reference hands out the errors it computes (core/UnboundedDouble.h).
#pragma once

#include <arb.h>
#include <flint/fmpq.h>

#include "core/UnboundedDouble.h"
#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN
namespace exact {

// x rounded once to 53 significant bits, its exponent kept.
UnboundedDouble RoundUnbounded(const arf_t x);
// Rounds a ball to 53 bits when that is unambiguous: true, and the result set; false otherwise.
bool RoundBall(const arb_t x, UnboundedDouble& result);
// The exact rational q rounded once to 53 bits.
UnboundedDouble RoundRational(const fmpq_t q);
// The exact difference a − b rounded once to 53 bits.
UnboundedDouble RoundDifference(const arf_t a, const arf_t b);

}  // namespace exact
LAB_VARIANT_END
}  // namespace core
