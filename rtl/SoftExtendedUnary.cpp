// The square root and the rare cases of the conversion to double.
#include <cmath>

#include "rtl/SoftExtended.h"
#include "rtl/SoftExtendedRare.h"

namespace rtl {
LAB_VARIANT_BEGIN

namespace {

using soft_detail::Int128;
using soft_detail::UInt128;

// floor(sqrt(n)) and n - root^2 for n in [2^126, 2^128). The double root of the leading 64 bits
// is good to a few thousand units. One Newton step from its exact remainder lands within 1e-12
// above the true root, and the double's error in the step is far below one unit, so the step
// plus one is floor(sqrt(n)) + 0, 1 or 2; the exact remainder takes off the excess. Double's
// sqrt is correctly rounded everywhere, so every platform gets the same (exact) answer.
std::uint64_t IntegerRoot(UInt128 n, UInt128& remainder) {
  constexpr std::uint64_t kLargest = ~std::uint64_t{0};  // floor(sqrt(n)) never exceeds it
  const double estimate = std::sqrt(static_cast<double>(soft_detail::High(n)) * 0x1p64);
  std::uint64_t root = estimate >= 0x1p64 ? kLargest : static_cast<std::uint64_t>(estimate);
  // n - root^2 is well within the signed 128-bit range; the unsigned difference wraps to it.
  Int128 rest = static_cast<Int128>(n - static_cast<UInt128>(root) * root);
  // The remainder is below 2^78 in magnitude: its top 62 bits are plenty for the step (a 64-bit
  // conversion instead of the library's 128-bit one), and so is a reciprocal's precision.
  const double step =
      static_cast<double>(static_cast<std::int64_t>(rest >> 16)) * (0x1p16 * 0.5 / estimate);
  const Int128 next = static_cast<Int128>(root) + static_cast<std::int64_t>(step) + 1;
  root = next > static_cast<Int128>(kLargest) ? kLargest : static_cast<std::uint64_t>(next);
  rest = static_cast<Int128>(n - static_cast<UInt128>(root) * root);
  while (rest < 0) {  // (r - 1)^2 = r^2 - 2r + 1
    rest += 2 * static_cast<Int128>(root) - 1;
    --root;
  }
  remainder = static_cast<UInt128>(rest);
  return root;
}

}  // namespace

SoftExtended SquareRoot(SoftExtended x) {
  using namespace soft_detail;
  if (IsNaN(x)) return PropagateNaN(x);
  if (IsZero(x)) return x;  // sqrt(-0) is -0
  if (SignBit(x)) return InvalidResult();
  if (IsInf(x)) return x;
  const Unpacked u = Unpack(x);
  // x = m * 2^(e - bias - 63). With e - bias even the radicand is m * 2^63 in [2^126, 2^127),
  // odd m * 2^64 in [2^127, 2^128); its root carries 63 fraction bits either way.
  const int unbiased = u.exponent - SoftExtended::kBias;
  const int odd = unbiased & 1;
  const UInt128 radicand = static_cast<UInt128>(u.significand) << (63 + odd);
  UInt128 remainder;
  std::uint64_t root = IntegerRoot(radicand, remainder);
  // The root is never exactly halfway: round up when n > root^2 + root, that is remainder > root.
  const std::uint64_t tail = remainder == 0 ? 0 : remainder > root ? kHalf + 1 : 1;
  // (unbiased - odd) / 2 halves exactly; the root's exponent is always normal.
  return Round(0, (unbiased - odd) / 2 + SoftExtended::kBias, root, tail);
}

namespace soft_detail {

double ToDoubleSlow(SoftExtended x) {
  const std::uint64_t sign = static_cast<std::uint64_t>(SignBit(x)) << 63;
  if (IsNaN(x)) {
    // Quiet, keeping the top 51 bits of the fraction.
    if (IsSignalling(x)) Raise(kSoftInvalid);
    const std::uint64_t fraction = (x.Significand() >> 11) & ((std::uint64_t{1} << 52) - 1);
    return std::bit_cast<double>(sign | (std::uint64_t{0x7FF} << 52) | (std::uint64_t{1} << 51) |
                                 fraction);
  }
  if (IsInf(x)) return std::bit_cast<double>(sign | (std::uint64_t{0x7FF} << 52));
  if (IsZero(x)) return std::bit_cast<double>(sign);
  const Unpacked u = Unpack(x);
  // Biased double exponent if the result is normal.
  const int exponent = u.exponent - (SoftExtended::kBias - 1023);
  if (exponent >= 0x7FF) {
    Raise(kSoftOverflow);
    return std::bit_cast<double>(sign | (std::uint64_t{0x7FF} << 52));
  }
  // Bits dropped from the 64-bit significand: 11 for a normal double, more for a subnormal one,
  // rounded once at the subnormal's position.
  const int dropped = exponent >= 1 ? 11 : 11 + (1 - exponent);
  const UInt128 shifted = ShiftRightJam(Join(u.significand, 0), dropped);
  std::uint64_t significand = High(shifted);
  const std::uint64_t rest = Low(shifted);
  significand += (rest > kHalf) | ((rest == kHalf) & significand & 1);
  // A subnormal's field is 0; one rounded up to 2^52 becomes the smallest normal by the add,
  // and the largest double rounded up becomes the infinity's bit pattern.
  const std::uint64_t field = exponent >= 1 ? static_cast<std::uint64_t>(exponent - 1) : 0;
  const std::uint64_t bits = (field << 52) + significand;
  if (bits >= (std::uint64_t{0x7FF} << 52)) {
    Raise(kSoftOverflow);
    return std::bit_cast<double>(sign | (std::uint64_t{0x7FF} << 52));
  }
  return std::bit_cast<double>(sign | bits);
}

}  // namespace soft_detail

LAB_VARIANT_END
}  // namespace rtl
