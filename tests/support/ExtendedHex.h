// Extended numbers as the hex of their fields (rtl/ExtendedBits.h), for exact comparisons with
// readable failures: the software type's, and the x87's long double where the compiler has it.
#pragma once

#include <cstdio>
#include <string>

#include "rtl/ExtendedBits.h"

namespace testing_support {

// "sign+exponent:significand" in hex, as "3FFF:8000000000000000" for 1.
inline std::string HexOfBits(rtl::ExtendedBits bits) {
  char text[32];
  std::snprintf(text, sizeof text, "%04X:%016llX", static_cast<unsigned>(bits.signExponent),
                static_cast<unsigned long long>(bits.significand));
  return text;
}

inline std::string Hex(rtl::SoftExtended value) { return HexOfBits(rtl::BitsOf(value)); }

#if LAB_X87_LONG_DOUBLE
inline std::string Hex(long double value) { return HexOfBits(rtl::BitsOf(value)); }
#endif

}  // namespace testing_support
