// The fields of an extended number, and the number made from its fields: for the x87's own
// long double (where the compiler's long double is that format) and for the software type
// SoftExtended, which keeps the same fields. BitsOf(Extended) and ExtendedOf read and make the
// type that Extended is (rtl/Extended.h).
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "rtl/Extended.h"
#include "rtl/SoftExtended.h"
#include "rtl/Variant.h"

namespace rtl {
LAB_VARIANT_BEGIN

// The sign bit and the 15-bit biased exponent, and the 64-bit significand with its explicit
// integer bit.
struct ExtendedBits {
  std::uint16_t signExponent;
  std::uint64_t significand;
};

constexpr ExtendedBits BitsOf(SoftExtended value) {
  return {value.SignExponent(), value.Significand()};
}

constexpr SoftExtended SoftExtendedOf(ExtendedBits bits) {
  return SoftExtended::FromBits(bits.signExponent, bits.significand);
}

#if LAB_X87_LONG_DOUBLE

// The x87 format in memory: the significand in the first 8 bytes, then sign and exponent.
inline ExtendedBits BitsOf(long double value) {
  unsigned char bytes[sizeof value];
  std::memcpy(bytes, &value, sizeof value);
  ExtendedBits bits{};
  std::memcpy(&bits.significand, bytes, sizeof bits.significand);
  std::memcpy(&bits.signExponent, bytes + sizeof bits.significand, sizeof bits.signExponent);
  return bits;
}

// The bytes beyond the 10 of the format are zero.
inline long double LongDoubleOf(ExtendedBits bits) {
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &bits.significand, sizeof bits.significand);
  std::memcpy(bytes + sizeof bits.significand, &bits.signExponent, sizeof bits.signExponent);
  long double value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

#endif

inline Extended ExtendedOf(ExtendedBits bits) {
#if LAB_SOFT_EXTENDED
  return SoftExtendedOf(bits);
#else
  return LongDoubleOf(bits);
#endif
}

// The exponent e of the unit in the last place of a finite number with these fields, which is
// ±significand · 2^e. Denormals (biased exponent 0) have the exponent of the smallest normals.
constexpr int UlpExponent(ExtendedBits bits) {
  const int biased = bits.signExponent & 0x7FFF;
  return (biased == 0 ? 1 : biased) - 16383 - 63;
}

// The inverse for normal numbers: ±significand · 2^ulpExponent (significand not 0), its top set
// bit moved to the integer bit. The caller keeps the result within the normal range.
inline Extended NormalExtendedOf(bool negative, std::uint64_t significand, int ulpExponent) {
  const int shift = std::countl_zero(significand);
  const int biased = ulpExponent - shift + 16383 + 63;
  return ExtendedOf(
      {static_cast<std::uint16_t>((negative ? 0x8000 : 0) | biased), significand << shift});
}

LAB_VARIANT_END
}  // namespace rtl
