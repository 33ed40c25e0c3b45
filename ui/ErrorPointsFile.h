// The errors window's results saved as CSV files, in the text of lagrange-sample --errors and
// --sweep (core/ErrorCsv.h), through a chart::SafeFile: a failed save leaves the file as it was.
#pragma once

#include <QString>
#include <span>

#include "core/ErrorSweep.h"
#include "ui/ErrorView.h"

namespace ui {

// The samples k = 0, 1, ... in order; withForm3, with the barycentric form's column; withTotals,
// with the forms' whole errors. Throws rtl::Exception "Не удалось сохранить «<path>»: <reason>"
// (SaveFailureText.h).
void SaveErrorSamples(const QString& path, std::span<const ErrorSample> samples,
                      bool withForm3 = false, bool withTotals = false);

// The maxima of the degrees n = 1, 2, ... in order; likewise.
void SaveErrorMaxima(const QString& path, std::span<const core::ErrorMaxima> maxima,
                     bool withForm3 = false);

}  // namespace ui
