// F whose exact value cannot be certified at a point of the errors' computation (a pole, a point
// outside a function's domain): the errors cannot be computed there. The message is the English
// rendering, the window shows its own language's.
#pragma once

#include <string>

#include "rtl/Exceptions.h"
#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

class EExactValueError : public rtl::Exception {
public:
  // x as the message names it, 17 significant digits.
  explicit EExactValueError(std::string x);

  const std::string& X() const noexcept { return x_; }
  const char* ClassName() const noexcept override { return "EExactValueError"; }

private:
  std::string x_;
};

// The error as the window shows it (UTF-8) and as the sampler prints it.
std::string RussianExactValueMessage(const EExactValueError& error);
std::string EnglishExactValueMessage(const EExactValueError& error);

LAB_VARIANT_END
}  // namespace core
