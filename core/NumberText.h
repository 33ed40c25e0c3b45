// Doubles as text with 17 significant digits, enough to read back the same double: what
// std::to_chars writes in the general format with precision 17, as "0.10000000000000001",
// "1e+300" or "-inf". The sampler's files and the window's readouts write them alike.
#pragma once

#include <charconv>
#include <cstddef>

#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

// The longest such text, "-2.2250738585072014e-308".
inline constexpr std::size_t kLongestNumberText = 24;

// Writes value at `out`, which has room for kLongestNumberText characters, and returns the end
// of what it wrote.
inline char* WriteNumberText(char* out, double value) {
  return std::to_chars(out, out + kLongestNumberText, value, std::chars_format::general, 17).ptr;
}

LAB_VARIANT_END
}  // namespace core
