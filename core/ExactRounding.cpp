/*
 * Reduces exact numbers to a double mantissa and a separate 64-bit exponent; RoundUnbounded does
 * the final split for every nonzero value.
 */
#include "core/ExactRounding.h"

#include "core/ArbNumbers.h"

namespace core {
LAB_VARIANT_BEGIN
namespace exact {

UnboundedDouble RoundUnbounded(const arf_t x) {
  if (arf_is_zero(x)) return {};
  Arf r;
  arf_set_round(r.value, x, 53, ARF_RND_NEAR);
  // r = m · 2^e with m in [0.5, 1): the exponents of the errors are far within a slong.
  const slong e = fmpz_get_si(ARF_EXPREF(r.value));
  // For x = 6, e is 3 and 0.75 remains, so arf_get_d loses nothing.
  arf_mul_2exp_si(r.value, r.value, -e);
  return {arf_get_d(r.value, ARF_RND_NEAR), static_cast<std::int64_t>(e)};
}

bool RoundBall(const arb_t x, UnboundedDouble& result) {
  if (arb_is_zero(x)) {
    result = {};
    return true;
  }
  // On false, result keeps its old value.
  if (!arb_can_round_arf(x, 53, ARF_RND_NEAR)) return false;
  result = RoundUnbounded(arb_midref(x));
  return true;
}

UnboundedDouble RoundRational(const fmpq_t q) {
  if (fmpq_is_zero(q)) return {};
  Arb ball;
  // Ends because a tie such as 1 + 2^-53 becomes an exact ball, and any other q clears the ties as
  // the ball narrows.
  for (slong prec = 128;; prec *= 2) {
    arb_set_fmpq(ball.value, q, prec);
    if (arb_can_round_arf(ball.value, 53, ARF_RND_NEAR))
      return RoundUnbounded(arb_midref(ball.value));
  }
}

UnboundedDouble RoundDifference(const arf_t a, const arf_t b) {
  Arf d;
  arf_sub(d.value, a, b, ARF_PREC_EXACT, ARF_RND_DOWN);
  return RoundUnbounded(d.value);
}

}  // namespace exact
LAB_VARIANT_END
}  // namespace core
