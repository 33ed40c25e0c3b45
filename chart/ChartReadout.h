// The readout of a chart: while the pointer rests over the plot, a tooltip with a text for the
// point nearest to it in x, and a thin vertical line at that point's x. The tooltip is a label of
// the chart's own, styled as the system's tooltips, so that it stands exactly where it is put.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

#include "chart/TLineSeries.h"

class QCPItemStraightLine;
class QCustomPlot;
class QLabel;

namespace chart {

// The index in `points`, ascending in x, of the point nearest to x (the lower one of two equally
// near), by binary search; -1 without points.
int NearestPointIndex(const std::vector<TLineSeries::Point>& points, double x);

class ChartReadout {
public:
  // The text for a point from its x and its index; an empty text shows no readout.
  using TextOf = std::function<QString(double x, int index)>;

  // Puts the marker line on a layer of its own above the series, buffered apart so that moving
  // it repaints only that layer.
  explicit ChartReadout(QCustomPlot& plot);

  void SetTextOf(TextOf textOf) { textOf_ = std::move(textOf); }
  bool HasText() const { return static_cast<bool>(textOf_); }

  // Where the tooltip of a size goes, in widget pixels.
  using TipPlace = std::function<QRect(const QSize& size)>;

  // Shows the readout of point `index` at x, whose place on the bottom axis is `axisX`, with the
  // tooltip where `place` puts it; hides it where the text is empty.
  void Show(int index, double x, double axisX, const TipPlace& place);
  void Hide();

  // The index and the text shown; -1 and empty while hidden.
  int Index() const { return index_; }
  QString Text() const { return text_; }
  const QCPItemStraightLine* Marker() const { return marker_; }
  // The tooltip's rectangle in widget pixels; empty while hidden.
  QRect TipRect() const;

private:
  QCustomPlot& plot_;
  TextOf textOf_;
  QCPItemStraightLine* marker_ = nullptr;
  QLabel* tip_ = nullptr;
  int index_ = -1;
  QString text_;
};

}  // namespace chart
