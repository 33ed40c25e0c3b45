/*
 * Turns the two typed ends of an interval into a validated Interval and words the errors for
 * refused ones. Interval::Parse sends each end through Check, which trims it, screens names of
 * infinity, validates it with Canonical and rounds it with Rounded; only then are the two ends
 * compared. Canonical text serves exact comparison, the rounded value serves range and order. Both
 * languages build their message from the kind, end and text that EIntervalError carries.
 */
#include "core/Interval.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/Experiment.h"

namespace core {
LAB_VARIANT_BEGIN
namespace {

// The result is a view into the argument's characters. Only spaces and tabs go, so a line break
// stays and makes Canonical refuse the text.
std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal as its exact value: sign, significant digits without leading or trailing zeros, and
// the power of ten of the last digit; zero is "0" with no sign. Empty when the text is no decimal
// ([+-] digits [. digits] [e|E [+-] digits], at least one digit before the exponent).
std::string Canonical(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::string digits;
  long long exponent = 0;
  bool anyDigit = false;
  while (i < text.size() && IsDigit(text[i])) {
    digits += text[i++];
    anyDigit = true;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) {
      digits += text[i++];
      --exponent;
      anyDigit = true;
    }
  }
  if (!anyDigit) return {};
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    if (i == text.size() || !IsDigit(text[i])) return {};
    long long written = 0;
    while (i < text.size() && IsDigit(text[i])) {
      // Growth stops once written reaches 1'000'000'000, so it stays below 10^10 and cannot
      // overflow; the digits after that are still consumed, or the end-of-text test below would
      // fail.
      if (written < 1'000'000'000) written = written * 10 + (text[i] - '0');
      ++i;
    }
    exponent += negativeExponent ? -written : written;
  }
  if (i != text.size()) return {};
  const std::size_t first = digits.find_first_not_of('0');
  // Returning before the sign is used makes "-0.00" equal to "0". Past this point a nonzero digit
  // exists, which ends the loop below before digits runs empty.
  if (first == std::string::npos) return "0";
  digits.erase(0, first);
  // "-0.50" arrives as digits "050" with exponent -2, loses its leading zero, then its trailing
  // one, and gives "-5e-1".
  while (digits.back() == '0') {
    digits.pop_back();
    ++exponent;
  }
  return (negative ? "-" : "") + digits + "e" + std::to_string(exponent);
}

// Ignores case and signs. Check asks this before Canonical, which would report the same text as
// kNotANumber.
bool NamesInfinity(std::string_view text) {
  std::string lower;
  for (char c : text) {
    if (c != '+' && c != '-') lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  }
  return lower == "inf" || lower == "infinity" || lower == "nan";
}

// The end rounded to the format, as a long double for comparing; infinite beyond its range.
long double Rounded(const std::string& text, Arithmetic arithmetic) {
  errno = 0;
  // Each format has its own conversion, so the text is rounded once; narrowing a long double
  // afterwards would round twice.
  switch (arithmetic) {
    case Arithmetic::Double:
      return std::strtod(text.c_str(), nullptr);
    case Arithmetic::Single:
      return std::strtof(text.c_str(), nullptr);
    case Arithmetic::Extended:
      break;
  }
  return std::strtold(text.c_str(), nullptr);
}

struct CheckedEnd {
  std::string text;
  std::string canonical;
  long double value;
};

CheckedEnd Check(std::string_view typed, char end, Arithmetic arithmetic) {
  std::string text(Trimmed(typed));
  if (NamesInfinity(text)) throw EIntervalError(IntervalErrorKind::kInfinite, end, text);
  std::string canonical = Canonical(text);
  if (canonical.empty()) throw EIntervalError(IntervalErrorKind::kNotANumber, end, text);
  const long double value = Rounded(text, arithmetic);
  // Only overflow is caught: 1e39 is infinite in single but passes in double. A tiny end that
  // rounds to 0 passes here and is left to the order test in Parse.
  if (std::isinf(value)) throw EIntervalError(IntervalErrorKind::kOutOfRange, end, text);
  return {std::move(text), std::move(canonical), value};
}

std::string Quoted(const std::string& text, const char* open, const char* close) {
  return open + text + close;
}

// Takes loose values instead of the error, because the constructor needs the message before the
// object exists.
std::string EnglishText(IntervalErrorKind kind, char endName, const std::string& text) {
  const std::string end(1, endName);
  switch (kind) {
    case IntervalErrorKind::kNotANumber:
      return Quoted(text, "'", "'") + " is not a number: the interval's end " + end +
             " must be a decimal number";
    case IntervalErrorKind::kInfinite:
      return "The interval's end " + end + " must be finite";
    case IntervalErrorKind::kOutOfRange:
      return "The interval's end " + end + " = " + text + " is beyond the format's range";
    case IntervalErrorKind::kNotIncreasing:
      break;
  }
  return "The interval's end a must be less than b";
}

}  // namespace

// The base is initialised before the members, so EnglishText reads text before it is moved into
// text_.
EIntervalError::EIntervalError(IntervalErrorKind kind, char end, std::string text)
    : rtl::Exception(EnglishText(kind, end, text)),
      kind_(kind),
      end_(end),
      text_(std::move(text)) {}

std::string RussianIntervalMessage(const EIntervalError& error) {
  const std::string end(1, error.End());
  switch (error.Kind()) {
    case IntervalErrorKind::kNotANumber:
      return Quoted(error.Text(), "«", "»") + " — не число: конец интервала " + end +
             " должен быть десятичным числом";
    case IntervalErrorKind::kInfinite:
      return "Конец интервала " + end + " должен быть конечным числом";
    case IntervalErrorKind::kOutOfRange:
      return "Конец интервала " + end + " = " + error.Text() + " вне диапазона чисел формата";
    case IntervalErrorKind::kNotIncreasing:
      break;
  }
  return "Левый конец интервала a должен быть меньше правого b";
}

std::string EnglishIntervalMessage(const EIntervalError& error) {
  return EnglishText(error.Kind(), error.End(), error.Text());
}

Interval Interval::Parse(std::string_view a, std::string_view b, Arithmetic arithmetic) {
  CheckedEnd left = Check(a, 'a', arithmetic);
  CheckedEnd right = Check(b, 'b', arithmetic);
  // Compares the rounded ends: 1 and 1.00000001 differ as text but are both 1 in single, and are
  // refused.
  if (!(left.value < right.value))
    throw EIntervalError(IntervalErrorKind::kNotIncreasing, 'a', left.text);
  Interval interval;
  // Decided on exact values, so "0.2e1" counts as 2, while an end that merely rounds to 2 does
  // not.
  interval.isDefault_ = left.canonical == "0" && right.canonical == "2e0";
  interval.left_ = std::move(left.text);
  interval.right_ = std::move(right.text);
  interval.leftApprox_ = std::strtod(interval.left_.c_str(), nullptr);
  interval.rightApprox_ = std::strtod(interval.right_.c_str(), nullptr);
  return interval;
}

// Exact and independent of any format: "0.50" equals "5e-1".
bool operator==(const Interval& x, const Interval& y) {
  return Canonical(x.left_) == Canonical(y.left_) && Canonical(x.right_) == Canonical(y.right_);
}

LAB_VARIANT_END
}  // namespace core
