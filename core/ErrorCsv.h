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

// The columns name the forms computed, in the order of kForms: for forms 1 and 2
// "k,x,F,method,data,form1,form2\n", with the barycentric form ",form3" after them, and withTotals
// each form's whole-error column after all the rounding errors ("total1,total2").
std::string SampleErrorsCsvHeader(FormSet forms, bool withTotals = false);
// "n,method,data,form1,form2,forms\n" for forms 1 and 2: the forms' columns, then L1 − L2 where
// both forms 1 and 2 are computed.
std::string ErrorMaximaCsvHeader(FormSet forms);

// Appends the line of sample k under SampleErrorsCsvHeader(forms, withTotals): x and F as the
// sampling hands them over, then the errors.
void AppendSampleErrorsCsvLine(std::string& text, std::int64_t k, double x, double f,
                               const SampleErrors& errors, FormSet forms, bool withTotals = false);

// Appends the line of the maxima of degree n under ErrorMaximaCsvHeader(forms).
void AppendErrorMaximaCsvLine(std::string& text, std::int32_t n, const ErrorMaxima& maxima,
                              FormSet forms);

LAB_VARIANT_END
}  // namespace core
