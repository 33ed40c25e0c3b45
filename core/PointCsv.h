// The CSV lines of a sampling's points, "k,curve,x,y" with round-trip doubles, as the sampler
// and the window write them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

// The first line of every such file.
inline constexpr char kPointCsvHeader[] = "k,curve,x,y\n";
// "k,curve,x,y\n" with a 19-digit k and two doubles of up to 24 characters each.
inline constexpr std::size_t kLongestPointCsvLine = 20 + 2 + 2 * 25 + 1;

// Writes the line of sample k's point of the curve at `out`, which has room for
// kLongestPointCsvLine characters, and returns the end of what it wrote.
char* FormatPointCsvLine(char* out, std::int64_t k, int curve, double x, double y);

LAB_VARIANT_END
}  // namespace core
