#include "rtl/ErrorReport.h"

#include <new>

#include "rtl/Exceptions.h"

namespace rtl {
LAB_VARIANT_BEGIN
namespace {
// Made at start-up, so that reporting a failed allocation needs no memory.
const EOutOfMemory kOutOfMemory;
}  // namespace

const Exception* ProgramErrorOf(const std::exception& error) noexcept {
  if (const auto* own = dynamic_cast<const Exception*>(&error)) return own;
  if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) return &kOutOfMemory;
  return nullptr;
}

const char* ClassNameOf(const std::exception& error) noexcept {
  const Exception* own = ProgramErrorOf(error);
  return own != nullptr ? own->ClassName() : "Exception";
}

std::string DisplayText(std::string_view message) {
  std::string text(message);
  // Compared as an unsigned byte: the last byte of a multi-byte UTF-8 character is above 0x7F,
  // so a message ending in a non-ASCII letter gets its full stop like one ending in a Latin one.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > 0x2E) text += '.';
  return text;
}

LAB_VARIANT_END
}  // namespace rtl
