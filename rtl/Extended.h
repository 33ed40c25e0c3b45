// The extended number: the x87 80-bit format (1 sign bit, 15-bit exponent, 64-bit significand
// with an explicit integer bit). Every step on it rounds once, to nearest with ties to even.
#pragma once

#include <cstdint>
#include <limits>

namespace rtl {

using Extended = long double;

static_assert(std::numeric_limits<Extended>::radix == 2 &&
                  std::numeric_limits<Extended>::digits == 64 &&
                  std::numeric_limits<Extended>::max_exponent == 16384 &&
                  std::numeric_limits<Extended>::min_exponent == -16381,
              "long double must be the x87 80-bit extended format with a 64-bit significand");
static_assert(std::numeric_limits<Extended>::has_denorm == std::denorm_present,
              "the extended format must deliver denormal results");

// Exact: every 32-bit integer fits the 64-bit significand.
constexpr Extended ToExtended(std::int32_t value) { return static_cast<Extended>(value); }

}  // namespace rtl
