/*
 * Draws one line series as a QCustomPlot plottable. draw() picks the slice of points around the
 * visible key range, then hands it to DrawColoured, which draws segment by segment, or to
 * DrawReduced, which first thins the points to pixel columns. Both cut segments to VisibleRect in
 * data values before ToPixel maps them, so ends far outside never reach the painter. DrawReduced
 * fills reduced_ before DrawPolyline reads it, and DrawPolyline gathers its pixels in line_, so
 * these two members hold working data of the current drawing.
 */
#include "chart/SeriesPlottable.h"

#include <algorithm>
#include <cmath>

#include "chart/AxisRange.h"
#include "chart/AxisScale.h"
#include "chart/ChartMetrics.h"
#include "chart/ColumnReduction.h"
#include "chart/PaintHeadroom.h"
#include "chart/TLineSeries.h"

namespace chart {
namespace {

// Lines are cut this far outside the plot (a 64th of each axis, some 7 pixels), so that the
// 3-pixel pen's ends stay out of sight; the plot's clip does the rest.
constexpr double kMarginShare = 1.0 / 64;

QPen SeriesPen(TColor colour) {
  return QPen(ToQColor(colour), metrics::kSeriesPenWidth, Qt::SolidLine, Qt::RoundCap,
              Qt::RoundJoin);
}

}  // namespace

SeriesPlottable::SeriesPlottable(QCPAxis* keyAxis, QCPAxis* valueAxis, const AxisScale& keyScale,
                                 const AxisScale& valueScale, const bool& logarithmic,
                                 const TLineSeries& series)
    : QCPAbstractPlottable(keyAxis, valueAxis),
      keyScale_(keyScale),
      valueScale_(valueScale),
      logarithmic_(logarithmic),
      series_(series) {
  setAntialiased(false);
  setSelectable(QCP::stNone);
  HoldPaintHeadroom();
}

// A negative distance tells QCustomPlot that the click did not hit the plottable.
double SeriesPlottable::selectTest(const QPointF&, bool, QVariant*) const { return -1.0; }

// An empty series sets foundRange to false, and the returned range then carries no meaning.
QCPRange SeriesPlottable::getKeyRange(bool& foundRange, QCP::SignDomain) const {
  foundRange = series_.Count() > 0;
  return foundRange ? QCPRange(series_.PointBounds().minX, series_.PointBounds().maxX) : QCPRange();
}

QCPRange SeriesPlottable::getValueRange(bool& foundRange, QCP::SignDomain, const QCPRange&) const {
  foundRange = series_.Count() > 0;
  return foundRange ? QCPRange(series_.PointBounds().minY, series_.PointBounds().maxY) : QCPRange();
}

DataRect SeriesPlottable::VisibleRect() const {
  const QCPRange x = keyScale_.FromAxis(keyAxis()->range());
  const QCPRange y = valueScale_.FromAxis(valueAxis()->range());
  // Twice the half span is the whole span, so a range from 0 to 640 is widened by 10 on each side.
  const double mx = HalfSpan(x) * (2 * kMarginShare);
  const double my = HalfSpan(y) * (2 * kMarginShare);
  return {x.lower - mx, x.upper + mx, y.lower - my, y.upper + my};
}

QPointF SeriesPlottable::ToPixel(const DataPoint& p) const {
  return {keyAxis()->coordToPixel(keyScale_.ToAxis(p.x)),
          valueAxis()->coordToPixel(valueScale_.ToAxis(p.y))};
}

void SeriesPlottable::draw(QCPPainter* painter) {
  const auto& points = series_.Points();
  if (!series_.IsVisible()) return;
  if (points.size() < 2 || keyAxis() == nullptr || valueAxis() == nullptr) return;
  const QCPRange range = keyScale_.FromAxis(keyAxis()->range());
  const auto byX = [](const TLineSeries::Point& p, double x) { return p.x < x; };
  // One point beyond each end of the visible range, so that the lines run out of the plot.
  auto begin = std::lower_bound(points.begin(), points.end(), range.lower, byX);
  // With points at x = 0 to 9 and a range of 3.5 to 5.5, the searches give indices 4 and 6,
  // widened below to the half-open slice [3, 7). A range between two neighbouring points still
  // gets both, and so the segment crossing it.
  auto end = std::lower_bound(begin, points.end(), range.upper, byX);
  if (begin != points.begin()) --begin;
  if (end != points.end()) ++end;
  const std::size_t first = static_cast<std::size_t>(begin - points.begin());
  const std::size_t last = static_cast<std::size_t>(end - points.begin());
  // A range wholly beside the data leaves at most one point, which makes no segment.
  if (last - first < 2) return;

  painter->setRenderHint(QPainter::Antialiasing, false);
  const PaintRoom room;
  // DrawColoured takes the y values as they are, so a logarithmic axis goes through DrawReduced,
  // in the series' single colour.
  if (series_.HasPointColours() && !logarithmic_) {
    DrawColoured(painter, first, last);
  } else {
    DrawReduced(painter, first, last);
  }
}

void SeriesPlottable::DrawReduced(QCPPainter* painter, std::size_t first, std::size_t last) {
  QCPAxis* x = keyAxis();
  const QCPRange range = x->range();
  // This range stays in axis coordinates, unlike the one in draw(): 500 pixels over an axis range
  // of 10 give 50 pixels per unit.
  const PixelColumns columns{static_cast<double>(x->axisRect()->left()), range.lower,
                             x->axisRect()->width() / range.size(), keyScale_};
  ReduceToColumns(series_.Points(), series_.Summary(), first, last, columns, logarithmic_,
                  reduced_);
  painter->setPen(SeriesPen(series_.SeriesColor()));
  const auto& vertices = reduced_.vertices;
  for (std::size_t run = 0; run < reduced_.runStarts.size(); ++run) {
    // A run ends where the next starts, the last one at the end of the vertices: starts 0 and 5
    // with 9 vertices give [0, 5) and [5, 9).
    const std::size_t end =
        run + 1 < reduced_.runStarts.size() ? reduced_.runStarts[run + 1] : vertices.size();
    DrawPolyline(painter, reduced_.runStarts[run], end);
  }
}

// The visible parts of vertices [first, last), as polylines broken where a segment leaves the
// plot and another enters.
void SeriesPlottable::DrawPolyline(QCPPainter* painter, std::size_t first, std::size_t last) {
  const auto& vertices = reduced_.vertices;
  const DataRect rect = VisibleRect();
  line_.clear();
  DataPoint runEnd{};
  const auto drawRun = [&] {
    if (line_.size() >= 2) painter->drawPolyline(line_.constData(), static_cast<int>(line_.size()));
    line_.clear();
  };
  for (std::size_t i = first + 1; i < last; ++i) {
    DataPoint a = vertices[i - 1], b = vertices[i];
    if (!ClipSegment(a, b, rect)) continue;
    // Exact comparison works because ClipSegment leaves an end inside the rectangle unchanged, so
    // neighbouring segments meet in identical values. After a cut at the edge the next start
    // differs, and a new polyline begins. The test for empty comes first because runEnd means
    // nothing until a segment has been added.
    if (line_.isEmpty() || a.x != runEnd.x || a.y != runEnd.y) {
      drawRun();
      line_.push_back(ToPixel(a));
    }
    line_.push_back(ToPixel(b));
    runEnd = b;
  }
  drawRun();
}

// Rare: points with colours of their own. Each segment takes the colour of the point it ends at;
// every visible point is drawn.
void SeriesPlottable::DrawColoured(QCPPainter* painter, std::size_t first, std::size_t last) {
  const auto& points = series_.Points();
  const DataRect rect = VisibleRect();
  // The point at `first` only starts a segment, so its own colour is not used here.
  for (std::size_t i = first + 1; i < last; ++i) {
    DataPoint a{points[i - 1].x, points[i - 1].y}, b{points[i].x, points[i].y};
    if (!ClipSegment(a, b, rect)) continue;
    painter->setPen(SeriesPen(series_.ValueColor(static_cast<int>(i))));
    painter->drawLine(ToPixel(a), ToPixel(b));
  }
}

void SeriesPlottable::drawLegendIcon(QCPPainter*, const QRectF&) const {
  // The chart draws its own legend.
}

}  // namespace chart
