/*
 * Writes an errors tab's results as CSV text, line by line, into a file that is committed only
 * after the last line, so an exception on the way skips the commit.
 */
#include "ui/ErrorPointsFile.h"

#include <cstdint>
#include <string>

#include "core/ErrorCsv.h"
#include "ui/CsvFile.h"

namespace ui {

void SaveErrorSamples(const QString& path, std::span<const ErrorSample> samples,
                      core::FormSet forms, bool withTotals) {
  CsvFile file(path, core::SampleErrorsCsvHeader(forms, withTotals).c_str());
  for (std::size_t k = 0; k < samples.size(); ++k) {
    const ErrorSample& s = samples[k];
    core::AppendSampleErrorsCsvLine(file.Text(), static_cast<std::int64_t>(k), s.x, s.f, s.errors,
                                    forms, withTotals);
    file.Written();
  }
  // With no samples the loop is skipped and the commit still happens.
  file.Commit();
}

void SaveErrorMaxima(const QString& path, std::span<const core::ErrorMaxima> maxima,
                     core::FormSet forms) {
  CsvFile file(path, core::ErrorMaximaCsvHeader(forms).c_str());
  for (std::size_t i = 0; i < maxima.size(); ++i) {
    // The degree is the index plus one: maxima[0] goes out as n = 1.
    core::AppendErrorMaximaCsvLine(file.Text(), static_cast<std::int32_t>(i + 1), maxima[i], forms);
    file.Written();
  }
  file.Commit();
}

}  // namespace ui
