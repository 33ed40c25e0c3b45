// Conversion of a field's text to a 32-bit signed integer.
#pragma once

#include <cstdint>
#include <string_view>

#include "rtl/Variant.h"

namespace rtl {
LAB_VARIANT_BEGIN

// Accepts, after leading blanks (character 32 only), an optional "+" or "-" and then either
// decimal digits within the 32-bit signed range or a hexadecimal number with the prefix "$",
// "x", "X", "0x" or "0X" up to 0xFFFFFFFF (read as two's complement, negated modulo 2^32 after a
// "-"). Nothing else may follow. Throws EConvertError "'<text>' is not a valid integer value".
std::int32_t StrToInt(std::string_view text);

LAB_VARIANT_END
}  // namespace rtl
