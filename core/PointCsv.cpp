#include "core/PointCsv.h"

#include <charconv>

namespace core {
LAB_VARIANT_BEGIN

char* FormatPointCsvLine(char* out, std::int64_t k, int curve, double x, double y) {
  char* const end = out + kLongestPointCsvLine;
  char* p = std::to_chars(out, end, k).ptr;
  *p++ = ',';
  p = std::to_chars(p, end, curve).ptr;
  *p++ = ',';
  // 17 significant digits read back to the same double.
  p = std::to_chars(p, end, x, std::chars_format::general, 17).ptr;
  *p++ = ',';
  p = std::to_chars(p, end, y, std::chars_format::general, 17).ptr;
  *p++ = '\n';
  return p;
}

LAB_VARIANT_END
}  // namespace core
