// The x87 80-bit extended number in software, bit for bit what the x87 delivers with control word
// 0x037F (64-bit significands, rounding to nearest with ties to even, every exception masked):
// +, -, *, / and the square root round the exact result once, tiny results become correctly
// rounded denormals, and the three faults the program cares about (invalid operation, division
// by zero, overflow) are recorded in sticky flags of the calling thread with the bit values of
// the x87 status word. Underflow, precision and denormal-operand flags are not kept.
//
// Operands are canonical: normals (integer bit set, exponent 1..32766), denormals (exponent 0,
// integer bit clear), zeros, infinities (exponent 32767, significand 0x8000000000000000) and
// NaNs (exponent 32767, integer bit set, nonzero fraction). Unnormals, pseudo-denormals,
// pseudo-infinities and pseudo-NaNs, which no operation here produces, are not handled.
//
// Normal operands with a normal result take an inline path; every other case is out of line.
#pragma once

#include <bit>
#include <cstdint>
#include <type_traits>

#include "rtl/SoftExtendedWide.h"
#include "rtl/Variant.h"

namespace rtl {
LAB_VARIANT_BEGIN

inline constexpr std::uint16_t kSoftInvalid = 0x0001;
inline constexpr std::uint16_t kSoftZeroDivide = 0x0004;
inline constexpr std::uint16_t kSoftOverflow = 0x0008;

namespace soft_detail {
inline thread_local std::uint16_t raisedFlags = 0;
}  // namespace soft_detail

inline void ClearSoftFlags() { soft_detail::raisedFlags = 0; }
inline std::uint16_t RaisedSoftFlags() { return soft_detail::raisedFlags; }

class SoftExtended {
public:
  static constexpr int kBias = 16383;
  static constexpr std::uint16_t kSignBit = 0x8000;
  static constexpr std::uint16_t kExponentMask = 0x7FFF;
  static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
  static constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

  constexpr SoftExtended() = default;

  static constexpr SoftExtended FromBits(std::uint16_t signExponent, std::uint64_t significand) {
    SoftExtended x;
    x.significand_ = significand;
    x.signExponent_ = signExponent;
    return x;
  }

  constexpr std::uint16_t SignExponent() const { return signExponent_; }
  constexpr std::uint64_t Significand() const { return significand_; }

  // Exact: every 32-bit integer fits the significand.
  static constexpr SoftExtended FromInt32(std::int32_t v) {
    if (v == 0) return {};
    const std::uint16_t sign = v < 0 ? kSignBit : 0;
    const std::uint64_t wide = static_cast<std::uint64_t>(static_cast<std::int64_t>(v));
    const std::uint64_t magnitude = v < 0 ? 0 - wide : wide;
    const int zeros = std::countl_zero(magnitude);
    return FromBits(static_cast<std::uint16_t>(sign | (kBias + 63 - zeros)), magnitude << zeros);
  }

  friend SoftExtended operator+(SoftExtended a, SoftExtended b);
  friend SoftExtended operator-(SoftExtended a, SoftExtended b);
  friend SoftExtended operator*(SoftExtended a, SoftExtended b);
  friend SoftExtended operator/(SoftExtended a, SoftExtended b);

  // Flips the sign of every number, NaNs included, without a fault (as fchs).
  friend constexpr SoftExtended operator-(SoftExtended a) {
    return FromBits(a.signExponent_ ^ kSignBit, a.significand_);
  }

  SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
  SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
  SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
  SoftExtended& operator/=(SoftExtended b) { return *this = *this / b; }

  // IEEE comparisons as the compiler emits them for long double: == and != (fucomi) fault only
  // on a signalling NaN, the ordered ones (fcomi) on any NaN. Every comparison with a NaN is
  // false except !=; +0 equals -0.
  friend bool operator==(SoftExtended a, SoftExtended b);
  friend bool operator!=(SoftExtended a, SoftExtended b) { return !(a == b); }
  friend bool operator<(SoftExtended a, SoftExtended b);
  friend bool operator<=(SoftExtended a, SoftExtended b);
  friend bool operator>(SoftExtended a, SoftExtended b) { return b < a; }
  friend bool operator>=(SoftExtended a, SoftExtended b) { return b <= a; }

