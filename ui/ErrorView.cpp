#include "ui/ErrorView.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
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
#include "core/ErrorSweep.h"
#include "ui/BuildFileName.h"
#include "ui/ChartTexts.h"
#include "ui/ErrorPointsFile.h"
#include "ui/ExperimentText.h"
#include "ui/LabApplication.h"
#include "ui/MaximaTable.h"
#include "ui/PointsSaveDialog.h"
#include "ui/ReadoutFormat.h"
#include "ui/ReadoutLines.h"
#include "ui/SeriesStyle.h"

namespace ui {
namespace {

constexpr QSize kSize{860, 600};

inline constexpr char kSamplesTabTitle[] = "По точкам";
inline constexpr char kSweepTabTitle[] = "По степеням";
inline constexpr char kSweepTitle[] = "Наибольшие погрешности по степеням n";
// The sweep's progress bar counts samples in these steps of the whole.
constexpr int kSweepProgressSteps = 1000;

inline constexpr char kFaultText[] = "вычисление прервано сбоем арифметики";
inline constexpr char kBuildFirstText[] =
    "Сначала постройте графики: кнопка «Построить графики» в главном окне.";
// The maxima's sizes and places: one form for every cell, with digits enough to tell the samples
// of a fine grid apart.
constexpr int kMaximaDigits = 6;

QString MaximaNumber(double value) {
  return chart::FormatScientific(value, kMaximaDigits, QLocale::c());
}

// A point of a size the logarithmic axis shows: none for an exact zero.
void AddSize(chart::TLineSeries& series, double x, const core::UnboundedDouble& size) {
  if (!size.IsZero()) series.AddXY(x, size.Log10(), QStringLiteral(" "), chart::clDefault);
}

// The build's whole experiment, as the main window names it.
QString Title(const std::optional<core::Build>& build) {
  const QString title = QString::fromUtf8(kErrorsTitle);
  if (!build) return title;
  return title + QString::fromUtf8(" — ") + BuildDescription(*build);
}

QStringList ErrorNames(bool barycentric) {
  QStringList names;
  for (const SeriesStyle& style : kErrorStyles) names << QString::fromUtf8(style.title);
  if (barycentric) names << QString::fromUtf8(kBarycentricErrorStyle.title);
  return names;
}

// A series of errors' sizes on a logarithmic axis.
chart::TLineSeries& AddErrorSeries(chart::TChart& chart, const SeriesStyle& style) {
  chart::TLineSeries& series = AddStyledSeries(chart, style);
  series.SetValuesAreExponents(true);  // the errors reach far below the doubles
  return series;
}

}  // namespace

ErrorView::ErrorView(QWidget* parent) : QWidget(parent, Qt::Window) {
  setAttribute(Qt::WA_QuitOnClose, false);
  auto* windowLayout = new QVBoxLayout(this);
  Tabs = new QTabWidget(this);
  windowLayout->addWidget(Tabs);
  auto* samplesPage = new QWidget(Tabs);
  auto* layout = new QVBoxLayout(samplesPage);
  Chart = new chart::TChart(samplesPage);
  Chart->SetTitleText(QString::fromUtf8(kErrorsTitle));
  Chart->SetLogarithmicLeftAxis(true);
  Chart->SetErrorHandler([] { LabApplication::Instance()->HandleCurrentException(); });
  Chart->SetTexts(ProgramChartTexts());
  for (int i = 0; i < 4; ++i) Series[i] = &AddErrorSeries(*Chart, kErrorStyles[i]);
  Chart->SetReadout([this](double x, int) { return SampleReadout(x); });
  Progress = new QProgressBar(samplesPage);
  Progress->setVisible(false);
  MaximaCells = new MaximaTable(ErrorNames(false), samplesPage);
  Maxima = new QLabel(samplesPage);
  Maxima->setWordWrap(true);
  Maxima->setTextInteractionFlags(Qt::TextSelectableByMouse);
  Maxima->setVisible(false);
  BuildFirst = new QLabel(QString::fromUtf8(kBuildFirstText), samplesPage);
  BuildFirst->setAlignment(Qt::AlignCenter);
  layout->addWidget(Chart, 1);
  layout->addWidget(Progress);
  layout->addWidget(BuildFirst);
  layout->addWidget(MaximaCells);
  layout->addWidget(Maxima);
  Tabs->addTab(samplesPage, QString::fromUtf8(kSamplesTabTitle));

  auto* sweepPage = new QWidget(Tabs);
  auto* sweepLayout = new QVBoxLayout(sweepPage);
  SweepChart = new chart::TChart(sweepPage);
  SweepChart->SetTitleText(QString::fromUtf8(kSweepTitle));
  SweepChart->SetLogarithmicLeftAxis(true);
  SweepChart->SetErrorHandler([] { LabApplication::Instance()->HandleCurrentException(); });
  SweepChart->SetTexts(ProgramChartTexts());
  for (int i = 0; i < 5; ++i) {
    SweepSeries[i] = &AddErrorSeries(*SweepChart, i < 4 ? kErrorStyles[i] : kFormsDifferenceStyle);
  }
  SweepProgress = new QProgressBar(sweepPage);
  SweepProgress->setRange(0, kSweepProgressSteps);
  SweepProgress->setVisible(false);
  SweepStatus = new QLabel(sweepPage);
  SweepStart = new QPushButton(QString::fromUtf8("Построить"), sweepPage);
  SweepCancel = new QPushButton(QString::fromUtf8("Отмена"), sweepPage);
  SweepCancel->setEnabled(false);
  auto* controls = new QHBoxLayout;
  controls->addWidget(SweepStart);
  controls->addWidget(SweepCancel);
  controls->addWidget(SweepProgress, 1);
  controls->addWidget(SweepStatus, 1);
  sweepLayout->addWidget(SweepChart, 1);
  sweepLayout->addLayout(controls);
  Tabs->addTab(sweepPage, QString::fromUtf8(kSweepTabTitle));
  connect(SweepStart, &QPushButton::clicked, this, &ErrorView::StartSweep);
  connect(SweepCancel, &QPushButton::clicked, this, &ErrorView::StopSweep);

  savePoints_ = new QAction(QString::fromUtf8("Сохранить точки…"), this);
  savePoints_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  savePoints_->setEnabled(false);
  connect(savePoints_, &QAction::triggered, this, &ErrorView::SavePointsAs);
  addAction(savePoints_);
  Chart->AddMenuAction(savePoints_);
  SweepChart->AddMenuAction(savePoints_);
  connect(Tabs, &QTabWidget::currentChanged, this, &ErrorView::UpdateSavePoints);
  SetUpPicture(*Chart, "lagrange-errors");
  SetUpPicture(*SweepChart, "lagrange-sweep");
  Chart->SetPictureCaption([this] { return SamplesCaption(); });
  SweepChart->SetPictureCaption([this] { return SweepCaption(); });
  setWindowTitle(Title(build_));
  ShowBuildFirst();
  resize(kSize);
}

// Ctrl+S saves the picture of the tab shown: the action of the hidden tab's chart is not active.
void ErrorView::SetUpPicture(chart::TChart& chart, const char* stem) {
  QAction* save = chart.SavePictureAction();
  save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  chart.addAction(save);
  chart.SetPictureName(
      [this, stem] { return BuildFileName(QLatin1String(stem), build_, QStringLiteral("png")); });
}

void ErrorView::UseBarycentricErrors(bool used) {
  if (used == (BarycentricSeries != nullptr)) return;
  MaximaCells->SetRowNames(ErrorNames(used));
  if (!used) {
    Chart->RemoveLastSeries();
    SweepChart->RemoveLastSeries();
    BarycentricSeries = nullptr;
    SweepBarycentricSeries = nullptr;
    return;
  }
  BarycentricSeries = &AddErrorSeries(*Chart, kBarycentricErrorStyle);
  SweepBarycentricSeries = &AddErrorSeries(*SweepChart, kBarycentricErrorStyle);
}

void ErrorView::ShowBuildFirst() {
  BuildFirst->setVisible(!build_);
  MaximaCells->setVisible(build_.has_value());
  if (!build_) SweepStatus->setText(QString::fromUtf8(kBuildFirstText));
}

QStringList ErrorView::SamplesCaption() const {
  QStringList lines{Title(build_)};
  if (!build_) return lines << QString::fromUtf8(kBuildFirstText);
  lines << MaximaCells->Lines();
  if (!Maxima->text().isEmpty()) {
    lines << Maxima->text();
  } else if (!complete_) {
    lines << QString::fromUtf8("вычисление не закончено: готово %1 из %2")
                 .arg(Progress->value())
                 .arg(build_->samples);
  }
  return lines;
}

QStringList ErrorView::SweepCaption() const {
  QStringList lines{Title(build_), SweepChart->TitleText()};
  if (!SweepStatus->text().isEmpty()) {
    lines << SweepStatus->text();
  } else if (IsSweeping()) {
    lines << QString::fromUtf8("вычисляется: готово до n = %1 из %2")
                 .arg(sweepDegree_)
                 .arg(build_->degree);
  } else if (!sweepComplete_) {
    lines << QString::fromUtf8("не построено");
  }
  return lines;
}

QString ErrorView::SampleReadout(double x) const {
  ReadoutLines lines;
  lines.Add(QStringLiteral("x = ") + Digits17(x));
  const auto found =
      std::lower_bound(samples_.begin(), samples_.end(), x,
                       [](const ErrorSample& sample, double value) { return sample.x < value; });
  for (int i = 0; i < ErrorCount(); ++i) {
    const chart::TLineSeries& series = ErrorSeries(i);
    if (!series.IsVisible()) continue;
    const core::UnboundedDouble size =
        found != samples_.end() && found->x == x ? found->errors[i].Abs() : core::UnboundedDouble{};
    lines.Add(series.Title() + QStringLiteral(" = ") + Digits17(size));
  }
  return lines.Text();
}

void ErrorView::SetSaveFileChooser(chart::SaveFileChooser chooser) {
  chooseSaveFile_ = chooser ? std::move(chooser) : &chart::ChooseSaveFileByDialog;
}

QString ErrorView::PointsFileName() const {
  const QString stem = Tabs->currentIndex() == 0 ? QStringLiteral("lagrange-errors")
                                                 : QStringLiteral("lagrange-sweep");
  return BuildFileName(stem, build_, QStringLiteral("csv"));
}

void ErrorView::SavePoints(const QString& path) const {
  if (Tabs->currentIndex() == 0) {
    if (complete_) SaveErrorSamples(path, samples_, build_->experiment.barycentric);
  } else if (sweepComplete_) {
    SaveErrorMaxima(path, sweepMaxima_, build_->experiment.barycentric);
  }
}

void ErrorView::SavePointsAs() {
  try {
    if (!savePoints_->isEnabled()) return;
    SavePointsThroughDialog(this, chooseSaveFile_, PointsFileName(),
                            [this](const QString& path) { SavePoints(path); });
  } catch (...) {
    LabApplication::Instance()->HandleCurrentException();
  }
}

void ErrorView::UpdateSavePoints() {
  savePoints_->setEnabled(Tabs->currentIndex() == 0 ? complete_ : sweepComplete_);
}

ErrorView::~ErrorView() {
  StopSweep();
  Stop();
}

void ErrorView::SetBuild(const core::Build& build) {
  StopSweep();
  ClearSweep();
  build_ = build;
  UseBarycentricErrors(build.experiment.barycentric);
  ShowBuildFirst();
  RestartSamples();
}

void ErrorView::RestartSamples() {
  Stop();
  complete_ = false;
  UpdateSavePoints();
  setWindowTitle(Title(build_));
  for (int i = 0; i < ErrorCount(); ++i) ErrorSeries(i).Clear();
  samples_.clear();
  Chart->HideReadout();
  for (Maximum& m : maxima_) m = Maximum{};
  MaximaCells->ClearValues();
  Maxima->clear();
  Maxima->setVisible(false);
  if (isVisible()) Start();
}

void ErrorView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (build_ && !complete_ && !samplesJob_.Active()) {
    // What an earlier, cancelled computation left is computed again from the start; the sweep
    // keeps what it has.
    RestartSamples();
  }
}

