// Extended numbers taken exactly into Arb's numbers. Only for sources that link Arb (the exact
// reference and its tests): the public headers of the core stay free of Arb.
#pragma once

#include <arb.h>

#include <cstdint>

#include "core/My_types.h"
#include "rtl/ExtendedBits.h"
#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

// The finite extended number x as sign, 64-bit significand and exponent:
// x = (−1)^negative · significand · 2^exponent.
struct ExtendedParts {
  bool negative;
  std::uint64_t significand;
  std::int64_t exponent;
};

inline ExtendedParts PartsOf(Extended x) {
  const rtl::ExtendedBits bits = rtl::BitsOf(x);
  return {(bits.signExponent & 0x8000) != 0, bits.significand, rtl::UlpExponent(bits)};
}

// Exact, for finite x.
inline void SetArf(arf_t result, Extended x) {
  const ExtendedParts parts = PartsOf(x);
  static_assert(sizeof(ulong) >= sizeof(std::uint64_t));
  arf_set_ui(result, static_cast<ulong>(parts.significand));
  arf_mul_2exp_si(result, result, static_cast<slong>(parts.exponent));
  if (parts.negative) arf_neg(result, result);
}

inline void SetArb(arb_t result, Extended x) {
  SetArf(arb_midref(result), x);
  mag_zero(arb_radref(result));
}

LAB_VARIANT_END
}  // namespace core
