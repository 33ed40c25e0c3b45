// How an error is reported to the user: the program's error an exception stands for, the name of
// its kind and its message as shown.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "rtl/Variant.h"

namespace rtl {
LAB_VARIANT_BEGIN

class Exception;

// The program's error that `error` stands for: `error` itself when it is an rtl::Exception, an
// EOutOfMemory ("Out of memory") for std::bad_alloc, a failed allocation anywhere, and null for
// any other exception.
const Exception* ProgramErrorOf(const std::exception& error) noexcept;

// The kind a report names: ProgramErrorOf(error)'s class name, or "Exception" for any other.
const char* ClassNameOf(const std::exception& error) noexcept;

// The message as the error display shows it: a "." is appended when the message is not empty and
// its last character's code is above that of "." (0x2E); otherwise the message stands unchanged.
std::string DisplayText(std::string_view message);

LAB_VARIANT_END
}  // namespace rtl
