#include "ui/UlpDifference.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "rtl/ExtendedBits.h"
#include "rtl/SoftExtendedWide.h"
#include "ui/ReadoutFormat.h"

namespace ui {
namespace {

using rtl::soft_detail::UInt128;

// Past this many bits below the larger value's last place the smaller one only moves the value
// off the integer by less than 2^-6, and the rounded decimal is the same for every such shift.
constexpr int kFractionBits = 70;

QString Decimal(UInt128 value) {
  const std::uint64_t high = rtl::soft_detail::High(value);
  const std::uint64_t low = rtl::soft_detail::Low(value);
  if (high == 0) return QString::number(low);
  constexpr std::uint64_t kTen19 = 10000000000000000000u;
  std::uint64_t rest = 0;
  const std::uint64_t leading =
      rtl::soft_detail::PortableWideDivider::Divide(high, low, kTen19, rest);
  return QString::number(leading) + QStringLiteral("%1").arg(rest, 19, 10, QLatin1Char('0'));
}

}  // namespace

QString DifferenceInUlps(core::Extended a, core::Extended b) {
  if (a == b || !rtl::IsFinite(a) || !rtl::IsFinite(b)) {
    const double difference = static_cast<double>(a - b);
    return std::isfinite(difference) ? QString::number(difference, 'f', 0) : Digits17(difference);
  }
  const core::Extended zero = rtl::ToExtended(0);
  const core::Extended absA = a < zero ? -a : a;
  const core::Extended absB = b < zero ? -b : b;
  // a − b = −(b − a): the larger magnitude first.
  const bool swapped = absA < absB;
  const rtl::ExtendedBits larger = rtl::BitsOf(swapped ? b : a);
  const rtl::ExtendedBits smaller = rtl::BitsOf(swapped ? a : b);
  const bool largerNegative = (larger.signExponent & 0x8000) != 0;
  const bool sameSign = largerNegative == ((smaller.signExponent & 0x8000) != 0);
  // In units of the larger's last place, larger − smaller = ±(L ∓ S / 2^shift).
  int shift = rtl::UlpExponent(larger) - rtl::UlpExponent(smaller);
  std::uint64_t smallBits = smaller.significand;
  if (shift > kFractionBits) {
    shift = kFractionBits;
    smallBits = smallBits != 0 ? 1 : 0;
  }
  const UInt128 one = 1;
  const UInt128 whole = shift >= 64 ? UInt128(0) : UInt128(smallBits >> shift);
  const UInt128 part = UInt128(smallBits) & ((one << shift) - one);  // over 2^shift
  UInt128 integer = larger.significand;
  UInt128 fraction = 0;  // over 2^shift
  if (sameSign) {
    integer = integer - whole;
    if (part != 0) {
      integer = integer - one;
      fraction = (one << shift) - part;
    }
  } else {
    integer = integer + whole;
    fraction = part;
  }
  const QString sign = largerNegative != swapped ? QStringLiteral("-") : QString();
  if (fraction == 0) return sign + Decimal(integer);
  // The tenths, half away from zero: floor(10 · fraction / 2^shift + 1/2).
  UInt128 tenths = (UInt128(20) * fraction + (one << shift)) >> (shift + 1);
  if (tenths == 10) {
    integer = integer + one;
    tenths = 0;
  }
  return sign + Decimal(integer) + QLatin1Char('.') + QString::number(static_cast<int>(tenths));
}

}  // namespace ui
