// The mouse on the chart: zoom and restore by left drags, scroll by right drags, the menu by a
// right click, the wheel's zoom, the legend's toggles and the readout.
#include <QApplication>
#include <QMouseEvent>
#include <QRubberBand>
#include <QWheelEvent>
#include <cmath>
#include <cstdlib>

#include "chart/AxisRange.h"
#include "chart/ChartMetrics.h"
#include "chart/TChart.h"

namespace chart {

void TChart::leaveEvent(QEvent* event) {
  HideReadout();
  QCustomPlot::leaveEvent(event);
}

// A scroll cut short keeps the ground it has covered, as a step of the history.
void TChart::CancelMouseMode() {
  const bool scrolled = drag_ == Drag::Scroll && scrolled_;
  drag_ = Drag::None;
  rubberBand_->hide();
  if (scrolled) RecordView();
}

// Qt sends WindowBlocked to a window that a modal one now blocks, and to every widget in it.
bool TChart::event(QEvent* event) {
  if (event->type() == QEvent::WindowBlocked) CancelMouseMode();
  return QCustomPlot::event(event);
}

// The mouse is handled here alone: the base class would hit-test every series on each press.
void TChart::mousePressEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  if (drag_ != Drag::None) return;
  HideReadout();
  if (ToggleLegendEntry(*event)) {
    event->accept();
    return;
  }
  if (event->button() == Qt::LeftButton && axisRect()->outerRect().contains(pos)) {
    drag_ = Drag::Zoom;
    dragStart_ = dragLast_ = pos;
    rubberBand_->setGeometry(QRect(pos, QSize()));
    rubberBand_->show();
  } else if (event->button() == Qt::RightButton && PlotRect().contains(pos)) {
    drag_ = Drag::Scroll;
    dragStart_ = dragLast_ = pos;
    scrolled_ = false;
  }
  event->accept();
}

void TChart::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  if (drag_ == Drag::Zoom) {
    dragLast_ = pos;
    rubberBand_->setGeometry(QRect(dragStart_, pos).normalized());
  } else if (drag_ == Drag::Scroll) {
    ScrollTo(pos);
  } else if (drag_ == Drag::None && event->buttons() == Qt::NoButton) {
    UpdateReadout(pos);
  }
  event->accept();
}

// A right press becomes a scroll once the pointer has moved the drag distance from it (a smaller
// move is a click's); from then on the ranges follow the pointer, starting with that move.
void TChart::ScrollTo(const QPoint& pos) {
  if (!scrolled_ && (pos - dragStart_).manhattanLength() < QApplication::startDragDistance())
    return;
  if (pos == dragLast_) return;
  const QRect plot = PlotRect();
  // From half the widths, which never overflow.
  const double dx = HalfSpan(bottomRange_) * (2.0 * (pos.x() - dragLast_.x()) / plot.width());
  const double dy = HalfSpan(leftRange_) *
                    (2.0 * (pos.y() - dragLast_.y()) / (metrics::kLeftAxisEnd * plot.height()));
  dragLast_ = pos;
  scrolled_ = true;
  FixRanges(Shifted(bottomRange_, -dx), Shifted(leftRange_, dy));
}

void TChart::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  if (drag_ == Drag::Zoom && event->button() == Qt::LeftButton) {
    CancelMouseMode();
    const int dx = pos.x() - dragStart_.x();
    const int dy = pos.y() - dragStart_.y();
    if (std::abs(dx) > metrics::kZoomThreshold && std::abs(dy) > metrics::kZoomThreshold) {
      if (dx > 0 && dy > 0) {
        FixRanges(QCPRange(PixelToBottom(dragStart_.x()), PixelToBottom(pos.x())),
                  QCPRange(PixelToLeftRange(pos.y()), PixelToLeftRange(dragStart_.y())));
        RecordView();
      } else {
        RestoreAutomaticScaling();
      }
    }
  } else if (drag_ == Drag::Scroll && event->button() == Qt::RightButton) {
    ScrollTo(pos);
    drag_ = Drag::None;
    if (scrolled_) {
      RecordView();
    } else {
      ShowMenu(pos);
    }
  }
  event->accept();
}

// The second click of a quick pair on a legend entry toggles its series back.
void TChart::mouseDoubleClickEvent(QMouseEvent* event) {
  if (drag_ == Drag::None) ToggleLegendEntry(*event);
  event->accept();
}

// The range scaled about `pivot` so that `pivot` keeps its place: each side divided by `factor`.
// Each side is worked out from halves, which never overflow.
namespace {

QCPRange ScaledAbout(const QCPRange& range, double pivot, double factor) {
  const double below = 2.0 * ((pivot / 2 - range.lower / 2) / factor);
  const double above = 2.0 * ((range.upper / 2 - pivot / 2) / factor);
  return QCPRange(pivot - below, pivot + above);
}

}  // namespace

// A notch (120 eighths of a degree) up zooms in by kWheelZoomFactor about the pointer, down
// zooms out; with Ctrl only the left axis changes. The pointer's position is taken as Qt gives it,
// between pixels, so that the values under it are those the user sees there.
void TChart::wheelEvent(QWheelEvent* event) {
  const QPointF pos = event->position();
  const int delta = event->angleDelta().y();
  if (delta == 0 || drag_ != Drag::None || !PlotRect().contains(pos.toPoint())) {
    event->ignore();
    return;
  }
  HideReadout();
  const double factor = std::pow(kWheelZoomFactor, delta / 120.0);
  const WheelAnchor& last = wheelAnchor_;
  const bool sameRun = last.valid && !automatic_ && last.at == pos && last.bottom == bottomRange_ &&
                       last.left == leftRange_;
  const double x = sameRun ? last.x : PixelToBottom(pos.x());
  const double y = sameRun ? last.y : PixelToLeftRange(pos.y());
  const bool leftOnly = event->modifiers() & Qt::ControlModifier;
  FixRanges(leftOnly ? bottomRange_ : ScaledAbout(bottomRange_, x, factor),
            ScaledAbout(leftRange_, y, factor));
  // New tick labels may move the plot's edges, and a range at its narrowest is widened about its
  // middle: the ranges follow until the values under the pointer are back there, to a small
  // fraction of a pixel, so that notch after notch the point stays put (the bottom range only
  // when it zooms too).
  constexpr double kAnchorSlack = 1.0 / 64;
  for (int pass = 0; pass < 4 && !automatic_; ++pass) {
    const bool xThere = leftOnly || std::abs(BottomToPixel(x) - pos.x()) < kAnchorSlack;
    const bool yThere = std::abs(LeftRangeToPixel(y) - pos.y()) < kAnchorSlack;
    if (xThere && yThere) break;
    const double dx = xThere ? 0.0 : x - PixelToBottom(pos.x());
    const double dy = yThere ? 0.0 : y - PixelToLeftRange(pos.y());
    FixRanges(Shifted(bottomFixed_, dx), Shifted(leftFixed_, dy));
  }
  // A run of notches at one position is one step of the history.
  RecordView(sameRun);
  // The next notch at this position zooms about the same values.
  wheelAnchor_.valid = !automatic_;
  wheelAnchor_.at = pos;
  wheelAnchor_.x = leftOnly ? PixelToBottom(pos.x()) : x;
  wheelAnchor_.y = y;
  wheelAnchor_.bottom = bottomRange_;
  wheelAnchor_.left = leftRange_;
  event->accept();
}

}  // namespace chart
