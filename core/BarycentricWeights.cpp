#include "core/BarycentricWeights.h"

#include <bit>
#include <vector>

#include "rtl/ExtendedBits.h"

namespace core {
LAB_VARIANT_BEGIN
namespace {

constexpr int kSignificandBits = 64;
constexpr int kExponentBias = 16383;

// A non-negative integer as 32-bit limbs, least significant first, without leading zero limbs.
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

// The extended number nearest to ±value (ties to even); value is positive and far inside range.
Extended NearestExtended(const Natural& value, bool negative) {
  const int bits = value.Bits();
  const int dropped = bits > kSignificandBits ? bits - kSignificandBits : 0;
  std::uint64_t significand = 0;
  for (int b = bits - 1; b >= dropped; --b) significand = (significand << 1) | value.Bit(b);
  int ulpExponent = dropped;
  const bool roundUp =
      value.Bit(dropped - 1) && (value.AnyBitBelow(dropped - 1) || (significand & 1U) != 0);
  if (roundUp && ++significand == 0) {  // carried out of all 64 bits: the next power of two
    significand = std::uint64_t{1} << (kSignificandBits - 1);
    ++ulpExponent;
  }
  // Normalise: the integer bit at the top.
  const int shift = std::countl_zero(significand);
  significand <<= shift;
  ulpExponent -= shift;
  const auto biased = static_cast<std::uint16_t>((negative ? 0x8000 : 0) + ulpExponent +
                                                 kExponentBias + kSignificandBits - 1);
  return rtl::ExtendedOf({biased, significand});
}

}  // namespace

void BarycentricWeights(NodeFamily family, std::int32_t n, TNodeArray& w) {
  if (family == NodeFamily::Chebyshev) {
    const Extended one = rtl::ToExtended(1);
    const Extended half = one / rtl::ToExtended(2);
    for (std::int32_t j = 0; j <= n; ++j) w[j] = j % 2 == 0 ? one : -one;
    w[0] = half;
    w[n] = n % 2 == 0 ? half : -half;
    return;
  }
  // C(n, j + 1) = C(n, j)·(n − j) / (j + 1), every quotient exact.
  Natural binomial(1);
  for (std::int32_t j = 0;; ++j) {
    w[j] = NearestExtended(binomial, j % 2 != 0);
    if (j == n) break;
    binomial.MultiplyBy(static_cast<std::uint32_t>(n - j));
    binomial.DivideExactlyBy(static_cast<std::uint32_t>(j + 1));
  }
}

LAB_VARIANT_END
}  // namespace core
