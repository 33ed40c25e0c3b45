/*
 * Builds CSV text in memory: two functions return a header line, two append a data line to the
 * caller's string. Header and line walk the same FormSet in the same order, so columns match only
 * if both calls get the same forms and, for samples, the same withTotals.
 */
#include "core/ErrorCsv.h"

#include <charconv>
#include <initializer_list>

#include "core/NumberText.h"

namespace core {
LAB_VARIANT_BEGIN
namespace {

void AppendInteger(std::string& text, std::int64_t value) {
  // The longest std::int64_t takes 20 characters with its sign, so the conversion always fits and
  // ec needs no check. No terminator is written; end marks the length.
  char buffer[24];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  text.append(buffer, end);
}

// ",v1,v2,...", each with 17 significant digits.
void AppendNumbers(std::string& text, std::initializer_list<UnboundedDouble> values) {
  // The comma goes before each value, so a line has to begin with AppendInteger.
  for (const UnboundedDouble& value : values) {
    char buffer[kLongestUnboundedText];
    text.push_back(',');
    text.append(buffer, WriteNumberText(buffer, value));
  }
}

// Shared by the header and the line of the maxima, so that the "forms" column appears in both or
// in neither.
bool HasFormsDifference(FormSet forms) {
  return forms.Has(FormId::Form1) && forms.Has(FormId::Form2);
}

}  // namespace

std::string SampleErrorsCsvHeader(FormSet forms, bool withTotals) {
  std::string header = "k,x,F,method,data";
  for (const FormDescriptor& form : forms) header.append(",").append(form.errorColumn);
  if (withTotals) {
    for (const FormDescriptor& form : forms) header.append(",").append(form.totalColumn);
  }
  return header + "\n";
}

std::string ErrorMaximaCsvHeader(FormSet forms) {
  std::string header = "n,method,data";
  for (const FormDescriptor& form : forms) header.append(",").append(form.errorColumn);
  if (HasFormsDifference(forms)) header += ",forms";
  return header + "\n";
}

void AppendSampleErrorsCsvLine(std::string& text, std::int64_t k, double x, double f,
                               const SampleErrors& errors, FormSet forms, bool withTotals) {
  AppendInteger(text, k);
  AppendNumbers(text, {UnboundedDouble::Of(x), UnboundedDouble::Of(f), errors.method, errors.data});
  for (const FormDescriptor& form : forms) AppendNumbers(text, {errors.Form(form.id)});
  // A second loop, as in the header: the totals follow the error columns of all forms instead of
  // alternating with them.
  if (withTotals) {
    for (const FormDescriptor& form : forms) AppendNumbers(text, {errors.Total(form.id)});
  }
  text.push_back('\n');
}

void AppendErrorMaximaCsvLine(std::string& text, std::int32_t n, const ErrorMaxima& maxima,
                              FormSet forms) {
  AppendInteger(text, n);
  AppendNumbers(text, {maxima.method, maxima.data});
  for (const FormDescriptor& form : forms) AppendNumbers(text, {maxima.Form(form.id)});
  if (HasFormsDifference(forms)) AppendNumbers(text, {UnboundedDouble::Of(maxima.forms)});
  text.push_back('\n');
}

LAB_VARIANT_END
}  // namespace core
