#include "core/ErrorCsv.h"

#include <charconv>
#include <initializer_list>

#include "core/NumberText.h"

namespace core {
LAB_VARIANT_BEGIN
namespace {

void AppendInteger(std::string& text, std::int64_t value) {
  char buffer[24];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  text.append(buffer, end);
}

// ",v1,v2,...", each with 17 significant digits.
void AppendNumbers(std::string& text, std::initializer_list<UnboundedDouble> values) {
  for (const UnboundedDouble& value : values) {
    char buffer[kLongestUnboundedText];
    text.push_back(',');
    text.append(buffer, WriteNumberText(buffer, value));
  }
}

}  // namespace

void AppendSampleErrorsCsvLine(std::string& text, std::int64_t k, double x, double f,
                               const SampleErrors& errors, bool withForm3, bool withTotals) {
  AppendInteger(text, k);
  AppendNumbers(text, {UnboundedDouble::Of(x), UnboundedDouble::Of(f), errors.method, errors.data,
                       errors.form1, errors.form2});
  if (withForm3) AppendNumbers(text, {errors.form3});
  if (withTotals) AppendNumbers(text, {errors.total1, errors.total2});
  if (withTotals && withForm3) AppendNumbers(text, {errors.total3});
  text.push_back('\n');
}

void AppendErrorMaximaCsvLine(std::string& text, std::int32_t n, const ErrorMaxima& maxima,
                              bool withForm3) {
  AppendInteger(text, n);
  AppendNumbers(text, {maxima.method, maxima.data, maxima.form1, maxima.form2});
  if (withForm3) AppendNumbers(text, {maxima.form3});
  AppendNumbers(text, {UnboundedDouble::Of(maxima.forms)});
  text.push_back('\n');
}

LAB_VARIANT_END
}  // namespace core
