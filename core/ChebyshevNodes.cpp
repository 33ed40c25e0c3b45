#include "core/ChebyshevNodes.h"

#include <arb.h>
#include <flint/fmpq.h>
#include <flint/fmpz.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <string>

#include "core/ArbNumbers.h"
#include "core/FlintMemory.h"
#include "core/InputLimits.h"
#include "rtl/CheckedArithmetic.h"
#include "rtl/Exceptions.h"
#include "rtl/ExtendedBits.h"

namespace core {
LAB_VARIANT_BEGIN
namespace {

// Far beyond what any node needs (a few hundred bits): only a fault of Arb's would get there.
constexpr slong kMaxPrecision = slong{1} << 16;
constexpr int kSignificandBits = 64;
constexpr int kDoubleSignificandBits = 53;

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

Extended NearestNode(std::int32_t j, std::int32_t n) {
  Arf nearest;
  RoundNode(nearest.value, j, n, kSignificandBits);
  return ExtendedOfArf(nearest.value);
}

double NearestDoubleNode(std::int32_t j, std::int32_t n) {
  Arf nearest;
  RoundNode(nearest.value, j, n, kDoubleSignificandBits);
  return arf_get_d(nearest.value, ARF_RND_NEAR);  // exact: 53 bits, far inside the range
}

// The nodes of the last degree computed, in one format: the literal algorithms ask for the same
// grid at every evaluation, and computing it exactly costs far more than an evaluation.
template <class Nodes, class Value>
class NodeCache {
public:
  void CopyTo(Nodes& a, std::int32_t n, Value (*nearest)(std::int32_t, std::int32_t)) {
    const std::lock_guard lock(mutex_);
    if (degree_ != n) {
      InstallFlintMemory();
      ReleaseFlintCachesAtThreadExit();
      degree_ = 0;
      nodes_[0] = static_cast<Value>(rtl::ToExtended(0));
      for (std::int32_t j = 1; j < n; ++j) nodes_[j] = nearest(j, n);
      nodes_[n] = static_cast<Value>(rtl::ToExtended(2));
      degree_ = n;
    }
    std::copy_n(nodes_.begin(), n + 1, a.begin());
  }

private:
  std::mutex mutex_;
  std::int32_t degree_ = 0;
  Nodes nodes_{};
};

NodeCache<TNodeArray, Extended> extendedCache;
NodeCache<TDoubleArray, double> doubleCache;

}  // namespace

void InitChebyshevNodes(TNodeArray& a, std::int32_t n) {
  // As for the equidistant grid: n = 0 is the division by zero of jπ/n, before anything else.
  if (n == 0) rtl::RaiseZeroDivide();
  CheckDegree(n);
  extendedCache.CopyTo(a, n, NearestNode);
}

void InitChebyshevDoubleNodes(TDoubleArray& a, std::int32_t n) {
  if (n == 0) rtl::RaiseZeroDivide();
  CheckDegree(n);
  doubleCache.CopyTo(a, n, NearestDoubleNode);
}

LAB_VARIANT_END
}  // namespace core
