// A number of any of the core's formats (core::Extended, double, float) as the hex of its bits,
// for exact comparisons with readable failures; NaNs all alike, as a payload is no rounding.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>

#include "core/My_types.h"
#include "rtl/ExtendedBits.h"
#include "tests/support/ExtendedHex.h"

namespace testing_support {

template <class T>
std::string Bits(T value) {
  char text[32];
  if constexpr (std::is_same_v<T, double>) {
    if (std::isnan(value)) return "NaN";
    std::snprintf(text, sizeof text, "%016llX",
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(value)));
  } else if constexpr (std::is_same_v<T, float>) {
    if (std::isnan(value)) return "NaN";
    std::snprintf(text, sizeof text, "%08X", std::bit_cast<std::uint32_t>(value));
  } else {
    const rtl::ExtendedBits bits = rtl::BitsOf(value);
    if ((bits.signExponent & 0x7FFF) == 0x7FFF && (bits.significand << 1) != 0) return "NaN";
    return HexOfBits(bits);
  }
  return text;
}

}  // namespace testing_support
