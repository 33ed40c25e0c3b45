// The fields of an x87 extended number in memory, and the number made from its fields: for
// exact comparisons with readable failures, and for exact operands of the software type. Plain
// C++ without the test framework, so that the benchmarks use it too.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace testing_support {

// The sign and exponent, and the significand with its integer bit.
struct X87Bits {
  std::uint16_t signExponent;
  std::uint64_t significand;
};

inline X87Bits BitsOf(long double value) {
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &value, 10);
  X87Bits bits{};
  std::memcpy(&bits.significand, bytes, 8);
  bits.signExponent = static_cast<std::uint16_t>(bytes[8] | (bytes[9] << 8));
  return bits;
}

// The number with these fields; the bytes beyond the 10 of the format are zero.
inline long double LongDoubleOf(X87Bits bits) {
  long double result = 0.0L;
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &bits.significand, 8);
  std::memcpy(bytes + 8, &bits.signExponent, 2);
  std::memcpy(&result, bytes, sizeof result);
  return result;
}

// "sign+exponent:significand" in hex, as "3FFF:8000000000000000" for 1.
inline std::string HexOfBits(unsigned signExponent, std::uint64_t significand) {
  char text[32];
  std::snprintf(text, sizeof text, "%04X:%016llX", signExponent,
                static_cast<unsigned long long>(significand));
  return text;
}

inline std::string Hex(long double value) {
  const X87Bits bits = BitsOf(value);
  return HexOfBits(bits.signExponent, bits.significand);
}

}  // namespace testing_support
