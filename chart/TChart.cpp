#include "chart/TChart.h"

#include <QMouseEvent>
#include <QRubberBand>
#include <QShowEvent>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "chart/AxisTickers.h"
#include "chart/ChartDecorations.h"
#include "chart/ChartMetrics.h"
#include "chart/SeriesPlottable.h"

namespace chart {
namespace {

// An axis needs a range of some width; a single value or a flat series is shown with room
// around it.
QCPRange Widened(double lower, double upper) {
  if (lower < upper) return {lower, upper};
  const double margin = std::max(1.0, std::abs(lower) * 0.5);
  return {lower - margin, upper + margin};
}

void StyleAxis(QCPAxis& axis, int minorTickLength) {
  axis.setTickLabelFont(metrics::LabelFont());
  axis.setTickLabelColor(Qt::black);
  axis.setTickPen(QPen(metrics::kTickColour, 1));
  axis.setSubTickPen(QPen(metrics::kTickColour, 1));
  axis.setTickLengthIn(0);
  axis.setTickLengthOut(metrics::kMajorTickLength);
  axis.setSubTickLengthIn(0);
  axis.setSubTickLengthOut(minorTickLength);
  axis.grid()->setPen(QPen(metrics::kGridColour, 1, Qt::DotLine));
  axis.grid()->setSubGridVisible(false);
  axis.grid()->setZeroLinePen(Qt::NoPen);
  axis.grid()->setAntialiased(false);
  axis.setAntialiased(false);
}

}  // namespace

TChart::TChart(QWidget* parent) : QCustomPlot(parent) {
  setAutoAddPlottableToLegend(false);
  legend->setVisible(false);
  setNotAntialiasedElements(QCP::aeAll);
  setPlottingHint(QCP::phFastPolylines);
  setInteractions(QCP::Interactions());
  setSelectionRectMode(QCP::srmNone);
  setBackground(QBrush(palette().color(QPalette::Button)));
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::ArrowCursor);

  // The series lie on top of grid, axis lines and ticks.
  addLayer(QStringLiteral("series"), layer(QStringLiteral("axes")), limAbove);

  plotLayout()->insertRow(0);
  title_ = new QCPTextElement(this, QString(), metrics::TitleFont());
  title_->setTextColor(metrics::kTitleColour);
  plotLayout()->addElement(0, 0, title_);
  plotLayout()->setRowSpacing(0);
  plotLayout()->setAutoMargins(QCP::msNone);

  axisRect()->setBackground(Qt::NoBrush);
  StyleAxis(*xAxis, metrics::kBottomMinorTickLength);
  StyleAxis(*yAxis, metrics::kLeftMinorTickLength);
  xAxis->setBasePen(QPen(Qt::black, metrics::kAxisPenWidth, Qt::SolidLine, Qt::FlatCap));
  yAxis->setBasePen(Qt::NoPen);  // drawn by LeftAxisLine, ending short of the bottom
  xAxis->setNumberFormat(QStringLiteral("f"));
  yAxis->setNumberFormat(QStringLiteral("f"));

  bottomTicker_ = QSharedPointer<BottomTicker>::create(*xAxis, metrics::LabelFont());
  leftTicker_ = QSharedPointer<LeftTicker>::create();
  xAxis->setTicker(bottomTicker_);
  yAxis->setTicker(leftTicker_);

  decorations_ = new ChartDecorations(*this);
  leftAxisLine_ = new LeftAxisLine(*this);
  rubberBand_ = new QRubberBand(QRubberBand::Rectangle, this);

  ApplyRanges();
}

TChart::~TChart() = default;

TLineSeries& TChart::AddSeries() {
  series_.push_back(std::unique_ptr<TLineSeries>(new TLineSeries(*this)));
  TLineSeries& series = *series_.back();
  auto* plottable = new SeriesPlottable(xAxis, yAxis, series);
  plottable->setLayer(QStringLiteral("series"));
  ScheduleRepaint();
  return series;
}

QString TChart::TitleText() const { return title_->text(); }

void TChart::SetTitleText(const QString& text) {
  title_->setText(text);
  ScheduleRepaint();
}

void TChart::ScheduleRepaint() {
  if (repaintPending_) return;
  repaintPending_ = true;
  QMetaObject::invokeMethod(this, &TChart::RepaintNow, Qt::QueuedConnection);
}

void TChart::RepaintNow() {
  repaintPending_ = false;
  if (repaintSuspended_) {
    repaintHeld_ = true;
    return;
  }
  ApplyRanges();
  replot(rpQueuedRefresh);
}

void TChart::SetRepaintSuspended(bool suspended) {
  repaintSuspended_ = suspended;
  if (!suspended && repaintHeld_) {
    repaintHeld_ = false;
    ScheduleRepaint();
  }
}

QCPRange TChart::BottomRange() const { return xAxis->range(); }

QRect TChart::PlotRect() const { return axisRect()->rect(); }

QRect TChart::LegendRect() const { return decorations_->LegendBox(); }

int TChart::LegendWidth() const { return decorations_->LegendSpace(); }

