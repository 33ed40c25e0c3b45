// Operands for the comparisons with the x87, drawn to hit the hard cases: every class of number,
// results at the edges of the exponent range, and significands built so that the exact result
// lies on or right next to a rounding boundary.
#pragma once

#include <cstdint>
#include <vector>

#include "tests/rtl/SoftExtendedTesting.h"

namespace soft_testing {

inline constexpr int kBias = SoftExtended::kBias;
inline constexpr std::uint64_t kTop = SoftExtended::kIntegerBit;
inline constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};

inline std::uint16_t RandomSign(Rng& rng) { return (rng() & 1) ? 0x8000 : 0; }

inline int Uniform(Rng& rng, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(rng);
}

// A normal number; the exponent is clamped into the normal range.
inline SoftExtended Normal(std::uint16_t sign, int exponent, std::uint64_t significand) {
  exponent = exponent < 1 ? 1 : exponent > 32766 ? 32766 : exponent;
  return SoftExtended::FromBits(static_cast<std::uint16_t>(sign | exponent), significand | kTop);
}

inline SoftExtended Denormal(std::uint16_t sign, std::uint64_t significand) {
  significand &= ~kTop;
  return SoftExtended::FromBits(sign, significand == 0 ? 1 : significand);
}

inline SoftExtended QuietNaN(std::uint16_t sign, std::uint64_t payload) {
  return SoftExtended::FromBits(sign | 0x7FFF, payload | kTop | SoftExtended::kQuietBit);
}

inline SoftExtended SignallingNaN(std::uint16_t sign, std::uint64_t payload) {
  payload &= ~(kTop | SoftExtended::kQuietBit);
  return SoftExtended::FromBits(sign | 0x7FFF, kTop | (payload == 0 ? 1 : payload));
}

// 80 random bits made canonical: the integer bit follows the exponent.
inline SoftExtended UniformBits(Rng& rng) {
  const auto signExponent = static_cast<std::uint16_t>(rng());
  std::uint64_t significand = rng();
  if ((signExponent & 0x7FFF) == 0)
    significand &= ~kTop;
  else
    significand |= kTop;
  return SoftExtended::FromBits(signExponent, significand);
}

// Random significand whose lowest `count` bits are replaced by a pattern that sits on, just
// below or just above a half, or is all zeros or ones.
inline std::uint64_t WithLowPattern(Rng& rng, std::uint64_t significand, int count) {
  if (count <= 0) return significand;
  const std::uint64_t mask = count >= 64 ? kAllOnes : (std::uint64_t{1} << count) - 1;
  const std::uint64_t half = std::uint64_t{1} << (count - 1);
  const std::uint64_t patterns[] = {half, half + 1, half - 1, 0, 1, mask};
  const std::uint64_t pattern = patterns[rng() % 6] & mask;
  return (significand & ~mask) | pattern;
}

// Significands with few random trailing digits next to a run of ones or zeros, where carries
// propagate furthest.
inline std::uint64_t EdgySignificand(Rng& rng) {
  switch (rng() % 6) {
    case 0:
      return kTop;
    case 1:
      return kAllOnes;
    case 2:
      return kTop | (rng() & 0xFF);
    case 3:
      return kAllOnes - (rng() & 0xFF);
    default:
      return rng() | kTop;
  }
}

inline SoftExtended Typical(Rng& rng) {
  return Normal(RandomSign(rng), kBias + Uniform(rng, -40, 40), rng());
}

// Fixed values of every class and at every edge.
inline std::vector<SoftExtended> EdgeValues() {
  std::vector<SoftExtended> values;
  for (const std::uint16_t sign : {std::uint16_t{0}, std::uint16_t{0x8000}}) {
    values.push_back(SoftExtended::FromBits(sign, 0));                       // zero
    values.push_back(SoftExtended::FromBits(sign | 0x7FFF, kTop));           // infinity
    values.push_back(QuietNaN(sign, 0));                                     // indefinite
    values.push_back(QuietNaN(sign, 0x123456789));                           // quiet NaN
    values.push_back(QuietNaN(sign, 0x3FFFFFFFFFFFFFFF));                    // largest
    values.push_back(SignallingNaN(sign, 1));                                // signalling
    values.push_back(SignallingNaN(sign, 0x3FFFFFFFFFFFFFFF));               // largest
    values.push_back(SoftExtended::FromBits(sign, 1));                       // least denormal
    values.push_back(SoftExtended::FromBits(sign, kTop - 1));                // largest
    values.push_back(SoftExtended::FromBits(sign, kTop >> 1));               // half the least
    values.push_back(SoftExtended::FromBits(sign | 1, kTop));                // least normal
    values.push_back(SoftExtended::FromBits(sign | 1, kAllOnes));            //
    values.push_back(SoftExtended::FromBits(sign | 0x7FFE, kAllOnes));       // largest
    values.push_back(SoftExtended::FromBits(sign | 0x7FFE, kTop));           //
    values.push_back(SoftExtended::FromBits(sign | kBias, kTop));            // one
    values.push_back(SoftExtended::FromBits(sign | kBias, kTop | 1));        // one plus ulp
    values.push_back(SoftExtended::FromBits(sign | (kBias - 1), kAllOnes));  // one minus
    values.push_back(SoftExtended::FromBits(sign | (kBias + 1), 0xC000000000000000));  // three
    values.push_back(SoftExtended::FromBits(sign | (kBias + 8191), kTop));             // 2^8191
    values.push_back(SoftExtended::FromBits(sign | (kBias - 8191), kTop));             // 2^-8191
  }
  return values;
}

// A random number of any class, each class with a fair share.
inline SoftExtended AnyClass(Rng& rng) {
  const std::uint16_t sign = RandomSign(rng);
  switch (rng() % 10) {
    case 0:
      return SoftExtended::FromBits(sign, 0);
    case 1:
      return SoftExtended::FromBits(sign | 0x7FFF, kTop);
    case 2:
      return QuietNaN(sign, rng() & (rng() % 2 ? kAllOnes : 0xFF));
    case 3:
      return SignallingNaN(sign, rng() & (rng() % 2 ? kAllOnes : 0xFF));
    case 4:
      return Denormal(sign, rng() >> Uniform(rng, 1, 63));
    case 5:
      return Normal(sign, Uniform(rng, 1, 32766), EdgySignificand(rng));
    case 6:
      return Normal(sign, Uniform(rng, 1, 32766), kTop);
    default:
      return UniformBits(rng);
  }
}

// The inverse of an odd number modulo 2^64 (Newton's iteration doubles the good bits).
inline std::uint64_t InverseModulo2To64(std::uint64_t odd) {
  std::uint64_t inverse = odd;  // good to 3 bits
  for (int i = 0; i < 5; ++i) inverse *= 2 - odd * inverse;
  return inverse;
}

// With the compiler's own 128-bit type, also where the arithmetic under test does without it.
inline std::uint64_t MultiplyModulo(std::uint64_t a, std::uint64_t b, std::uint64_t modulus) {
  __extension__ typedef unsigned __int128 Product;
  return static_cast<std::uint64_t>(static_cast<Product>(a) * b % modulus);
}

// 2^-power modulo an odd modulus.
inline std::uint64_t InversePowerOfTwo(int power, std::uint64_t odd) {
  const std::uint64_t inverseOfTwo = odd / 2 + 1;  // (odd + 1) / 2
  std::uint64_t result = 1 % odd;
  for (int i = 0; i < power; ++i) result = MultiplyModulo(result, inverseOfTwo, odd);
  return result;
}

}  // namespace soft_testing
