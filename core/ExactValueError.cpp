/*
 * Builds the English message from x before moving x into the exception, so the Russian text can
 * insert the same abscissa without parsing it.
 */
#include "core/ExactValueError.h"

#include <utility>

namespace core {
LAB_VARIANT_BEGIN

EExactValueError::EExactValueError(std::string x)
    : rtl::Exception("F cannot be evaluated exactly at x = " + x), x_(std::move(x)) {}

std::string RussianExactValueMessage(const EExactValueError& error) {
  return "Значение F при x = " + error.X() + " не удаётся вычислить точно";
}

std::string EnglishExactValueMessage(const EExactValueError& error) { return error.Message(); }

LAB_VARIANT_END
}  // namespace core
