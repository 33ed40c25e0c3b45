#include "ui/ErrorView.h"

#include <QAction>
#include <QHideEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "chart/TChart.h"
#include "ui/AxisTitles.h"
#include "ui/BuildFileName.h"
#include "ui/ChartTexts.h"
#include "ui/ErrorCurves.h"
#include "ui/ErrorPointsFile.h"
#include "ui/ErrorViewTexts.h"
#include "ui/ExperimentText.h"
#include "ui/LabApplication.h"
#include "ui/LegendTips.h"
#include "ui/MaximaTable.h"
#include "ui/PointsSaveDialog.h"
#include "ui/ScreenFit.h"

namespace ui {
namespace {

constexpr QSize kSize{860, 600};
// After the first show, when the window manager has framed the window.
constexpr int kFrameKnownMs = 100;

inline constexpr char kSamplesTabTitle[] = "По точкам";
inline constexpr char kSweepTabTitle[] = "По степеням";
// The build's whole experiment, as the main window names it.
QString Title(const std::optional<core::Build>& build) {
  const QString title = QString::fromUtf8(kErrorsTitle);
  if (!build) return title;
  return title + QString::fromUtf8(" — ") + BuildDescription(*build);
}

// The rows of the maxima: the errors the samples are split into.
QStringList ErrorNames(core::FormSet forms) {
  QStringList names;
  for (const Curve curve : SampleCurves(forms)) {
    if (!IsWholeError(curve)) names << TitleOf(curve);
  }
  return names;
}

// Makes the chart's series those of `curves` in place of those of `current`, keeping the ones it
// has in their place and the legend's choices of those that come again; a new whole error starts
// hidden. `current` takes the new curves before the series are added, which say when they are
// shown.
void ReplaceCurves(chart::TChart& chart, std::vector<Curve>& current,
                   const std::vector<Curve>& curves) {
  std::size_t kept = 0;
  while (kept < current.size() && kept < curves.size() && current[kept] == curves[kept]) ++kept;
  std::map<Curve, bool> shown;
  for (std::size_t i = kept; i < current.size(); ++i) {
    shown[current[i]] = chart.Series(static_cast<int>(i)).IsVisible();
  }
  while (chart.SeriesCount() > static_cast<int>(kept)) chart.RemoveLastSeries();
  current = curves;
  for (std::size_t i = kept; i < curves.size(); ++i) {
    chart::TLineSeries& series = AddErrorSeries(chart, curves[i]);
    const auto choice = shown.find(curves[i]);
    series.SetVisible(choice != shown.end() ? choice->second : !IsWholeError(curves[i]));
  }
}

// The chart's series of the curve, null without one.
chart::TLineSeries* SeriesOf(chart::TChart& chart, const std::vector<Curve>& curves, Curve curve) {
  const auto found = std::find(curves.begin(), curves.end(), curve);
  return found == curves.end() ? nullptr : &chart.Series(static_cast<int>(found - curves.begin()));
}

}  // namespace

ErrorView::ErrorView(QWidget* parent) : QWidget(parent, Qt::Window) {
  setAttribute(Qt::WA_QuitOnClose, false);
  auto* windowLayout = new QVBoxLayout(this);
  Tabs = new QTabWidget(this);
  windowLayout->addWidget(Tabs);
  Tabs->addTab(MakeSamplesTab(), QString::fromUtf8(kSamplesTabTitle));
  Tabs->addTab(MakeSweepTab(), QString::fromUtf8(kSweepTabTitle));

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

QWidget* ErrorView::MakeSamplesTab() {
  auto* page = new QWidget(Tabs);
  auto* layout = new QVBoxLayout(page);
  Chart = new chart::TChart(page);
  SetUpChart(*Chart, kErrorsTitle, "x");
  UseSampleCurves(SampleCurves(forms_));
  ExplainLegendEntries(*Chart, [this](int index) {
    return LegendTip(curves_[static_cast<std::size_t>(index)], false);
  });
  Chart->SetReadout([this](double x, int) { return SampleReadout(x); });
  connect(Chart, &chart::TChart::SeriesVisibilityChanged, this, &ErrorView::WholeErrorShown);
  Progress = new QProgressBar(page);
  Progress->setVisible(false);
  MaximaCells = new MaximaTable(ErrorNames(forms_), page);
  Maxima = new QLabel(page);
  Maxima->setWordWrap(true);
  Maxima->setTextInteractionFlags(Qt::TextSelectableByMouse);
  Maxima->setVisible(false);
  BuildFirst = new QLabel(QString::fromUtf8(kBuildFirstText), page);
  BuildFirst->setAlignment(Qt::AlignCenter);
  layout->addWidget(Chart, 1);
  layout->addWidget(Progress);
  layout->addWidget(BuildFirst);
  layout->addWidget(MaximaCells);
  layout->addWidget(Maxima);
  return page;
}

void ErrorView::SetUpChart(chart::TChart& chart, const char* title, const char* bottomTitle) {
  chart.SetTitleText(QString::fromUtf8(title));
  chart.SetLogarithmicLeftAxis(true);
  chart.SetErrorHandler([] { LabApplication::Instance()->HandleCurrentException(); });
  chart.SetTexts(ProgramChartTexts());
  SetAxisTitles(chart, QString::fromUtf8(bottomTitle), QString::fromUtf8(kErrorAxisTitle));
}

// Ctrl+S saves the picture of the tab shown: the action of the hidden tab's chart is not active.
void ErrorView::SetUpPicture(chart::TChart& chart, const char* stem) {
  QAction* save = chart.SavePictureAction();
  save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  chart.addAction(save);
  chart.SetPictureName(
      [this, stem] { return BuildFileName(QLatin1String(stem), build_, QStringLiteral("png")); });
}

void ErrorView::UseSampleCurves(const std::vector<Curve>& curves) {
  ReplaceCurves(*Chart, curves_, curves);
  const Curve parts[] = {Curve::MethodError, Curve::DataError, Curve::Form1Error,
                         Curve::Form2Error};
  for (int i = 0; i < 4; ++i) Series[i] = SeriesOf(*Chart, curves_, parts[i]);
  BarycentricSeries = SeriesOf(*Chart, curves_, Curve::BarycentricError);
  TotalSeries[0] = SeriesOf(*Chart, curves_, Curve::Form1Total);
  TotalSeries[1] = SeriesOf(*Chart, curves_, Curve::Form2Total);
  TotalSeries[2] = SeriesOf(*Chart, curves_, Curve::BarycentricTotal);
}

void ErrorView::UseSweepCurves(const std::vector<Curve>& curves) {
  ReplaceCurves(*SweepChart, sweepCurves_, curves);
  const Curve parts[] = {Curve::MethodError, Curve::DataError, Curve::Form1Error, Curve::Form2Error,
                         Curve::FormsDifference};
  for (int i = 0; i < 5; ++i) SweepSeries[i] = SeriesOf(*SweepChart, sweepCurves_, parts[i]);
  SweepBarycentricSeries = SeriesOf(*SweepChart, sweepCurves_, Curve::BarycentricError);
}

void ErrorView::UseForms(core::FormSet forms) {
  if (forms == forms_) return;
  forms_ = forms;
  MaximaCells->SetRowNames(ErrorNames(forms));
  UseSampleCurves(SampleCurves(forms));
  UseSweepCurves(SweepCurves(forms));
}

int ErrorView::ErrorCount() const {
  return static_cast<int>(std::count_if(curves_.begin(), curves_.end(),
                                        [](Curve curve) { return !IsWholeError(curve); }));
}

void ErrorView::WholeErrorShown(int index, bool shown) {
  const auto i = static_cast<std::size_t>(index);
  if (i >= curves_.size() || !IsWholeError(curves_[i])) return;
  chart::TLineSeries& series = Chart->Series(index);
  series.Clear();
  if (!shown) return;
  try {
    for (const ErrorSample& sample : samples_) {
      AddSize(series, sample.x, ValueOf(sample.errors, curves_[i]));
    }
  } catch (...) {
    series.Clear();  // the chart can take no more: the curve stays empty, and says why
    LabApplication::Instance()->HandleCurrentException();
  }
}

bool ErrorView::ShowsWholeErrors() const {
  for (std::size_t i = 0; i < curves_.size(); ++i) {
    if (IsWholeError(curves_[i]) && Chart->Series(static_cast<int>(i)).IsVisible()) return true;
  }
  return false;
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
    if (complete_) {
      SaveErrorSamples(path, samples_, build_->experiment.forms, ShowsWholeErrors());
    }
  } else if (sweepComplete_) {
    SaveErrorMaxima(path, sweepMaxima_, build_->experiment.forms);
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
  samples_.clear();  // of the build before, which no series made anew is to take
  build_ = build;
  UseForms(build.experiment.forms);
  ShowBuildFirst();
  RestartSamples();
}

void ErrorView::RestartSamples() {
  Stop();
  complete_ = false;
  UpdateSavePoints();
  setWindowTitle(Title(build_));
  for (int i = 0; i < Chart->SeriesCount(); ++i) Chart->Series(i).Clear();
  samples_.clear();
  Chart->HideReadout();
  for (Maximum& m : maxima_) m = Maximum{};
  MaximaCells->ClearValues();
  Maxima->clear();
  Maxima->setVisible(false);
  if (isVisible()) Start();
}

void ErrorView::showEvent(QShowEvent* event) {
  if (!placed_) {
    // By the main window and within the screen; once the window manager has framed it, its own
    // frame is checked again.
    placed_ = true;
    PlaceOnScreen(*this, parentWidget() != nullptr ? parentWidget()->window() : nullptr, kSize);
    QTimer::singleShot(kFrameKnownMs, this, [this] { KeepOnScreen(*this); });
  }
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

}  // namespace ui
