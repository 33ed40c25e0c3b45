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

// Appends "k,x,F,method,data,form1,form2\n" of sample k: x and F as the sampling hands them over.
void AppendSampleErrorsCsvLine(std::string& text, std::int64_t k, double x, double f,
                               const SampleErrors& errors);

// Appends "n,method,data,form1,form2,forms\n" of the maxima of degree n.
void AppendErrorMaximaCsvLine(std::string& text, std::int32_t n, const ErrorMaxima& maxima);

LAB_VARIANT_END
}  // namespace core
