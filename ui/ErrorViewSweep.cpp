// The errors window's second tab: the sweep over the degrees, on request.
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <atomic>
#include <exception>

#include "chart/TChart.h"
#include "core/ErrorSweep.h"
#include "ui/ErrorCurves.h"
#include "ui/ErrorView.h"
#include "ui/ErrorViewTexts.h"
#include "ui/LabApplication.h"
#include "ui/LegendTips.h"
#include "ui/ReadoutFormat.h"
#include "ui/ReadoutLines.h"

namespace ui {
namespace {

inline constexpr char kSweepTitle[] = "Наибольшие погрешности по степеням n";
// The sweep's progress bar counts samples in these steps of the whole.
constexpr int kSweepProgressSteps = 1000;

}  // namespace

QWidget* ErrorView::MakeSweepTab() {
  auto* page = new QWidget(Tabs);
  auto* layout = new QVBoxLayout(page);
  SweepChart = new chart::TChart(page);
  SetUpChart(*SweepChart, kSweepTitle, "n");
  UseSweepCurves(SweepCurves(forms_));
  ExplainLegendEntries(*SweepChart, [this](int index) {
    return LegendTip(sweepCurves_[static_cast<std::size_t>(index)], true);
  });
  SweepChart->SetReadout([this](double n, int) { return SweepReadout(n); });
  SweepProgress = new QProgressBar(page);
  SweepProgress->setRange(0, kSweepProgressSteps);
  SweepProgress->setVisible(false);
  SweepStatus = new QLabel(page);
  SweepStart = new QPushButton(QString::fromUtf8("Построить"), page);
  SweepCancel = new QPushButton(QString::fromUtf8("Отмена"), page);
  SweepCancel->setEnabled(false);
  auto* controls = new QHBoxLayout;
  controls->addWidget(SweepStart);
  controls->addWidget(SweepCancel);
  controls->addWidget(SweepProgress, 1);
  controls->addWidget(SweepStatus, 1);
  layout->addWidget(SweepChart, 1);
  layout->addLayout(controls);
  connect(SweepStart, &QPushButton::clicked, this, &ErrorView::StartSweep);
  connect(SweepCancel, &QPushButton::clicked, this, &ErrorView::StopSweep);
  return page;
}

QString ErrorView::SweepReadout(double n) const {
  ReadoutLines lines;
  lines.Add(QStringLiteral("n = ") + Digits17(n));
  // The degrees received are 1, 2, ... in order.
  const bool received = n >= 1 && n <= static_cast<double>(sweepMaxima_.size());
  for (std::size_t i = 0; i < sweepCurves_.size(); ++i) {
    const chart::TLineSeries& series = SweepChart->Series(static_cast<int>(i));
    if (!series.IsVisible()) continue;
    const core::UnboundedDouble size =
        received ? ValueOf(sweepMaxima_[static_cast<std::size_t>(n) - 1], sweepCurves_[i]).Abs()
                 : core::UnboundedDouble{};
    lines.Add(series.Title() + QStringLiteral(" = ") + Digits17(size));
  }
  return lines.Text();
}

void ErrorView::ClearSweep() {
  for (int i = 0; i < SweepChart->SeriesCount(); ++i) SweepChart->Series(i).Clear();
  SweepChart->HideReadout();
  sweepMaxima_.clear();
  sweepComplete_ = false;
  UpdateSavePoints();
  sweepDegree_ = 0;
  SweepStatus->clear();
}

void ErrorView::StartSweep() {
  StopSweep();
  ClearSweep();
  if (!build_ || build_->samples == 0) return;
  sweepTotal_ = core::SweepSamples(*build_);
  SweepProgress->setValue(0);
  SweepProgress->setVisible(true);
  SweepStart->setEnabled(false);
  SweepCancel->setEnabled(true);
  sweepJob_.Start(
      [this, build = *build_](std::uint64_t generation, const std::atomic<bool>& cancel) {
        SweepWork(build, generation, cancel);
      });
}

// What the curves show is then cut short, and the status says where.
void ErrorView::StopSweep() {
  const bool cut = IsSweeping();
  sweepJob_.Stop();
  EndSweep();
  if (cut) {
    SweepStatus->setText(QString::fromUtf8("прервано при n = %1 из %2")
                             .arg(sweepDegree_)
                             .arg(build_ ? build_->degree : 0));
  }
}

void ErrorView::EndSweep() {
  SweepProgress->setVisible(false);
  SweepStart->setEnabled(true);
  SweepCancel->setEnabled(false);
}

// On the job's thread: touches no widget, and hands everything over by queued calls.
void ErrorView::SweepWork(const core::Build& build, std::uint64_t generation,
                          const std::atomic<bool>& cancel) {
  try {
    std::int64_t done = 0;
    const auto onSamples = [&](std::int64_t count) {
      done += count;
      QMetaObject::invokeMethod(
          this, [this, generation, done] { SweepProgressed(generation, done); },
          Qt::QueuedConnection);
    };
    const auto onDegree = [&](std::int32_t n, const core::ErrorMaxima& maxima) {
      if (maxima.fault) {
        QMetaObject::invokeMethod(
            this, [this, generation, n] { SweepFault(generation, n); }, Qt::QueuedConnection);
        return;
      }
      QMetaObject::invokeMethod(
          this, [this, generation, n, maxima, done] { ReceiveSweep(generation, n, maxima, done); },
          Qt::QueuedConnection);
    };
    core::SweepErrorMaxima(build, {0, &cancel}, onDegree, onSamples);
  } catch (...) {
    QMetaObject::invokeMethod(
        this,
        [this, generation, error = std::current_exception()] { SweepFail(generation, error); },
        Qt::QueuedConnection);
  }
}

void ErrorView::SweepProgressed(std::uint64_t generation, std::int64_t done) {
  if (!sweepJob_.IsCurrent(generation) || sweepTotal_ == 0) return;
  SweepProgress->setValue(static_cast<int>(done * kSweepProgressSteps / sweepTotal_));
}

void ErrorView::ReceiveSweep(std::uint64_t generation, std::int32_t n,
                             const core::ErrorMaxima& maxima, std::int64_t done) {
  if (!sweepJob_.IsCurrent(generation) || !build_) return;  // from a sweep stopped since
  for (std::size_t i = 0; i < sweepCurves_.size(); ++i) {
    AddSize(SweepChart->Series(static_cast<int>(i)), n, ValueOf(maxima, sweepCurves_[i]));
  }
  sweepMaxima_.push_back(maxima);
  sweepDegree_ = n;
  SweepProgressed(generation, done);
  if (n == build_->degree) {
    sweepComplete_ = true;
    UpdateSavePoints();
    sweepJob_.Finish();
    EndSweep();
    emit SweepCompleted();
  }
}

void ErrorView::SweepFault(std::uint64_t generation, std::int32_t n) {
  if (!sweepJob_.IsCurrent(generation)) return;
  sweepJob_.Finish();
  EndSweep();
  SweepStatus->setText(QString::fromUtf8("при n = %1 ").arg(n) + QString::fromUtf8(kFaultText));
}

void ErrorView::SweepFail(std::uint64_t generation, const std::exception_ptr& error) {
  if (!sweepJob_.IsCurrent(generation)) return;
  sweepJob_.Finish();
  EndSweep();
  try {
    std::rethrow_exception(error);
  } catch (...) {
    LabApplication::Instance()->HandleCurrentException();
  }
}

}  // namespace ui
