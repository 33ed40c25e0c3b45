#include "ui/ErrorPointsFile.h"

#include <cstdint>
#include <string>

#include "chart/SafeFile.h"
#include "core/ErrorCsv.h"
#include "rtl/Exceptions.h"

namespace ui {
namespace {

// The text as it grows, written to the file in blocks.
class CsvFile {
public:
  CsvFile(const QString& path, const char* header) : file_(path) {
    if (!file_.Open()) Fail();
    text_ = header;
  }

  std::string& Text() { return text_; }
  void Written() {
    if (text_.size() >= kBlock) Flush();
  }
  void Commit() {
    Flush();
    if (!file_.Commit()) Fail();
  }

private:
  static constexpr std::size_t kBlock = 1 << 20;

  void Flush() {
    if (!file_.Write(text_.data(), text_.size())) Fail();
    text_.clear();
  }
  [[noreturn]] void Fail() const {
    throw rtl::Exception(
        QStringLiteral("Cannot write %1: %2").arg(file_.Path(), file_.Reason()).toStdString());
  }

  chart::SafeFile file_;
  std::string text_;
};

}  // namespace

void SaveErrorSamples(const QString& path, std::span<const ErrorSample> samples, bool withForm3) {
  CsvFile file(path, core::SampleErrorsCsvHeader(withForm3));
  for (std::size_t k = 0; k < samples.size(); ++k) {
    const ErrorSample& s = samples[k];
    core::AppendSampleErrorsCsvLine(
        file.Text(), static_cast<std::int64_t>(k), s.x, s.f,
        {s.errors[0], s.errors[1], s.errors[2], s.errors[3], s.errors[4]}, withForm3);
    file.Written();
  }
  file.Commit();
}

void SaveErrorMaxima(const QString& path, std::span<const core::ErrorMaxima> maxima,
                     bool withForm3) {
  CsvFile file(path, core::ErrorMaximaCsvHeader(withForm3));
  for (std::size_t i = 0; i < maxima.size(); ++i) {
    core::AppendErrorMaximaCsvLine(file.Text(), static_cast<std::int32_t>(i + 1), maxima[i],
                                   withForm3);
    file.Written();
  }
  file.Commit();
}

}  // namespace ui
