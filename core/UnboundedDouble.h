// A number rounded once to a double's 53 significant bits but with an exponent of 64 bits: the
// errors against the exact reference (core/ExactReference.h), which at high degrees fall far
// below the smallest double and must still be told apart from zero, and shown as they are.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

// value = significand · 2^exponent, the significand 0 (of either sign), ±∞, NaN, or of a
// magnitude in [0.5, 1) as std::frexp gives it; the exponent 0 for the first three.
struct UnboundedDouble {
  double significand = 0.0;
  std::int64_t exponent = 0;

  // Exact.
  static UnboundedDouble Of(double value) {
    int e = 0;
    const double significand = std::isfinite(value) ? std::frexp(value, &e) : value;
    return {significand, e};
  }

  bool IsZero() const { return significand == 0.0; }
  // Whether the value is 0, ±∞, NaN or a normal double: then ToDouble gives it exactly.
  bool IsDouble() const { return IsZero() || !std::isfinite(significand) || InDoubleRange(); }
  // The nearest double: for a value beneath the normal doubles, rounded a second time.
  double ToDouble() const {
    return std::ldexp(significand, static_cast<int>(exponent < -2000  ? -2000
                                                    : exponent > 2000 ? 2000
                                                                      : exponent));
  }
  UnboundedDouble Abs() const { return {std::fabs(significand), exponent}; }
  // log10 of the magnitude, from significand and exponent: −∞ for 0.
  double Log10() const {
    return std::log10(std::fabs(significand)) +
           static_cast<double>(exponent) * 0.30102999566398119521;
  }

  friend bool operator==(const UnboundedDouble&, const UnboundedDouble&) = default;

private:
  // 2^-1022 = 0.5 · 2^-1021; DBL_MAX < 1 · 2^1024.
  bool InDoubleRange() const { return exponent >= -1021 && exponent <= 1024; }
};

// Whether |a| < |b|; false where either is NaN, so that a maximum passes over NaNs.
inline bool SmallerInMagnitude(const UnboundedDouble& a, const UnboundedDouble& b) {
  const double ma = std::fabs(a.significand);
  const double mb = std::fabs(b.significand);
  if (std::isnan(ma) || std::isnan(mb)) return false;
  if (ma == 0.0 || mb == 0.0 || std::isinf(ma) || std::isinf(mb)) return ma < mb;
  return a.exponent != b.exponent ? a.exponent < b.exponent : ma < mb;
}

// The longest text WriteNumberText writes for these: "-1.2345678901234567e-9223372036854775808".
inline constexpr std::size_t kLongestUnboundedText = 40;

// The text of core/NumberText.h's WriteNumberText where the value is a double (0, ±∞, NaN
// included), byte for byte; elsewhere the same style with the exponent the value has: 17
// significant digits correctly rounded, trailing zeros and a bare point dropped, the exponent
// with a sign and at least two digits, as "3.4187654321098765e-309", "1e-400" or
// "-2.5e+400". The digits come from MPFR, whose exponents reach about ±10^9 bits: far beyond
// any error of the program. Writes at `out`, which has room for kLongestUnboundedText characters,
// and returns the end of what it wrote.
char* WriteNumberText(char* out, const UnboundedDouble& value);

LAB_VARIANT_END
}  // namespace core
