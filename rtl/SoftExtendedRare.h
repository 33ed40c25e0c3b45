// Steps shared by the out-of-line cases of the software extended arithmetic: raising a fault,
// the results of invalid operations, NaN propagation and the unpacking of finite operands.
#pragma once

#include <bit>
#include <cstdint>

#include "rtl/SoftExtended.h"
#include "rtl/Variant.h"

namespace rtl {
LAB_VARIANT_BEGIN
namespace soft_detail {

inline void Raise(std::uint16_t flag) { raisedFlags |= flag; }

// The "real indefinite" NaN, the result of every invalid operation on non-NaN operands.
inline SoftExtended InvalidResult() {
  Raise(kSoftInvalid);
  return SoftExtended::FromBits(0xFFFF, SoftExtended::kIntegerBit | SoftExtended::kQuietBit);
}

constexpr SoftExtended Infinity(std::uint16_t sign) {
  return SoftExtended::FromBits(sign | SoftExtended::kExponentMask, SoftExtended::kIntegerBit);
}
constexpr SoftExtended Zero(std::uint16_t sign) { return SoftExtended::FromBits(sign, 0); }

constexpr bool IsZero(SoftExtended x) { return ExponentOf(x) == 0 && x.Significand() == 0; }
constexpr bool IsSignalling(SoftExtended x) {
  return IsNaN(x) && (x.Significand() & SoftExtended::kQuietBit) == 0;
}

// The NaN result of an operation with at least one NaN operand, as the x87 chooses it: of two
// NaNs the one with the larger significand (so a quiet one beats a signalling one), of equal
// significands the positive one, whatever the operand order. A signalling operand is invalid;
// the result is always quiet.
SoftExtended PropagateNaN(SoftExtended a, SoftExtended b);
SoftExtended PropagateNaN(SoftExtended x);

// A finite non-zero number as sign, biased exponent and a significand with its top bit set; a
// denormal is normalised, its exponent then below 1.
struct Unpacked {
  std::uint16_t sign;
  int exponent;
  std::uint64_t significand;
};

constexpr Unpacked Unpack(SoftExtended x) {
  const int exponent = ExponentOf(x);
  if (exponent != 0) return {SignOf(x), exponent, x.Significand()};
  const int zeros = std::countl_zero(x.Significand());
  return {SignOf(x), 1 - zeros, x.Significand() << zeros};
}

}  // namespace soft_detail
LAB_VARIANT_END
}  // namespace rtl
