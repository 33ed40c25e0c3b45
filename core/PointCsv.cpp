/*
 * Writes one point as a CSV line into the caller's buffer; no terminating null is added, so the
 * returned pointer marks the length.
 */
#include "core/PointCsv.h"

#include <charconv>

#include "core/NumberText.h"

namespace core {
LAB_VARIANT_BEGIN

char* FormatPointCsvLine(char* out, std::int64_t k, int curve, double x, double y) {
  char* const end = out + kLongestPointCsvLine;
  char* p = std::to_chars(out, end, k).ptr;
  *p++ = ',';
  p = std::to_chars(p, end, curve).ptr;
  *p++ = ',';
  p = WriteNumberText(p, x);
  *p++ = ',';
  p = WriteNumberText(p, y);
  *p++ = '\n';
  return p;
}

LAB_VARIANT_END
}  // namespace core
