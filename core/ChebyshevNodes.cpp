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
#include "core/FlintMemory.h"
#include "core/FormatList.h"
#include "core/InputLimits.h"
#include "rtl/CheckedArithmetic.h"
#include "rtl/Exceptions.h"
#include "rtl/ExtendedBits.h"

namespace core {
LAB_VARIANT_BEGIN
namespace {

// Far beyond what any node needs (a few hundred bits): only a fault of Arb's would get there.
constexpr slong kMaxPrecision = slong{1} << 16;

// The extended number equal to x, a positive normal number with at most 64 significant bits.
Extended ExtendedOfArf(const arf_t x) {
  Fmpz mantissa;
  Fmpz exponent;
  arf_get_fmpz_2exp(mantissa.value, exponent.value, x);
  return rtl::NormalExtendedOf(false, static_cast<std::uint64_t>(fmpz_get_ui(mantissa.value)),
                               static_cast<int>(fmpz_get_si(exponent.value)));
}

// 1 − cos(jπ/n) for 0 < j < n, rounded once to `bits` significant bits into nearest. The
// rational nodes come exactly; every other value is irrational, lies on no rounding boundary, and
// more precision settles it.
void RoundNode(arf_t nearest, std::int32_t j, std::int32_t n, slong bits) {
  if (const std::optional<int> halves = RationalChebyshevNodeInHalves(j, n)) {
    arf_set_si(nearest, *halves);
    arf_mul_2exp_si(nearest, nearest, -1);
    return;
  }
  Fmpq angle;
  fmpq_set_si(angle.value, j, static_cast<ulong>(n));
  Arb value;
  for (slong precision = 128; precision <= kMaxPrecision; precision *= 2) {
    arb_cos_pi_fmpq(value.value, angle.value, precision);
    arb_neg(value.value, value.value);
    arb_add_ui(value.value, value.value, 1, precision);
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

// The number of the format T nearest to the node j of degree n.
template <class T>
T NearestNode(std::int32_t j, std::int32_t n) {
  Arf nearest;
  if constexpr (std::is_same_v<T, Extended>) {
    RoundNode(nearest.value, j, n, 64);
    return ExtendedOfArf(nearest.value);
  } else {
    RoundNode(nearest.value, j, n, std::numeric_limits<T>::digits);
    // Exact: at most 53 bits, far inside the range.
    return static_cast<T>(arf_get_d(nearest.value, ARF_RND_NEAR));
  }
}

// The nodes of the last degree computed, in one format: the literal algorithms ask for the same
// grid at every evaluation, and computing it exactly costs far more than an evaluation.
template <class T>
class NodeCache {
public:
  void CopyTo(NodeArrayOf<T>& a, std::int32_t n) {
    const std::lock_guard lock(mutex_);
    if (degree_ != n) {
      InstallFlintMemory();
      ReleaseFlintCachesAtThreadExit();
      degree_ = 0;
      nodes_[0] = NumberFormat<T>::Checked::Of(0);
      for (std::int32_t j = 1; j < n; ++j) nodes_[j] = NearestNode<T>(j, n);
      nodes_[n] = NumberFormat<T>::Checked::Of(2);
      degree_ = n;
    }
    std::copy_n(nodes_.begin(), n + 1, a.begin());
  }

private:
  std::mutex mutex_;
  std::int32_t degree_ = 0;
  NodeArrayOf<T> nodes_{};
};

template <class T>
NodeCache<T> cache;

}  // namespace

template <class T>
void InitChebyshevNodesIn(NodeArrayOf<T>& a, std::int32_t n) {
  // As for the equidistant grid: n = 0 is the division by zero of jπ/n, before anything else.
  if (n == 0) rtl::RaiseZeroDivide();
  CheckDegree(n);
  cache<T>.CopyTo(a, n);
}

#define LAB_CHEBYSHEV_NODES_OF(T) \
  template void InitChebyshevNodesIn<T>(NodeArrayOf<T>&, std::int32_t);
LAB_FOR_EACH_FORMAT(LAB_CHEBYSHEV_NODES_OF)
#undef LAB_CHEBYSHEV_NODES_OF

LAB_VARIANT_END
}  // namespace core
