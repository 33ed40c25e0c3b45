// What the chart's axes show: the automatic scaling or fixed ranges, and the history of the views
// the user has moved through.
#include <QAction>
#include <cmath>
#include <optional>

#include "chart/AxisRange.h"
#include "chart/AxisTickers.h"
#include "chart/LeftAxisFit.h"
#include "chart/TChart.h"

namespace chart {

// A zoom never goes below a unit in the last place per pixel: a smaller rectangle is widened
// about its middle to that limit.
void TChart::FixRanges(const QCPRange& bottom, const QCPRange& left) {
  const auto sound = [](const QCPRange& r) {
    return std::isfinite(r.lower) && std::isfinite(r.upper) && r.lower != r.upper;
  };
  if (!sound(bottom) || !sound(left)) return;
  automatic_ = false;
  bottomFixed_ = AtLeastMinimumSpan(bottom, axisRect()->width());
  leftFixed_ = AtLeastMinimumSpan(left, LeftPixels());
  RepaintNow();
}

void TChart::FitLeftToSeries(int index) {
  if (index < 0 || index >= SeriesCount()) return;
  const std::optional<QCPRange> left = FittedLeftRange(Series(index), logarithmic_);
  if (left) FixRanges(bottomRange_, AtLeastMinimumSpan(*left, LeftPixels()));
  RecordView();
}

AxisLimits TChart::ShownLimits() const {
  return {{bottomRange_.lower, bottomRange_.upper, leftRange_.lower, leftRange_.upper}};
}

void TChart::ShowLimits(const AxisLimits& limits) {
  FixRanges(BottomRangeOf(limits), LeftRangeOf(limits, logarithmic_));
  RecordView();
}

void TChart::RestoreAutomaticScaling() {
  automatic_ = true;
  RepaintNow();
  RecordView();
}

ChartView TChart::CurrentView() const {
  if (automatic_) return ChartView();
  return {false, bottomFixed_, leftFixed_};
}

// Each command, drag, or run of wheel notches that changes the view makes one step of the
// history; a scroll is one step from its press to its release.
void TChart::RecordView(bool continuesStep) {
  if (continuesStep) {
    history_.ReplaceCurrent(CurrentView());
  } else {
    history_.Record(CurrentView());
  }
  UpdateHistoryActions();
}

// The history starts anew where the views it holds no longer mean what they meant: on a switch
// of the left axis between linear and logarithmic, and at a build's new points while the chart
// scales itself (the views kept were chosen on the curves before them). A zoom kept through
// builds keeps its history too: its ranges still show the same x and y.
void TChart::StartHistory() {
  history_.Reset(CurrentView());
  UpdateHistoryActions();
}

void TChart::OnSeriesCleared() {
  if (automatic_) StartHistory();
}

// A scroll in progress ends first, as a step of its own.
void TChart::GoBack() {
  CancelMouseMode();
  ShowView(history_.Back());
}

void TChart::GoForward() {
  CancelMouseMode();
  ShowView(history_.Forward());
}

void TChart::ShowView(ChartView view) {
  HideReadout();
  automatic_ = view.automatic;
  if (!automatic_) {
    bottomFixed_ = AtLeastMinimumSpan(view.bottom, axisRect()->width());
    leftFixed_ = AtLeastMinimumSpan(view.left, LeftPixels());
  }
  wheelAnchor_.valid = false;
  RepaintNow();
  UpdateHistoryActions();
}

void TChart::UpdateHistoryActions() {
  back_->setEnabled(history_.CanGoBack());
  forward_->setEnabled(history_.CanGoForward());
}

void TChart::SetBottomTitle(const QString& title) {
  bottomTicker_->SetTitle(title);
  ScheduleRepaint();
}

}  // namespace chart
