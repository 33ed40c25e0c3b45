// The CSV text of the errors against the exact reference, as lagrange-sample --errors and
// --sweep write it and the errors window saves it: every number with 17 significant digits
// (core/UnboundedDouble.h), the errors with the exponents they have.
#pragma once

#include <cstdint>
#include <string>

#include "core/ErrorSweep.h"
#include "core/ExactReference.h"
#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

inline constexpr char kSampleErrorsCsvHeader[] = "k,x,F,method,data,form1,form2\n";
inline constexpr char kErrorMaximaCsvHeader[] = "n,method,data,form1,form2,forms\n";
// With the barycentric form's error, for builds that compute it.
inline constexpr char kSampleErrorsCsvHeaderWithForm3[] = "k,x,F,method,data,form1,form2,form3\n";
inline constexpr char kErrorMaximaCsvHeaderWithForm3[] = "n,method,data,form1,form2,form3,forms\n";

// With the forms' whole errors L − F* after them (lagrange-sample --errors --totals).
inline constexpr char kSampleErrorsCsvHeaderWithTotals[] =
    "k,x,F,method,data,form1,form2,total1,total2\n";
inline constexpr char kSampleErrorsCsvHeaderWithForm3AndTotals[] =
    "k,x,F,method,data,form1,form2,form3,total1,total2,total3\n";

constexpr const char* SampleErrorsCsvHeader(bool withForm3, bool withTotals = false) {
  if (withTotals)
    return withForm3 ? kSampleErrorsCsvHeaderWithForm3AndTotals : kSampleErrorsCsvHeaderWithTotals;
  return withForm3 ? kSampleErrorsCsvHeaderWithForm3 : kSampleErrorsCsvHeader;
}
constexpr const char* ErrorMaximaCsvHeader(bool withForm3) {
  return withForm3 ? kErrorMaximaCsvHeaderWithForm3 : kErrorMaximaCsvHeader;
}

// Appends "k,x,F,method,data,form1,form2\n" of sample k: x and F as the sampling hands them over;
// withForm3, form3 after form2; withTotals, then total1 and total2 (and total3 withForm3).
void AppendSampleErrorsCsvLine(std::string& text, std::int64_t k, double x, double f,
                               const SampleErrors& errors, bool withForm3 = false,
                               bool withTotals = false);

// Appends "n,method,data,form1,form2,forms\n" of the maxima of degree n; withForm3, form3 after
// form2.
void AppendErrorMaximaCsvLine(std::string& text, std::int32_t n, const ErrorMaxima& maxima,
                              bool withForm3 = false);

LAB_VARIANT_END
}  // namespace core
