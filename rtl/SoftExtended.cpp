// The rare cases of the software extended arithmetic: zeros, denormals, infinities and NaNs as
// operands, and results that overflow or fall into the denormal range.
#include "rtl/SoftExtended.h"

#include "rtl/SoftExtendedRare.h"

namespace rtl {
LAB_VARIANT_BEGIN
namespace soft_detail {

SoftExtended RoundSlow(std::uint16_t sign, int exponent, std::uint64_t high, std::uint64_t low) {
  if (exponent < 1) {
    // Tiny: denormalise the exact value first, then round once at the denormal's position.
    // With underflow masked the x87 delivers that result without a fault flag.
    const UInt128 shifted = ShiftRightJam(Join(high, low), 1 - exponent);
    high = High(shifted);
    low = Low(shifted);
    exponent = 0;
  }
  high += (low > kHalf) | ((low == kHalf) & high & 1);
  if (exponent == 0) {
    // A denormal rounded up to 2^63 is the smallest normal number.
    return SoftExtended::FromBits(static_cast<std::uint16_t>(sign | (high >> 63)), high);
  }
  if (high == 0) {
    high = SoftExtended::kIntegerBit;
    ++exponent;
  }
  if (exponent >= SoftExtended::kExponentMask) {
    Raise(kSoftOverflow);
    return Infinity(sign);
  }
  return SoftExtended::FromBits(static_cast<std::uint16_t>(sign | exponent), high);
}

SoftExtended PropagateNaN(SoftExtended a, SoftExtended b) {
  if (IsSignalling(a) || IsSignalling(b)) Raise(kSoftInvalid);
  SoftExtended chosen = IsNaN(a) ? a : b;
  if (IsNaN(a) && IsNaN(b)) {
    if (b.Significand() > a.Significand() || (b.Significand() == a.Significand() && SignBit(a)))
      chosen = b;
  }
  return SoftExtended::FromBits(chosen.SignExponent(),
                                chosen.Significand() | SoftExtended::kQuietBit);
}

SoftExtended PropagateNaN(SoftExtended x) {
  if (IsSignalling(x)) Raise(kSoftInvalid);
  return SoftExtended::FromBits(x.SignExponent(), x.Significand() | SoftExtended::kQuietBit);
}

SoftExtended AddRare(SoftExtended a, SoftExtended b, std::uint16_t flipB) {
  if (IsNaN(a) || IsNaN(b)) return PropagateNaN(a, b);
  b = SoftExtended::FromBits(b.SignExponent() ^ flipB, b.Significand());
  if (IsInf(a) || IsInf(b)) {
    if (IsInf(a) && IsInf(b) && SignOf(a) != SignOf(b)) return InvalidResult();
    return IsInf(a) ? a : b;
  }
  if (IsZero(a) && IsZero(b)) return Zero(SignOf(a) & SignOf(b));  // -0 only for -0 + -0
  if (IsZero(a)) return b;
  if (IsZero(b)) return a;
  const Unpacked ua = Unpack(a);
  const Unpacked ub = Unpack(b);
  return AddNormalized(ua.sign, ua.exponent, ua.significand, ub.sign, ub.exponent, ub.significand);
}

SoftExtended MultiplyRare(SoftExtended a, SoftExtended b) {
  if (IsNaN(a) || IsNaN(b)) return PropagateNaN(a, b);
  const std::uint16_t sign = SignOf(a) ^ SignOf(b);
  if (IsInf(a) || IsInf(b)) {
    if (IsZero(a) || IsZero(b)) return InvalidResult();
    return Infinity(sign);
  }
  if (IsZero(a) || IsZero(b)) return Zero(sign);
  const Unpacked ua = Unpack(a);
  const Unpacked ub = Unpack(b);
  return MultiplyNormalized(sign, ua.exponent, ua.significand, ub.exponent, ub.significand);
}

SoftExtended DivideRare(SoftExtended a, SoftExtended b) {
  if (IsNaN(a) || IsNaN(b)) return PropagateNaN(a, b);
  const std::uint16_t sign = SignOf(a) ^ SignOf(b);
  if (IsInf(a)) return IsInf(b) ? InvalidResult() : Infinity(sign);  // inf / 0 is no fault
  if (IsInf(b)) return Zero(sign);
  if (IsZero(b)) {
    if (IsZero(a)) return InvalidResult();
    Raise(kSoftZeroDivide);
    return Infinity(sign);
  }
  if (IsZero(a)) return Zero(sign);
  const Unpacked ua = Unpack(a);
  const Unpacked ub = Unpack(b);
  return DivideNormalized(sign, ua.exponent, ua.significand, ub.exponent, ub.significand);
}

bool CompareNaN(SoftExtended a, SoftExtended b, bool ordered) {
  if (ordered || IsSignalling(a) || IsSignalling(b)) Raise(kSoftInvalid);
  return false;
}

}  // namespace soft_detail
LAB_VARIANT_END
}  // namespace rtl
