// The errors window's results saved as CSV files, in the text of lagrange-sample --errors and
// --sweep (core/ErrorCsv.h), through a chart::SafeFile: a failed save leaves the file as it was.
#pragma once

#include <QString>
#include <span>

#include "core/ErrorSweep.h"
#include "ui/ErrorTabSource.h"

namespace ui {

// The samples k = 0, 1, ... in order, with the columns of the forms computed; withTotals,
// with the forms' whole errors. Throws rtl::Exception "Не удалось сохранить «<path>»: <reason>"
// (SaveFailureText.h).
void SaveErrorSamples(const QString& path, std::span<const ErrorSample> samples,
                      core::FormSet forms = core::kDefaultForms, bool withTotals = false);

// The maxima of the degrees n = 1, 2, ... in order; likewise.
void SaveErrorMaxima(const QString& path, std::span<const core::ErrorMaxima> maxima,
                     core::FormSet forms = core::kDefaultForms);

}  // namespace ui