// A close, not a minimisation, ends the computation.
void ErrorView::hideEvent(QHideEvent* event) {
  if (!complete_ && !event->spontaneous()) Stop();
  if (!event->spontaneous()) StopSweep();
  QWidget::hideEvent(event);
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
    core::RunErrorBlocks(
        build, {0, &cancel}, [&](std::int64_t first, std::span<const core::SampleErrorLine> lines) {
          for (std::size_t i = 0; i < lines.size(); ++i) {
            const core::SampleErrorLine& line = lines[i];
            if (line.faulted) {
              // The build stops at this sample too: the samples before it are the errors.
              const std::int64_t k = first + static_cast<std::int64_t>(i);
              handOver(samples, k);
              QMetaObject::invokeMethod(
                  this, [this, generation, k] { SampleFault(generation, k); },
                  Qt::QueuedConnection);
              return false;
            }
            const core::SampleErrors& e = line.errors;
            samples.push_back(
                {line.roundedX, line.f, {e.method, e.data, e.form1, e.form2, e.form3}});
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
  try {
    for (const ErrorSample& sample : samples) {
      for (int i = 0; i < ErrorCount(); ++i) {
        const double size = std::abs(sample.errors[i].ToDouble());
        if (size > maxima_[i].value) maxima_[i] = {size, sample.x};
        AddSize(ErrorSeries(i), sample.x, sample.errors[i]);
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

void ErrorView::ClearSweep() {
  for (chart::TLineSeries* series : SweepSeries) series->Clear();
  if (SweepBarycentricSeries != nullptr) SweepBarycentricSeries->Clear();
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
  const core::UnboundedDouble values[5] = {maxima.method, maxima.data, maxima.form1, maxima.form2,
                                           core::UnboundedDouble::Of(maxima.forms)};
  for (int i = 0; i < 5; ++i) AddSize(*SweepSeries[i], n, values[i]);
  if (SweepBarycentricSeries != nullptr) AddSize(*SweepBarycentricSeries, n, maxima.form3);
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