  // Rounds to nearest-even into a double, as fstp qword: a finite number too large overflows.
  explicit operator double() const;

private:
  std::uint64_t significand_ = 0;
  std::uint16_t signExponent_ = 0;
};

// Passed and returned in registers.
static_assert(std::is_trivially_copyable_v<SoftExtended> && sizeof(SoftExtended) == 16);

// The square root, correctly rounded (as fsqrt); the root of a negative non-zero number is
// invalid, that of -0 is -0. Out of line as a whole: its cost dwarfs that of the call.
SoftExtended SquareRoot(SoftExtended x);

constexpr bool IsNaN(SoftExtended x) {
  return (x.SignExponent() & SoftExtended::kExponentMask) == SoftExtended::kExponentMask &&
         (x.Significand() << 1) != 0;
}
constexpr bool IsInf(SoftExtended x) {
  return (x.SignExponent() & SoftExtended::kExponentMask) == SoftExtended::kExponentMask &&
         (x.Significand() << 1) == 0;
}
constexpr bool IsFinite(SoftExtended x) {
  return (x.SignExponent() & SoftExtended::kExponentMask) != SoftExtended::kExponentMask;
}
constexpr bool SignBit(SoftExtended x) { return (x.SignExponent() & SoftExtended::kSignBit) != 0; }

namespace soft_detail {

inline constexpr std::uint64_t kHalf = SoftExtended::kIntegerBit;

constexpr int ExponentOf(SoftExtended x) { return x.SignExponent() & SoftExtended::kExponentMask; }
constexpr std::uint16_t SignOf(SoftExtended x) { return x.SignExponent() & SoftExtended::kSignBit; }

// Both operands are normal numbers (biased exponent 1..32766).
constexpr bool BothNormal(SoftExtended a, SoftExtended b) {
  const unsigned ea = static_cast<unsigned>(ExponentOf(a)) - 1;
  const unsigned eb = static_cast<unsigned>(ExponentOf(b)) - 1;
  return (ea < 0x7FFE) & (eb < 0x7FFE);
}

// Out of line: operands that are not both normal. flipB is the sign flip of a subtraction,
// applied after NaNs are chosen (a NaN subtrahend keeps its sign).
SoftExtended AddRare(SoftExtended a, SoftExtended b, std::uint16_t flipB);
SoftExtended MultiplyRare(SoftExtended a, SoftExtended b);
SoftExtended DivideRare(SoftExtended a, SoftExtended b);
// Out of line: a result whose exponent leaves the normal range (overflow, denormal, zero).
SoftExtended RoundSlow(std::uint16_t sign, int exponent, std::uint64_t high, std::uint64_t low);
bool CompareNaN(SoftExtended a, SoftExtended b, bool ordered);
double ToDoubleSlow(SoftExtended x);

// The exact result is (high:low) * 2^(exponent - kBias - 127): high has its top bit set and low
// holds the bits below, any further nonzero bits jammed into its bit 0. Rounds to 64 bits,
// nearest with ties to even.
[[gnu::always_inline]] inline SoftExtended Round(std::uint16_t sign, int exponent,
                                                 std::uint64_t high, std::uint64_t low) {
  // Exponents 1..32765: normal, and a carry of the rounding cannot overflow.
  if (static_cast<unsigned>(exponent - 1) >= 32765u) [[unlikely]]
    return RoundSlow(sign, exponent, high, low);
  const std::uint64_t up = (low > kHalf) | ((low == kHalf) & high);
  high += up & 1;
  if (high == 0) [[unlikely]] {  // all ones rounded up: the next power of two
    high = SoftExtended::kIntegerBit;
    ++exponent;
  }
  return SoftExtended::FromBits(static_cast<std::uint16_t>(sign | exponent), high);
}

// Sum of finite non-zero numbers with normalised significands (top bit set) and biased
// exponents of any size (a denormal comes normalised, with an exponent below 1). The smaller
// addend is aligned into two 64-bit words below the larger one's significand; plain 64-bit
// shifts are much cheaper than the compiler's 128-bit ones.
[[gnu::always_inline]] inline SoftExtended AddNormalized(std::uint16_t sa, int ea, std::uint64_t ma,
                                                         std::uint16_t sb, int eb,
                                                         std::uint64_t mb) {
  // The larger magnitude first: its sign is the result's.
  if (ea < eb || (ea == eb && ma < mb)) {
    const std::uint16_t s = sa;
    sa = sb;
    sb = s;
    const int e = ea;
    ea = eb;
    eb = e;
    const std::uint64_t m = ma;
    ma = mb;
    mb = m;
  }
  const int distance = ea - eb;
  std::uint64_t high;  // the smaller addend, mb * 2^(64 - distance), as high:low
  std::uint64_t low;
  if (distance < 64) [[likely]] {
    high = mb >> distance;
    low = (mb << 1) << (63 - distance);
  } else {
    // Past a distance of 65 the smaller addend only counts as "a little below or above": any
    // nonzero value under a quarter of the larger one's last place rounds the same, so a plain
    // shift by at most 63 (which leaves at least 1) will do. At exactly 65 the one dropped bit
    // can decide a tie after a one-bit normalisation, so it is jammed.
    high = 0;
    low = (mb >> (distance < 127 ? distance - 64 : 63)) | ((distance == 65) & mb);
  }
  if (sa == sb) {
    const std::uint64_t sum = ma + high;  // ma:0 + high:low
    if (sum >= ma) return Round(sa, ea, sum, low);
    // Carried out: shift back by one. The bit that drops is zero, the distance being below 64.
    return Round(sa, ea + 1, (sum >> 1) | SoftExtended::kIntegerBit, (low >> 1) | (sum << 63));
  }
  // ma:0 - high:low, never negative.
  std::uint64_t differenceLow = 0 - low;
  std::uint64_t difference = ma - high - (low != 0);
  if (difference >> 63) return Round(sa, ea, difference, differenceLow);
  // Beyond a distance of 1 the difference loses just one bit.
  if (distance >= 2 || (difference >> 62)) {
    return Round(sa, ea - 1, (difference << 1) | (differenceLow >> 63), differenceLow << 1);
  }
  const UInt128 exact = Join(difference, differenceLow);
  if (exact == 0) return SoftExtended();  // x - x is +0 when rounding to nearest
  const int zeros = CountLeadingZeros(exact);
  const UInt128 normalized = exact << zeros;
  return Round(sa, ea - zeros, High(normalized), Low(normalized));
}

[[gnu::always_inline]] inline SoftExtended MultiplyNormalized(std::uint16_t sign, int ea,
                                                              std::uint64_t ma, int eb,
                                                              std::uint64_t mb) {
  UInt128 product = static_cast<UInt128>(ma) * mb;  // in [2^126, 2^128)
  const int below = static_cast<int>(High(product) >> 63) ^ 1;
  product <<= below;
  return Round(sign, ea + eb - SoftExtended::kBias + 1 - below, High(product), Low(product));
}

template <class Divider = WideDivider>
[[gnu::always_inline]] inline SoftExtended DivideNormalized(std::uint16_t sign, int ea,
                                                            std::uint64_t ma, int eb,
                                                            std::uint64_t mb,
                                                            const Divider& divider = Divider{}) {
  // Scale the dividend so that the quotient lies in [2^63, 2^64).
  const bool below = ma < mb;
  const std::uint64_t high = below ? ma : ma >> 1;
  const std::uint64_t low = below ? 0 : ma << 63;
  std::uint64_t remainder;
  const std::uint64_t quotient = divider.Divide(high, low, mb, remainder);
  // The remainder below or above half the divisor, as the rounder's low word. It is never
  // exactly half: 2 * remainder = mb would need 2^64 to divide mb.
  const std::uint64_t tail = remainder == 0 ? 0 : remainder < mb - remainder ? 1 : kHalf + 1;
  return Round(sign, ea - eb + SoftExtended::kBias - static_cast<int>(below), quotient, tail);
}

}  // namespace soft_detail

inline SoftExtended operator+(SoftExtended a, SoftExtended b) {
  using namespace soft_detail;
  if (!BothNormal(a, b)) [[unlikely]]
    return AddRare(a, b, 0);
  return AddNormalized(SignOf(a), ExponentOf(a), a.significand_, SignOf(b), ExponentOf(b),
                       b.significand_);
}

inline SoftExtended operator-(SoftExtended a, SoftExtended b) {
  using namespace soft_detail;
  if (!BothNormal(a, b)) [[unlikely]]
    return AddRare(a, b, SoftExtended::kSignBit);
  return AddNormalized(SignOf(a), ExponentOf(a), a.significand_, SignOf(b) ^ SoftExtended::kSignBit,
                       ExponentOf(b), b.significand_);
}

inline SoftExtended operator*(SoftExtended a, SoftExtended b) {
  using namespace soft_detail;
  if (!BothNormal(a, b)) [[unlikely]]
    return MultiplyRare(a, b);
  return MultiplyNormalized(SignOf(a) ^ SignOf(b), ExponentOf(a), a.significand_, ExponentOf(b),
                            b.significand_);
}

inline SoftExtended operator/(SoftExtended a, SoftExtended b) {
  using namespace soft_detail;
  if (!BothNormal(a, b)) [[unlikely]]
    return DivideRare(a, b);
  return DivideNormalized(SignOf(a) ^ SignOf(b), ExponentOf(a), a.significand_, ExponentOf(b),
                          b.significand_);
}

namespace soft_detail {
// A key whose signed order is the numeric order of non-NaN numbers, with +0 and -0 equal.
constexpr Int128 OrderKey(SoftExtended x) {
  const Int128 magnitude = static_cast<Int128>(Join(ExponentOf(x), x.Significand()));
  return SignBit(x) ? -magnitude : magnitude;
}
}  // namespace soft_detail

inline bool operator==(SoftExtended a, SoftExtended b) {
  if (IsNaN(a) || IsNaN(b)) [[unlikely]]
    return soft_detail::CompareNaN(a, b, false);
  return soft_detail::OrderKey(a) == soft_detail::OrderKey(b);
}

inline bool operator<(SoftExtended a, SoftExtended b) {
  if (IsNaN(a) || IsNaN(b)) [[unlikely]]
    return soft_detail::CompareNaN(a, b, true);
  return soft_detail::OrderKey(a) < soft_detail::OrderKey(b);
}

inline bool operator<=(SoftExtended a, SoftExtended b) {
  if (IsNaN(a) || IsNaN(b)) [[unlikely]]
    return soft_detail::CompareNaN(a, b, true);
  return soft_detail::OrderKey(a) <= soft_detail::OrderKey(b);
}

inline SoftExtended::operator double() const {
  // Biased double exponents 1..2045: a normal double, and rounding up cannot overflow.
  const unsigned exponent = static_cast<unsigned>(soft_detail::ExponentOf(*this)) - (kBias - 1023);
  if (exponent - 1 >= 2045u) [[unlikely]]
    return soft_detail::ToDoubleSlow(*this);
  std::uint64_t significand = significand_ >> 11;  // 53 bits with the integer bit
  const std::uint64_t rest = significand_ & 0x7FF;
  significand += (rest > 0x400) | ((rest == 0x400) & significand & 1);
  // The integer bit adds one to the exponent field, a carry out of rounding one more.
  const std::uint64_t bits = (static_cast<std::uint64_t>(signExponent_ >> 15) << 63) +
                             (static_cast<std::uint64_t>(exponent - 1) << 52) + significand;
  return std::bit_cast<double>(bits);
}

LAB_VARIANT_END
}  // namespace rtl
