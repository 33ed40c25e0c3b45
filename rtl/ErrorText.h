// How an error's message is shown to the user.
#pragma once

#include <string>
#include <string_view>

namespace rtl {

// The message as the error display shows it: a "." is appended when the message is not empty and
// its last character's code is above that of "." (0x2E); otherwise the message stands unchanged.
std::string DisplayText(std::string_view message);

}  // namespace rtl
