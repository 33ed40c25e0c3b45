// The extended number: the x87 80-bit format (1 sign bit, 15-bit exponent, 64-bit significand
// with an explicit integer bit). Every step on it rounds once, to nearest with ties to even.
//
// Where the compiler's long double is that format (x86 with g++ or clang), the hardware computes
// it. Elsewhere (AArch64, where long double is a 128-bit format; MSVC and Apple's arm64, where it
// is a double) SoftExtended computes the same bits in software, on the compiler's 128-bit
// integers where it has them and on pairs of 64-bit halves in standard C++ where it has not
// (MSVC, rtl/PortableWide.h). Defining LAB_SOFT_EXTENDED=1 chooses the software type on x86 too,
// so that both can be tested on one machine (rtl/Variant.h).
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "rtl/Variant.h"

#if LAB_SOFT_EXTENDED
#include "rtl/SoftExtended.h"
#endif

namespace rtl {
LAB_VARIANT_BEGIN

#if LAB_SOFT_EXTENDED

using Extended = SoftExtended;

// Exact: every 32-bit integer fits the 64-bit significand.
constexpr Extended ToExtended(std::int32_t value) { return SoftExtended::FromInt32(value); }

#else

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

// The classification that SoftExtended offers too, so that code reads the same for both.
inline bool IsNaN(Extended x) { return std::isnan(x); }
inline bool IsFinite(Extended x) { return std::isfinite(x); }

#endif

LAB_VARIANT_END
}  // namespace rtl