// The first series with points labels the bottom axis; all of them decide the automatic ranges.
void TChart::ApplyRanges() {
  const TLineSeries* labelSource = nullptr;
  bool hasPoints = false;
  double minX = 0.0, maxX = 1.0, minY = 0.0, maxY = 1.0;
  for (const auto& series : series_) {
    if (series->Count() == 0) continue;
    const TLineSeries::Bounds& b = series->PointBounds();
    if (!hasPoints) {
      labelSource = series.get();
      minX = b.minX, maxX = b.maxX, minY = b.minY, maxY = b.maxY;
      hasPoints = true;
    } else {
      minX = std::min(minX, b.minX), maxX = std::max(maxX, b.maxX);
      minY = std::min(minY, b.minY), maxY = std::max(maxY, b.maxY);
    }
  }
  bottomTicker_->SetSource(labelSource);
  plotLayout()->setMargins(
      QMargins(metrics::kInnerMargin, metrics::kInnerMargin, LegendWidth(), metrics::kInnerMargin));
  if (automatic_) {
    xAxis->setRange(Widened(minX, maxX));
    SetLeftRange(Widened(minY, maxY));
  } else {
    xAxis->setRange(bottomFixed_);
    SetLeftRange(leftFixed_);
  }
  leftTicker_->SetLogicalRange(leftRange_, hasPoints);
}

// The axis range reaches below the shown range by a 99th of it, so that the minimum stands at
// 99 % of the plot height and the maximum at the top.
void TChart::SetLeftRange(const QCPRange& range) {
  leftRange_ = range;
  const double below = range.size() * (1.0 - metrics::kLeftAxisEnd) / metrics::kLeftAxisEnd;
  yAxis->setRange(range.lower - below, range.upper);
}

void TChart::FixRanges(const QCPRange& bottom, const QCPRange& left) {
  if (!(bottom.size() > 0.0) || !(left.size() > 0.0)) return;
  automatic_ = false;
  bottomFixed_ = bottom;
  leftFixed_ = left;
  RepaintNow();
}

void TChart::RestoreAutomaticScaling() {
  automatic_ = true;
  RepaintNow();
}

// Ticks are made before the layout; the bottom labels depend on the plot width, so a layout
// that changes the width is followed by a second pass with ticks for the new width.
void TChart::updateLayout() {
  QCustomPlot::updateLayout();
  if (bottomTicker_->WidthUsed() != axisRect()->width()) QCustomPlot::updateLayout();
}

void TChart::showEvent(QShowEvent* event) {
  setBufferDevicePixelRatio(devicePixelRatioF());
  QCustomPlot::showEvent(event);
}

void TChart::CancelMouseMode() {
  drag_ = Drag::None;
  rubberBand_->hide();
}

// The mouse is handled here alone: the base class would hit-test every series on each press.
void TChart::mousePressEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  if (drag_ != Drag::None) return;
  if (event->button() == Qt::LeftButton && axisRect()->outerRect().contains(pos)) {
    drag_ = Drag::Zoom;
    dragStart_ = dragLast_ = pos;
    rubberBand_->setGeometry(QRect(pos, QSize()));
    rubberBand_->show();
  } else if (event->button() == Qt::RightButton && PlotRect().contains(pos)) {
    drag_ = Drag::Scroll;
    dragStart_ = dragLast_ = pos;
  }
  event->accept();
}

void TChart::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  if (drag_ == Drag::Zoom) {
    dragLast_ = pos;
    rubberBand_->setGeometry(QRect(dragStart_, pos).normalized());
  } else if (drag_ == Drag::Scroll && pos != dragLast_) {
    const QRect plot = PlotRect();
    const QCPRange x = xAxis->range();
    const QCPRange y = leftRange_;
    const double dx = (pos.x() - dragLast_.x()) * x.size() / plot.width();
    const double dy =
        (pos.y() - dragLast_.y()) * y.size() / (metrics::kLeftAxisEnd * plot.height());
    dragLast_ = pos;
    FixRanges(QCPRange(x.lower - dx, x.upper - dx), QCPRange(y.lower + dy, y.upper + dy));
  }
  event->accept();
}

void TChart::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  if (drag_ == Drag::Zoom && event->button() == Qt::LeftButton) {
    CancelMouseMode();
    const int dx = pos.x() - dragStart_.x();
    const int dy = pos.y() - dragStart_.y();
    if (std::abs(dx) > metrics::kZoomThreshold && std::abs(dy) > metrics::kZoomThreshold) {
      if (dx > 0 && dy > 0) {
        FixRanges(QCPRange(xAxis->pixelToCoord(dragStart_.x()), xAxis->pixelToCoord(pos.x())),
                  QCPRange(yAxis->pixelToCoord(pos.y()), yAxis->pixelToCoord(dragStart_.y())));
      } else {
        RestoreAutomaticScaling();
      }
    }
  } else if (drag_ == Drag::Scroll && event->button() == Qt::RightButton) {
    drag_ = Drag::None;
  }
  event->accept();
}

void TChart::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

void TChart::wheelEvent(QWheelEvent* event) { event->ignore(); }

}  // namespace chart
