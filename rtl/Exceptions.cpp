#include "rtl/Exceptions.h"

#include <utility>

namespace rtl {

Exception::Exception(std::string message) : message_(std::move(message)) {}

}  // namespace rtl
