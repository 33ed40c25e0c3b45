// The tab's page: its chart and curves, its widgets and layout, its readout, caption and files.
// How it runs is in ErrorTabRun.cpp.
#include "ui/ErrorTab.h"

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <utility>

#include "chart/TChart.h"
#include "ui/AxisTitles.h"
#include "ui/BuildFileName.h"
#include "ui/ChartTexts.h"
#include "ui/ErrorCurves.h"
#include "ui/ErrorViewTexts.h"
#include "ui/LabApplication.h"
#include "ui/LegendTips.h"
#include "ui/MaximaTable.h"
#include "ui/ReadoutFormat.h"
#include "ui/ReadoutLines.h"

namespace ui {
namespace {

// The rows of the maxima: the errors the samples are split into.
QStringList ErrorNames(const std::vector<Curve>& curves) {
  QStringList names;
  for (const Curve curve : curves) {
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

}  // namespace

ErrorTab::ErrorTab(std::unique_ptr<ErrorTabSource> source, QWidget* parent)
    : QWidget(parent), source_(std::move(source)), look_(source_->Look()) {
  MakeChart();
  progress_ = new QProgressBar(this);
  progress_->setVisible(false);
  if (ComputedWhileShown()) {
    LayOutWhileShown();
  } else {
    LayOutOnRequest();
  }
  ShowBuildFirst();
}

ErrorTab::~ErrorTab() { job_.Stop(); }

bool ErrorTab::ComputedWhileShown() const { return look_.start != ErrorTabLook::Start::kOnRequest; }

bool ErrorTab::Seen() const {
  return look_.start == ErrorTabLook::Start::kWhileTabShown ? isVisible() : window()->isVisible();
}

void ErrorTab::MakeChart() {
  chart_ = new chart::TChart(this);
  chart_->SetTitleText(QCoreApplication::translate("ErrorsWindow", look_.chartTitle));
  chart_->SetLogarithmicLeftAxis(true);
  chart_->SetErrorHandler([] { LabApplication::Instance()->HandleCurrentException(); });
  chart_->SetTexts(ProgramChartTexts());
  SetAxisTitles(*chart_, QString::fromUtf8(look_.abscissa),
                QCoreApplication::translate("ErrorsWindow", look_.ordinate));
  UseCurves(source_->Curves(forms_));
  ExplainLegendEntries(*chart_, [this](int index) {
    return LegendTip(curves_[static_cast<std::size_t>(index)], look_.inSweep);
  });
  chart_->SetReadout([this](double at, int) { return Readout(at); });
  connect(chart_, &chart::TChart::SeriesVisibilityChanged, this, &ErrorTab::WholeErrorShown);
  // Ctrl+S saves the picture of the tab shown: the action of a hidden tab's chart is not active.
  QAction* save = chart_->SavePictureAction();
  save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  chart_->addAction(save);
  chart_->SetPictureName([this] {
    return BuildFileName(QLatin1String(look_.fileStem), build_, QStringLiteral("png"));
  });
  chart_->SetPictureCaption([this] { return Caption(); });
}

// The chart, the progress under it, the maxima (or, before any build, that a build comes first)
// and where a fault ended the run.
void ErrorTab::LayOutWhileShown() {
  QWidget* maxima = nullptr;
  if (look_.maximumLine != nullptr) {
    maximumLine_ = new QLabel(this);
    maximumLine_->setObjectName(QStringLiteral("maximumLine"));
    maximumLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    maxima = maximumLine_;
  } else {
    maximaCells_ = new MaximaTable(ErrorNames(curves_), this);
    maxima = maximaCells_;
  }
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("status"));
  status_->setWordWrap(true);
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  status_->setVisible(false);
  buildFirst_ = new QLabel(QCoreApplication::translate("ErrorsWindow", kBuildFirstText), this);
  buildFirst_->setObjectName(QStringLiteral("buildFirst"));
  buildFirst_->setAlignment(Qt::AlignCenter);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(chart_, 1);
  layout->addWidget(progress_);
  layout->addWidget(buildFirst_);
  layout->addWidget(maxima);
  layout->addWidget(status_);
}

// The chart, and under it the buttons, the progress and the status in a row.
void ErrorTab::LayOutOnRequest() {
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("status"));
  start_ = new QPushButton(QCoreApplication::translate("ErrorsWindow", "Построить"), this);
  start_->setObjectName(QStringLiteral("start"));
  cancel_ = new QPushButton(QCoreApplication::translate("ErrorsWindow", "Отмена"), this);
  cancel_->setObjectName(QStringLiteral("cancel"));
  cancel_->setEnabled(false);
  auto* controls = new QHBoxLayout;
  controls->addWidget(start_);
  controls->addWidget(cancel_);
  controls->addWidget(progress_, 1);
  controls->addWidget(status_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(chart_, 1);
  layout->addLayout(controls);
  connect(start_, &QPushButton::clicked, this, &ErrorTab::Start);
  connect(cancel_, &QPushButton::clicked, this, &ErrorTab::Stop);
}

void ErrorTab::ShowBuildFirst() {
  if (ComputedWhileShown()) {
    buildFirst_->setVisible(!build_);
    if (maximaCells_ != nullptr) maximaCells_->setVisible(build_.has_value());
    if (maximumLine_ != nullptr) maximumLine_->setVisible(build_.has_value());
  } else if (!build_) {
    SetStatus(QCoreApplication::translate("ErrorsWindow", kBuildFirstText));
  }
}

void ErrorTab::UseCurves(const std::vector<Curve>& curves) {
  ReplaceCurves(*chart_, curves_, curves);
  if (maximaCells_ != nullptr) maximaCells_->SetRowNames(ErrorNames(curves_));
}

chart::TLineSeries* ErrorTab::Series(Curve curve) const {
  const auto found = std::find(curves_.begin(), curves_.end(), curve);
  return found == curves_.end() ? nullptr
                                : &chart_->Series(static_cast<int>(found - curves_.begin()));
}

int ErrorTab::ErrorCount() const {
  return static_cast<int>(std::count_if(curves_.begin(), curves_.end(),
                                        [](Curve curve) { return !IsWholeError(curve); }));
}

// A whole error's series shown gets the points of the rows so far; hidden, it lets them go.
void ErrorTab::WholeErrorShown(int index, bool shown) {
  const auto i = static_cast<std::size_t>(index);
  if (i >= curves_.size() || !IsWholeError(curves_[i])) return;
  chart::TLineSeries& series = chart_->Series(index);
  series.Clear();
  if (!shown) return;
  try {
    for (std::size_t row = 0; row < source_->Rows(); ++row) {
      AddSize(series, source_->Abscissa(row), source_->Value(row, curves_[i]));
    }
  } catch (...) {
    series.Clear();  // the chart can take no more: the curve stays empty, and says why
    LabApplication::Instance()->HandleCurrentException();
  }
}

// Whether a whole error is shown, and so saved with the points.
bool ErrorTab::ShowsWholeErrors() const {
  for (std::size_t i = 0; i < curves_.size(); ++i) {
    if (IsWholeError(curves_[i]) && chart_->Series(static_cast<int>(i)).IsVisible()) return true;
  }
  return false;
}

// At the abscissa of a point of the first series shown: the abscissa and the errors' sizes in
// the row there, in the text lagrange-sample writes them (core/UnboundedDouble.h): 17 significant
// digits, whatever the exponent, 0 for an exact zero; a series hidden in the chart is left out.
QString ErrorTab::Readout(double at) const {
  ReadoutLines lines;
  lines.Add(QString::fromUtf8(look_.abscissa) + QStringLiteral(" = ") + Digits17(at));
  // The rows' abscissae ascend: the first not below `at`.
  std::size_t low = 0;
  std::size_t high = source_->Rows();
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (source_->Abscissa(middle) < at) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  const bool atRow = low < source_->Rows() && source_->Abscissa(low) == at;
  for (std::size_t i = 0; i < curves_.size(); ++i) {
    const chart::TLineSeries& series = chart_->Series(static_cast<int>(i));
    if (!series.IsVisible()) continue;
    const core::UnboundedDouble size =
        atRow ? source_->Value(low, curves_[i]).Abs() : core::UnboundedDouble{};
    lines.Add(series.Title() + QStringLiteral(" = ") + Digits17(size));
  }
  return lines.Text();
}

QString ErrorTab::Status() const { return status_->text(); }

void ErrorTab::SetStatus(const QString& text) {
  status_->setText(text);
  if (ComputedWhileShown()) status_->setVisible(!text.isEmpty());
}

QStringList ErrorTab::Caption() const {
  QStringList lines{ErrorsWindowTitle(build_)};
  if (ComputedWhileShown()) {
    if (!build_) return lines << QCoreApplication::translate("ErrorsWindow", kBuildFirstText);
    if (maximaCells_ != nullptr) lines << maximaCells_->Lines();
    if (maximumLine_ != nullptr) lines << maximumLine_->text();
  } else {
    lines << chart_->TitleText();
  }
  if (!status_->text().isEmpty()) {
    lines << status_->text();
  } else if (ComputedWhileShown()) {
    if (!complete_) {
      lines << QCoreApplication::translate("ErrorsWindow",
                                           "вычисление не закончено: готово %1 из %2")
                   .arg(progress_->value())
                   .arg(source_->CompleteRows(*build_));
    }
  } else if (IsComputing()) {
    lines << QCoreApplication::translate("ErrorsWindow", "вычисляется: готово до %1 = %2 из %3")
                 .arg(QString::fromUtf8(look_.index))
                 .arg(source_->Rows())
                 .arg(source_->CompleteRows(*build_));
  } else if (!complete_) {
    lines << QCoreApplication::translate("ErrorsWindow", "не построено");
  }
  return lines;
}

QString ErrorTab::PointsFileName() const {
  return BuildFileName(QLatin1String(look_.fileStem), build_, QStringLiteral("csv"));
}

void ErrorTab::SavePoints(const QString& path) const {
  if (complete_) source_->Save(path, build_->experiment.forms, ShowsWholeErrors());
}

}  // namespace ui
