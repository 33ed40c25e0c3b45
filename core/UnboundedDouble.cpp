#include "core/UnboundedDouble.h"

#include <mpfr.h>

#include <charconv>
#include <cstring>

#include "core/NumberText.h"

namespace core {
LAB_VARIANT_BEGIN

char* WriteNumberText(char* out, const UnboundedDouble& value) {
  if (value.IsDouble()) return WriteNumberText(out, value.ToDouble());
  // The value is exact in 53 bits; MPFR rounds its decimal digits correctly, to nearest.
  mpfr_t x;
  mpfr_init2(x, 53);
  mpfr_set_d(x, value.significand, MPFR_RNDN);
  mpfr_mul_2si(x, x, static_cast<long>(value.exponent), MPFR_RNDN);
  char digits[17 + 2];   // a sign, 17 digits and the terminating zero
  mpfr_exp_t point = 0;  // x = 0.digits · 10^point
  mpfr_get_str(digits, &point, 10, 17, x, MPFR_RNDN);
  mpfr_clear(x);

  const char* d = digits;
  if (*d == '-') *out++ = *d++;
  std::size_t count = std::strlen(d);
  while (count > 1 && d[count - 1] == '0') --count;
  *out++ = d[0];
  if (count > 1) {
    *out++ = '.';
    std::memcpy(out, d + 1, count - 1);
    out += count - 1;
  }
  const long long exponent = static_cast<long long>(point) - 1;
  *out++ = 'e';
  *out++ = exponent < 0 ? '-' : '+';
  const unsigned long long magnitude = exponent < 0
                                           ? 0ULL - static_cast<unsigned long long>(exponent)
                                           : static_cast<unsigned long long>(exponent);
  if (magnitude < 10) *out++ = '0';
  return std::to_chars(out, out + 20, magnitude).ptr;
}

LAB_VARIANT_END
}  // namespace core
