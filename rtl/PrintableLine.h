// A text made fit for one line of a terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "rtl/Variant.h"

namespace rtl {
LAB_VARIANT_BEGIN

// The text with every character that could break the line, drive the terminal or hide and
// reorder the text around it written as an escape: "\t", "\n" and "\r" by name, every other
// control character (Unicode's category Cc: 0x00 to 0x1F, 0x7F and U+0080 to U+009F), every
// format character (category Cf: the soft hyphen U+00AD, the zero-width characters, the
// bidirectional controls such as U+202E, the byte order mark, the tags and the others) and every
// byte that is not part of valid UTF-8 as "\x" and two lower-case hex digits per byte of its
// UTF-8. Other characters, UTF-8 letters included, stand as they are. A text that would
// then take more than `maxColumns` columns (an escape takes one per character of it, a UTF-8
// character one) keeps its beginning and its end around a "…", within `maxColumns`; an escape or
// a character is never cut. `maxColumns` is at least 1.
std::string PrintableLine(std::string_view text, std::size_t maxColumns);

LAB_VARIANT_END
}  // namespace rtl
