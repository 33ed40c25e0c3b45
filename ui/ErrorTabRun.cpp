// How a tab runs: its build, its background job, and what the job hands over, taken only from the
// current run.
#include <QCoreApplication>
#include <QLabel>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "chart/NumberFormat.h"
#include "chart/TChart.h"
#include "ui/ErrorCurves.h"
#include "ui/ErrorTab.h"
#include "ui/ErrorViewTexts.h"
#include "ui/LabApplication.h"
#include "ui/MaximaTable.h"

namespace ui {
namespace {

// The maxima's sizes and places: one form for every cell, with digits enough to tell the samples
// of a fine grid apart.
constexpr int kMaximaDigits = 6;

QString MaximaNumber(double value) {
  return chart::FormatScientific(value, kMaximaDigits, QLocale::c());
}

int ProgressValue(std::int64_t progress) {
  return static_cast<int>(std::min<std::int64_t>(progress, INT32_MAX));
}

}  // namespace

// On the job's thread: queues every call to the tab, with the run's generation.
class ErrorTab::Feed : public ErrorTabFeed {
public:
  Feed(ErrorTab& tab, std::uint64_t generation) : tab_(&tab), generation_(generation) {}

  void Rows(std::function<void()> append, std::int64_t progress) const override {
    QMetaObject::invokeMethod(
        tab_,
        [tab = tab_, generation = generation_, append = std::move(append), progress] {
          tab->Receive(generation, append, progress);
        },
        Qt::QueuedConnection);
  }
  void Progress(std::int64_t progress) const override {
    QMetaObject::invokeMethod(
        tab_,
        [tab = tab_, generation = generation_, progress] { tab->Progressed(generation, progress); },
        Qt::QueuedConnection);
  }
  void Fault(std::int64_t at) const override {
    QMetaObject::invokeMethod(
        tab_, [tab = tab_, generation = generation_, at] { tab->Fault(generation, at); },
        Qt::QueuedConnection);
  }

private:
  ErrorTab* tab_;
  std::uint64_t generation_;
};

void ErrorTab::SetBuild(const core::Build& build) {
  Stop();
  source_->Truncate(0);  // the rows of the build before, which no series made anew is to take
  build_ = build;
  if (build.experiment.forms != forms_) {
    forms_ = build.experiment.forms;
    UseCurves(source_->Curves(forms_));
  }
  Clear();
  ShowBuildFirst();
  if (ComputedWhileShown() && Seen()) Run();
}

void ErrorTab::WindowShown() {
  if (ComputedWhileShown() && Seen() && build_ && !complete_ && !job_.Active()) {
    Stop();
    Clear();
    Run();
  }
}

void ErrorTab::Start() {
  Stop();
  Clear();
  if (!build_ || build_->samples == 0) return;
  Run();
}

// A run on request cut short says so, and where.
void ErrorTab::Stop() {
  const bool cut = IsComputing();
  job_.Stop();
  EndRun();
  if (cut && !ComputedWhileShown()) {
    SetStatus(QCoreApplication::translate("ErrorsWindow", "прервано при %1 = %2 из %3")
                  .arg(QString::fromUtf8(look_.index))
                  .arg(source_->Rows())
                  .arg(build_ ? source_->CompleteRows(*build_) : 0));
  }
}

void ErrorTab::Clear() {
  complete_ = false;
  emit CompleteChanged(false);
  for (int i = 0; i < chart_->SeriesCount(); ++i) chart_->Series(i).Clear();
  chart_->HideReadout();
  source_->Truncate(0);
  maxima_.assign(static_cast<std::size_t>(ErrorCount()), Maximum{});
  if (maximaCells_ != nullptr) maximaCells_->ClearValues();
  if (maximumLine_ != nullptr) maximumLine_->clear();
  SetStatus(QString());
}

void ErrorTab::Run() {
  progress_->setRange(0, source_->ProgressSteps(*build_));
  progress_->setValue(0);
  progress_->setVisible(true);
  if (start_ != nullptr) {
    start_->setEnabled(false);
    cancel_->setEnabled(true);
  }
  job_.Start([this, build = *build_](std::uint64_t generation, const std::atomic<bool>& cancel) {
    Work(build, generation, cancel);
  });
}

void ErrorTab::EndRun() {
  progress_->setVisible(false);
  if (start_ != nullptr) {
    start_->setEnabled(true);
    cancel_->setEnabled(false);
  }
}

// On the job's thread: touches no widget, and hands everything over by queued calls.
void ErrorTab::Work(const core::Build& build, std::uint64_t generation,
                    const std::atomic<bool>& cancel) {
  try {
    source_->Compute(build, Feed(*this, generation), cancel);
  } catch (...) {
    QMetaObject::invokeMethod(
        this, [this, generation, error = std::current_exception()] { Fail(generation, error); },
        Qt::QueuedConnection);
  }
}

void ErrorTab::Receive(std::uint64_t generation, const std::function<void()>& append,
                       std::int64_t progress) {
  // From a run stopped since.
  if (!job_.IsCurrent(generation) || !build_) return;
  std::size_t plotted = source_->Rows();
  try {
    append();
    for (; plotted < source_->Rows(); ++plotted) Plot(plotted);
  } catch (...) {
    // The chart or the rows cannot take more: the run ends here, said once, with what it has
    // shown so far.
    source_->Truncate(plotted);
    job_.Stop();
    EndRun();
    ShowMaxima();
    LabApplication::Instance()->HandleCurrentException();
    return;
  }
  progress_->setValue(ProgressValue(progress));
  ShowMaxima();
  if (source_->Rows() == source_->CompleteRows(*build_)) {
    complete_ = true;
    job_.Finish();
    EndRun();
    emit CompleteChanged(true);
  }
}

void ErrorTab::Plot(std::size_t row) {
  const double at = source_->Abscissa(row);
  const int errorCount = ComputedWhileShown() ? ErrorCount() : 0;
  for (std::size_t i = 0; i < curves_.size(); ++i) {
    const core::UnboundedDouble value = source_->Value(row, curves_[i]);
    // The maxima's rows are the first series', the errors the samples are split into.
    if (static_cast<int>(i) < errorCount) {
      const double size = std::abs(value.ToDouble());
      if (size > maxima_[i].value) maxima_[i] = {size, at};
    }
    chart::TLineSeries& series = chart_->Series(static_cast<int>(i));
    // The whole errors take points while shown only: by default the window holds no more than
    // the parts.
    if (series.IsVisible() || !IsWholeError(curves_[i])) AddSize(series, at, value);
  }
}

void ErrorTab::Progressed(std::uint64_t generation, std::int64_t progress) {
  if (job_.IsCurrent(generation)) progress_->setValue(ProgressValue(progress));
}

void ErrorTab::Fault(std::uint64_t generation, std::int64_t at) {
  if (!job_.IsCurrent(generation)) return;
  job_.Finish();
  EndRun();
  SetStatus(QCoreApplication::translate("ErrorsWindow", "при %1 = %2 ")
                .arg(QString::fromUtf8(look_.index))
                .arg(at) +
            QCoreApplication::translate("ErrorsWindow", kFaultText));
}

void ErrorTab::Fail(std::uint64_t generation, const std::exception_ptr& error) {
  if (!job_.IsCurrent(generation)) return;
  job_.Finish();  // its last word: computing again starts anew
  EndRun();
  try {
    std::rethrow_exception(error);
  } catch (...) {
    LabApplication::Instance()->HandleCurrentException();
  }
}

void ErrorTab::ShowMaxima() {
  if (maximumLine_ != nullptr && !maxima_.empty() && source_->Rows() > 0) {
    maximumLine_->setText(
        QCoreApplication::translate("ErrorsWindow", look_.maximumLine)
            .arg(MaximaNumber(maxima_.front().value), MaximaNumber(maxima_.front().x)));
  }
  if (maximaCells_ == nullptr) return;
  for (int i = 0; i < ErrorCount(); ++i) {
    const Maximum& m = maxima_[static_cast<std::size_t>(i)];
    maximaCells_->SetRow(i, MaximaNumber(m.value), MaximaNumber(m.x));
  }
}

}  // namespace ui
