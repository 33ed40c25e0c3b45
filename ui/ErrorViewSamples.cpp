// The errors window's first tab: the errors of the build's samples, computed in the background.
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <span>
#include <utility>
#include <vector>

#include "chart/NumberFormat.h"
#include "chart/TChart.h"
#include "core/ErrorLoop.h"
#include "ui/ErrorCurves.h"
#include "ui/ErrorView.h"
#include "ui/ErrorViewTexts.h"
#include "ui/LabApplication.h"
#include "ui/MaximaTable.h"
#include "ui/ReadoutFormat.h"
#include "ui/ReadoutLines.h"

namespace ui {
namespace {

// The maxima's sizes and places: one form for every cell, with digits enough to tell the samples
// of a fine grid apart.
constexpr int kMaximaDigits = 6;

QString MaximaNumber(double value) {
  return chart::FormatScientific(value, kMaximaDigits, QLocale::c());
}

}  // namespace

QString ErrorView::SampleReadout(double x) const {
  ReadoutLines lines;
  lines.Add(QStringLiteral("x = ") + Digits17(x));
  const auto found =
      std::lower_bound(samples_.begin(), samples_.end(), x,
                       [](const ErrorSample& sample, double value) { return sample.x < value; });
  const bool atSample = found != samples_.end() && found->x == x;
  for (std::size_t i = 0; i < curves_.size(); ++i) {
    const chart::TLineSeries& series = Chart->Series(static_cast<int>(i));
    if (!series.IsVisible()) continue;
    const core::UnboundedDouble size =
        atSample ? ValueOf(found->errors, curves_[i]).Abs() : core::UnboundedDouble{};
    lines.Add(series.Title() + QStringLiteral(" = ") + Digits17(size));
  }
  return lines.Text();
}

void ErrorView::Start() {
  Progress->setRange(0, static_cast<int>(std::min<std::int64_t>(build_->samples, INT32_MAX)));
  Progress->setValue(0);
  Progress->setVisible(true);
  samplesJob_.Start(
      [this, build = *build_](std::uint64_t generation, const std::atomic<bool>& cancel) {
        Work(build, generation, cancel);
      });
}

void ErrorView::Stop() {
  samplesJob_.Stop();
  Progress->setVisible(false);
}

// On the job's thread: touches no widget, and hands everything over by queued calls.
void ErrorView::Work(const core::Build& build, std::uint64_t generation,
                     const std::atomic<bool>& cancel) {
  const auto handOver = [&](std::vector<ErrorSample>& samples, std::int64_t done) {
    QMetaObject::invokeMethod(
        this,
        [this, generation, samples = std::move(samples), done] {
          Receive(generation, samples, done);
        },
        Qt::QueuedConnection);
    samples.clear();
  };
  try {
    std::vector<ErrorSample> samples;
    if (build.samples == 0) {
      handOver(samples, 0);
      return;
    }
    core::RunErrorBlocks(build, {0, &cancel},
                         [&](std::int64_t first, std::span<const core::SampleErrorLine> lines) {
                           for (std::size_t i = 0; i < lines.size(); ++i) {
                             const core::SampleErrorLine& line = lines[i];
                             if (line.faulted) {
                               // The build stops at this sample too: the samples before it are the
                               // errors.
                               const std::int64_t k = first + static_cast<std::int64_t>(i);
                               handOver(samples, k);
                               QMetaObject::invokeMethod(
                                   this, [this, generation, k] { SampleFault(generation, k); },
                                   Qt::QueuedConnection);
                               return false;
                             }
                             samples.push_back({line.roundedX, line.f, line.errors});
                           }
                           handOver(samples, first + static_cast<std::int64_t>(lines.size()));
                           return true;
                         });
  } catch (...) {
    QMetaObject::invokeMethod(
        this, [this, generation, error = std::current_exception()] { Fail(generation, error); },
        Qt::QueuedConnection);
  }
}

void ErrorView::Receive(std::uint64_t generation, const std::vector<ErrorSample>& samples,
                        std::int64_t done) {
  // From a computation cancelled since.
  if (!samplesJob_.IsCurrent(generation) || !build_) return;
  const int errorCount = ErrorCount();
  try {
    for (const ErrorSample& sample : samples) {
      for (std::size_t i = 0; i < curves_.size(); ++i) {
        const core::UnboundedDouble value = ValueOf(sample.errors, curves_[i]);
        // The maxima's rows are the first series', the errors the samples are split into.
        if (static_cast<int>(i) < errorCount) {
          const double size = std::abs(value.ToDouble());
          if (size > maxima_[i].value) maxima_[i] = {size, sample.x};
        }
        chart::TLineSeries& series = Chart->Series(static_cast<int>(i));
        // The whole errors take points while shown only: by default the window holds no more
        // than the parts.
        if (series.IsVisible() || !IsWholeError(curves_[i])) AddSize(series, sample.x, value);
      }
      samples_.push_back(sample);
    }
  } catch (...) {
    // The charts or the samples cannot take more: the run ends here, said once, with what it
    // has shown so far.
    samplesJob_.Stop();
    Progress->setVisible(false);
    ShowMaxima();
    LabApplication::Instance()->HandleCurrentException();
    return;
  }
  Progress->setValue(static_cast<int>(std::min<std::int64_t>(done, INT32_MAX)));
  ShowMaxima();
  if (done == build_->samples) {
    complete_ = true;
    Progress->setVisible(false);
    UpdateSavePoints();
    emit Completed();
  }
}

void ErrorView::SampleFault(std::uint64_t generation, std::int64_t k) {
  if (!samplesJob_.IsCurrent(generation)) return;
  samplesJob_.Finish();
  Progress->setVisible(false);
  Maxima->setText(QString::fromUtf8("при k = %1 ").arg(k) + QString::fromUtf8(kFaultText));
  Maxima->setVisible(true);
}

void ErrorView::Fail(std::uint64_t generation, const std::exception_ptr& error) {
  if (!samplesJob_.IsCurrent(generation)) return;
  samplesJob_.Finish();  // its last word: showing the window again computes anew
  Progress->setVisible(false);
  try {
    std::rethrow_exception(error);
  } catch (...) {
    LabApplication::Instance()->HandleCurrentException();
  }
}

void ErrorView::ShowMaxima() {
  for (int i = 0; i < ErrorCount(); ++i) {
    MaximaCells->SetRow(i, MaximaNumber(maxima_[i].value), MaximaNumber(maxima_[i].x));
  }
}

}  // namespace ui
