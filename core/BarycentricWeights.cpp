#include "core/BarycentricWeights.h"

#include <bit>
#include <cmath>
#include <limits>
#include <type_traits>
#include <vector>

#include "core/NodeFamilies.h"
#include "rtl/ExtendedBits.h"
#include "rtl/IeeeArithmetic.h"

namespace core {
LAB_VARIANT_BEGIN
namespace {

// A non-negative integer as 32-bit limbs, least significant first, without leading zero limbs:
// the weights are also computed in a core built without Arb and FLINT, whose integers would do.
class Natural {
public:
  explicit Natural(std::uint32_t value) : limbs_{value} {}

  void MultiplyBy(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  }

  // Only for a divisor that divides the number: the remainder is dropped.
  void DivideExactlyBy(std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (auto limb = limbs_.rbegin(); limb != limbs_.rend(); ++limb) {
      const std::uint64_t part = (remainder << 32) | *limb;
      *limb = static_cast<std::uint32_t>(part / divisor);
      remainder = part % divisor;
    }
    while (limbs_.size() > 1 && limbs_.back() == 0) limbs_.pop_back();
  }

  int Bits() const {
    return static_cast<int>(32 * (limbs_.size() - 1)) + std::bit_width(limbs_.back());
  }

  bool Bit(int i) const { return i >= 0 && ((limbs_[i / 32] >> (i % 32)) & 1U) != 0; }

  // Whether any bit below i is set.
  bool AnyBitBelow(int i) const {
    if (i <= 0) return false;
    for (int limb = 0; limb < i / 32; ++limb) {
      if (limbs_[limb] != 0) return true;
    }
    return i % 32 != 0 && (limbs_[i / 32] & ((std::uint32_t{1} << (i % 32)) - 1)) != 0;
  }

private:
  std::vector<std::uint32_t> limbs_;
};

// value rounded to nearest (ties to even) to `width` significant bits: significand · 2^exponent
// with the significand below 2^width; value is positive.
struct Rounded {
  std::uint64_t significand;
  int exponent;
};

Rounded RoundToWidth(const Natural& value, int width) {
  const int bits = value.Bits();
  const int dropped = bits > width ? bits - width : 0;
  std::uint64_t significand = 0;
  for (int b = bits - 1; b >= dropped; --b) significand = (significand << 1) | value.Bit(b);
  int exponent = dropped;
  const bool roundUp =
      value.Bit(dropped - 1) && (value.AnyBitBelow(dropped - 1) || (significand & 1U) != 0);
  if (roundUp) {
    ++significand;
    if (width < 64 && significand == std::uint64_t{1} << width) {  // the next power of two
      significand >>= 1;
      ++exponent;
    } else if (significand == 0) {  // carried out of all 64 bits
      significand = std::uint64_t{1} << 63;
      ++exponent;
    }
  }
  return {significand, exponent};
}

// The number of the format T nearest to ±value (ties to even); value is positive. In extended and
// double far inside the range; a single it may exceed, which raises EOverflow.
template <class T>
T Nearest(const Natural& value, bool negative) {
  if constexpr (std::is_same_v<T, Extended>) {
    const Rounded rounded = RoundToWidth(value, 64);
    return rtl::NormalExtendedOf(negative, rounded.significand, rounded.exponent);
  } else {
    const Rounded rounded = RoundToWidth(value, std::numeric_limits<T>::digits);
    // Exact from the rounded significand, far inside the range of a double.
    const double magnitude = std::ldexp(static_cast<double>(rounded.significand), rounded.exponent);
    return rtl::CheckedToIeee<T>(negative ? -magnitude : magnitude);
  }
}

// Calls store(j, C(n, j), j odd) for j = 0 .. n, C(n, j + 1) = C(n, j)·(n − j) / (j + 1) with
// every quotient exact.
template <class Store>
void ForEachBinomial(std::int32_t n, const Store& store) {
  Natural binomial(1);
  for (std::int32_t j = 0;; ++j) {
    store(j, binomial, j % 2 != 0);
    if (j == n) break;
    binomial.MultiplyBy(static_cast<std::uint32_t>(n - j));
    binomial.DivideExactlyBy(static_cast<std::uint32_t>(j + 1));
  }
}

// The Chebyshev weights ±1, halved at the ends, in the format of one.
template <class Weights, class Value>
void ChebyshevWeights(std::int32_t n, Value one, Value half, Weights& w) {
  for (std::int32_t j = 0; j <= n; ++j) w[j] = j % 2 == 0 ? one : -one;
  w[0] = half;
  w[n] = n % 2 == 0 ? half : -half;
}

}  // namespace

template <class T>
void BinomialWeightsIn(std::int32_t n, NodeArrayOf<T>& w) {
  ForEachBinomial(n, [&w](std::int32_t j, const Natural& binomial, bool negative) {
    w[j] = Nearest<T>(binomial, negative);
  });
}

template <class T>
void AlternatingWeightsIn(std::int32_t n, NodeArrayOf<T>& w) {
  using A = typename NumberFormat<T>::Plain;
  const T one = A::Of(1);
  ChebyshevWeights(n, one, A::Div(one, A::Of(2)), w);
}

template <class T>
void BarycentricWeightsIn(NodeFamily family, std::int32_t n, NodeArrayOf<T>& w) {
  DescriptorOf(family).In<T>().weights(n, w);
}

#define LAB_WEIGHTS_OF(T)                                               \
  template void BinomialWeightsIn<T>(std::int32_t, NodeArrayOf<T>&);    \
  template void AlternatingWeightsIn<T>(std::int32_t, NodeArrayOf<T>&); \
  template void BarycentricWeightsIn<T>(NodeFamily, std::int32_t, NodeArrayOf<T>&);
LAB_FOR_EACH_FORMAT(LAB_WEIGHTS_OF)
#undef LAB_WEIGHTS_OF

LAB_VARIANT_END
}  // namespace core
