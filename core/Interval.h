// The interval [a, b] an experiment interpolates on, as the user typed its ends: finite decimals
// with a < b, each rounded once to the number format where a build uses it. The default [0, 2]
// is the exercise's own, and with it every step is the exercise's.
#pragma once

#include <string>
#include <string_view>

#include "rtl/Exceptions.h"
#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

enum class Arithmetic;

enum class IntervalErrorKind {
  kNotANumber,     // an end that is not a decimal number
  kInfinite,       // an end written as an infinity (or a NaN)
  kOutOfRange,     // an end beyond the finite range of the build's format
  kNotIncreasing,  // a >= b (also after rounding to the format)
};

// An interval refused: the kind and which end (`a` or `b`; for kNotIncreasing `a`). The message is
// the English rendering.
class EIntervalError : public rtl::Exception {
public:
  EIntervalError(IntervalErrorKind kind, char end, std::string text);

  IntervalErrorKind Kind() const noexcept { return kind_; }
  char End() const noexcept { return end_; }
  const std::string& Text() const noexcept { return text_; }
  const char* ClassName() const noexcept override { return "EIntervalError"; }

private:
  IntervalErrorKind kind_;
  char end_;
  std::string text_;
};

// The error as the window shows it (UTF-8) and as the sampler prints it.
std::string RussianIntervalMessage(const EIntervalError& error);
std::string EnglishIntervalMessage(const EIntervalError& error);

class Interval {
public:
  // The exercise's [0, 2].
  Interval() = default;

  // The ends as typed (surrounding blanks dropped); throws EIntervalError when either is not a
  // finite decimal, lies beyond the finite range of `arithmetic`'s format, or a >= b there.
  static Interval Parse(std::string_view a, std::string_view b, Arithmetic arithmetic);

  const std::string& Left() const noexcept { return left_; }
  const std::string& Right() const noexcept { return right_; }
  // The ends rounded to nearest double, for drawing (the chart's x range).
  double LeftApprox() const noexcept { return leftApprox_; }
  double RightApprox() const noexcept { return rightApprox_; }

  // [0, 2], however written ("0.0", "2e0").
  bool IsDefault() const noexcept { return isDefault_; }

  // The same exact ends.
  friend bool operator==(const Interval& x, const Interval& y);

private:
  std::string left_ = "0";
  std::string right_ = "2";
  double leftApprox_ = 0.0;
  double rightApprox_ = 2.0;
  bool isDefault_ = true;
};

LAB_VARIANT_END
}  // namespace core
