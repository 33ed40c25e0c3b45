/*
 * Finds the point nearest to an x and shows a marker line and a text label for it. The constructor
 * builds both hidden; Show asks textOf_ first and turns to Hide when it gets no text. Both compare
 * with what is already shown, so a pointer that stays near the same point causes no replot of the
 * marker's layer.
 */
#include "chart/ChartReadout.h"

#include <qcustomplot.h>

#include <QLabel>
#include <QToolTip>
#include <algorithm>

namespace chart {

int NearestPointIndex(const std::vector<TLineSeries::Point>& points, double x) {
  if (points.empty()) return -1;
  const auto above = std::lower_bound(
      points.begin(), points.end(), x,
      [](const TLineSeries::Point& point, double value) { return point.x < value; });
  // At either end there is a neighbour on one side only; past this check and the next, both below
  // and above can be dereferenced.
  if (above == points.begin()) return 0;
  if (above == points.end()) return static_cast<int>(points.size()) - 1;
  const auto below = above - 1;
  const auto index = static_cast<int>(below - points.begin());
  // For points at x 1 and 3, x = 2 is 1 away from both and the <= picks the lower index.
  return x - below->x <= above->x - x ? index : index + 1;
}

ChartReadout::ChartReadout(QCustomPlot& plot) : plot_(plot) {
  plot.addLayer(QStringLiteral("readout"), plot.layer(QStringLiteral("series")),
                QCustomPlot::limAbove);
  plot.layer(QStringLiteral("readout"))->setMode(QCPLayer::lmBuffered);
  // The plot owns the item, and the label made below is the plot's child, so this class deletes
  // neither.
  marker_ = new QCPItemStraightLine(&plot);
  marker_->setLayer(QStringLiteral("readout"));
  marker_->setPen(QPen(QColor(64, 64, 64), 1));
  marker_->setAntialiased(false);
  marker_->setClipToAxisRect(true);
  marker_->setSelectable(false);
  marker_->setVisible(false);

  // Passes the mouse on to the chart, so that moving over it goes on moving the readout.
  tip_ = new QLabel(&plot);
  tip_->setAttribute(Qt::WA_TransparentForMouseEvents);
  tip_->setTextFormat(Qt::PlainText);
  tip_->setFrameStyle(QFrame::Box | QFrame::Plain);
  tip_->setMargin(2);
  tip_->setFont(QToolTip::font());
  QPalette palette = QToolTip::palette();
  // A label paints its background and text from the Window and WindowText roles, so the tooltip's
  // colours are copied into those.
  palette.setColor(QPalette::Window, palette.color(QPalette::ToolTipBase));
  palette.setColor(QPalette::WindowText, palette.color(QPalette::ToolTipText));
  tip_->setPalette(palette);
  tip_->setAutoFillBackground(true);
  tip_->hide();
}

QRect ChartReadout::TipRect() const { return tip_->isHidden() ? QRect() : tip_->geometry(); }

void ChartReadout::Show(int index, double x, double axisX, const TipPlace& place) {
  const QString text = textOf_ ? textOf_(x, index) : QString();
  if (text.isEmpty()) {
    Hide();
    return;
  }
  // The marker stands in plot coordinates, so the same point needs no new position here.
  if (index != index_ || !marker_->visible()) {
    marker_->point1->setCoords(axisX, 0.0);
    marker_->point2->setCoords(axisX, 1.0);
    marker_->setVisible(true);
    marker_->layer()->replot();
  }
  index_ = index;
  if (text != text_) {
    text_ = text;
    tip_->setText(text);
    tip_->adjustSize();
  }
  // Asked for only after adjustSize, so that the place is worked out from the new text's size.
  const QRect rect = place(tip_->size());
  if (rect.topLeft() != tip_->pos()) tip_->move(rect.topLeft());
  if (tip_->isHidden()) {
    tip_->show();
    tip_->raise();
  }
}

void ChartReadout::Hide() {
  const bool shown = marker_->visible();
  index_ = -1;
  text_.clear();
  tip_->hide();
  // Repeated calls end here without a replot; shown was read before anything changed.
  if (!shown) return;
  marker_->setVisible(false);
  marker_->layer()->replot();
}

}  // namespace chart
