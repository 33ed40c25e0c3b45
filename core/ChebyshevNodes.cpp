#include "core/ChebyshevNodes.h"

#include <arb.h>
#include <flint/fmpq.h>
#include <flint/fmpz.h>

#include <algorithm>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>

#include "core/ArbNumbers.h"
#include "core/ExtendedArb.h"
#include "core/FlintMemory.h"
#include "core/FormatList.h"
#include "core/InputLimits.h"
#include "core/IntervalEnds.h"
#include "rtl/CheckedArithmetic.h"
#include "rtl/Exceptions.h"
#include "rtl/ExtendedBits.h"

namespace core {
LAB_VARIANT_BEGIN
namespace {

// Far beyond what any node needs (a few hundred bits): only a fault of Arb's would get there.
constexpr slong kMaxPrecision = slong{1} << 16;

// The extended number equal to x, zero or a normal number with at most 64 significant bits.
Extended ExtendedOfArf(const arf_t x) {
  if (arf_is_zero(x)) return rtl::ToExtended(0);
  Fmpz mantissa;
  Fmpz exponent;
  arf_get_fmpz_2exp(mantissa.value, exponent.value, x);
  const bool negative = fmpz_sgn(mantissa.value) < 0;
  fmpz_abs(mantissa.value, mantissa.value);
  return rtl::NormalExtendedOf(negative, static_cast<std::uint64_t>(fmpz_get_ui(mantissa.value)),
                               static_cast<int>(fmpz_get_si(exponent.value)));
}

// The ends of the interval as exact binary numbers, and its midpoint and half-length, exact too.
struct ArfEnds {
  Arf mid;
  Arf half;
};

// (a + b)/2 − (b − a)/2·cos(jπ/n) for 0 <= j <= n, rounded once to `bits` significant bits into
// nearest. Where the cosine is rational (0, ±1/2, ±1) the node is a binary number, computed
// exactly and rounded (ties to even); every other value is irrational, lies on no rounding
// boundary, and more precision settles it.
void RoundNode(arf_t nearest, std::int32_t j, std::int32_t n, slong bits, const ArfEnds& ends) {
  if (const std::optional<int> halves = RationalChebyshevNodeInHalves(j, n)) {
    // cos(jπ/n) = 1 − halves/2.
    Arf c, node;
    arf_set_si(c.value, 2 - *halves);
    arf_mul_2exp_si(c.value, c.value, -1);
    arf_mul(node.value, ends.half.value, c.value, ARF_PREC_EXACT, ARF_RND_DOWN);
    arf_sub(node.value, ends.mid.value, node.value, ARF_PREC_EXACT, ARF_RND_DOWN);
    arf_set_round(nearest, node.value, bits, ARF_RND_NEAR);
    CheckFlintMemory();
    return;
  }
  Fmpq angle;
  fmpq_set_si(angle.value, j, static_cast<ulong>(n));
  Arb value;
  for (slong precision = 128; precision <= kMaxPrecision; precision *= 2) {
    arb_cos_pi_fmpq(value.value, angle.value, precision);
    arb_mul_arf(value.value, value.value, ends.half.value, precision);
    arb_neg(value.value, value.value);
    arb_add_arf(value.value, value.value, ends.mid.value, precision);
    CheckFlintMemory();
    if (arb_can_round_arf(value.value, bits, ARF_RND_NEAR)) {
      arf_set_round(nearest, arb_midref(value.value), bits, ARF_RND_NEAR);
      CheckFlintMemory();
      return;
    }
  }
  throw rtl::Exception("The Chebyshev node " + std::to_string(j) + " of degree " +
                       std::to_string(n) + " could not be rounded");
}

void SetArfOf(arf_t result, Extended x) { SetArf(result, x); }
void SetArfOf(arf_t result, double x) { arf_set_d(result, x); }
void SetArfOf(arf_t result, float x) { arf_set_d(result, static_cast<double>(x)); }

template <class T>
void SetEnds(ArfEnds& result, const EndsIn<T>& ends) {
  Arf a, b;
  SetArfOf(a.value, ends.a);
  SetArfOf(b.value, ends.b);
  arf_add(result.mid.value, b.value, a.value, ARF_PREC_EXACT, ARF_RND_DOWN);
  arf_mul_2exp_si(result.mid.value, result.mid.value, -1);
  arf_sub(result.half.value, b.value, a.value, ARF_PREC_EXACT, ARF_RND_DOWN);
  arf_mul_2exp_si(result.half.value, result.half.value, -1);
}

// The number of the format T nearest to the node j of degree n.
template <class T>
T NearestNode(std::int32_t j, std::int32_t n, const ArfEnds& ends) {
  Arf nearest;
  if constexpr (std::is_same_v<T, Extended>) {
    RoundNode(nearest.value, j, n, 64, ends);
    return ExtendedOfArf(nearest.value);
  } else {
    RoundNode(nearest.value, j, n, std::numeric_limits<T>::digits, ends);
    // Exact: at most 53 bits, far inside the range.
    return static_cast<T>(arf_get_d(nearest.value, ARF_RND_NEAR));
  }
}

// The nodes of the last degree and interval computed, in one format: the literal algorithms ask
// for the same grid at every evaluation, and computing it exactly costs far more than an
// evaluation.
template <class T>
class NodeCache {
public:
  void CopyTo(NodeArrayOf<T>& a, std::int32_t n, const EndsIn<T>& ends) {
    const std::lock_guard lock(mutex_);
    if (degree_ != n || !(ends_.a == ends.a) || !(ends_.b == ends.b)) {
      InstallFlintMemory();
      ReleaseFlintCachesAtThreadExit();
      degree_ = 0;
      ArfEnds exact;
      SetEnds(exact, ends);
      nodes_[0] = ends.a;
      for (std::int32_t j = 1; j < n; ++j) nodes_[j] = NearestNode<T>(j, n, exact);
      nodes_[n] = ends.b;
      ends_ = ends;
      degree_ = n;
    }
    std::copy_n(nodes_.begin(), n + 1, a.begin());
  }

private:
  std::mutex mutex_;
  std::int32_t degree_ = 0;
  EndsIn<T> ends_{};
  NodeArrayOf<T> nodes_{};
};

template <class T>
NodeCache<T> cache;

}  // namespace

template <class T>
void InitChebyshevNodesIn(NodeArrayOf<T>& a, std::int32_t n, const Interval& interval) {
  const EndsIn<T> ends = IntervalEndsIn<T>(interval);
  // As for the equidistant grid: n = 0 is the division by zero of jπ/n, before anything else.
  if (n == 0) rtl::RaiseZeroDivide();
  CheckDegree(n);
  cache<T>.CopyTo(a, n, ends);
}

#define LAB_CHEBYSHEV_NODES_OF(T) \
  template void InitChebyshevNodesIn<T>(NodeArrayOf<T>&, std::int32_t, const Interval&);
LAB_FOR_EACH_FORMAT(LAB_CHEBYSHEV_NODES_OF)
#undef LAB_CHEBYSHEV_NODES_OF

LAB_VARIANT_END
}  // namespace core
