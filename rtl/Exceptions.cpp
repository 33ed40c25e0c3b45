/*
 * Moves the message into the base object, where Message() and what() read it.
 */
#include "rtl/Exceptions.h"

#include <utility>

namespace rtl {
LAB_VARIANT_BEGIN

Exception::Exception(std::string message) : message_(std::move(message)) {}

LAB_VARIANT_END
}  // namespace rtl
