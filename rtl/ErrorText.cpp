#include "rtl/ErrorText.h"

namespace rtl {

std::string DisplayText(std::string_view message) {
  std::string text(message);
  // Compared as an unsigned byte: the last byte of a multi-byte UTF-8 character is above 0x7F,
  // so a message ending in a non-ASCII letter gets its full stop like one ending in a Latin one.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > 0x2E) text += '.';
  return text;
}

}  // namespace rtl
