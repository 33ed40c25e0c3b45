#include "chart/SeriesPlottable.h"

#include <algorithm>
#include <cmath>

#include "chart/ChartMetrics.h"
#include "chart/TLineSeries.h"

namespace chart {
namespace {

// Far-off points are pulled in to this many pixels beyond the plot, where the raster engine's
// fixed-point coordinates are still safe; the part of a line inside the plot hardly moves.
constexpr double kPixelLimit = 1.0e6;

double Clamp(double pixel) { return std::clamp(pixel, -kPixelLimit, kPixelLimit); }

}  // namespace

SeriesPlottable::SeriesPlottable(QCPAxis* keyAxis, QCPAxis* valueAxis, const TLineSeries& series)
    : QCPAbstractPlottable(keyAxis, valueAxis), series_(series) {
  setAntialiased(false);
  setSelectable(QCP::stNone);
}

double SeriesPlottable::selectTest(const QPointF&, bool, QVariant*) const { return -1.0; }

QCPRange SeriesPlottable::getKeyRange(bool& foundRange, QCP::SignDomain) const {
  foundRange = series_.Count() > 0;
  return foundRange ? QCPRange(series_.PointBounds().minX, series_.PointBounds().maxX) : QCPRange();
}

QCPRange SeriesPlottable::getValueRange(bool& foundRange, QCP::SignDomain, const QCPRange&) const {
  foundRange = series_.Count() > 0;
  return foundRange ? QCPRange(series_.PointBounds().minY, series_.PointBounds().maxY) : QCPRange();
}

void SeriesPlottable::draw(QCPPainter* painter) {
  const auto& points = series_.Points();
  if (points.size() < 2 || keyAxis() == nullptr || valueAxis() == nullptr) return;
  const QCPRange range = keyAxis()->range();
  const auto byX = [](const TLineSeries::Point& p, double x) { return p.x < x; };
  // One point beyond each end of the visible range, so that the lines run out of the plot.
  auto begin = std::lower_bound(points.begin(), points.end(), range.lower, byX);
  auto end = std::lower_bound(begin, points.end(), range.upper, byX);
  if (begin != points.begin()) --begin;
  if (end != points.end()) ++end;
  const std::size_t first = static_cast<std::size_t>(begin - points.begin());
  const std::size_t last = static_cast<std::size_t>(end - points.begin());
  if (last - first < 2) return;

  painter->setRenderHint(QPainter::Antialiasing, false);
  if (series_.HasPointColours()) {
    DrawColoured(painter, first, last);
  } else {
    DrawReduced(painter, first, last);
  }
}

void SeriesPlottable::DrawReduced(QCPPainter* painter, std::size_t first, std::size_t last) {
  const auto& points = series_.Points();
  QCPAxis* x = keyAxis();
  QCPAxis* y = valueAxis();
  const QCPRange range = x->range();
  const double left = x->axisRect()->left();
  const double scale = x->axisRect()->width() / range.size();
  const auto pixelX = [&](double v) { return Clamp(left + (v - range.lower) * scale); };
  const auto pixelY = [&](double v) { return Clamp(y->coordToPixel(v)); };
  line_.clear();

  // Per pixel column, in data values: the first, lowest, highest and last point. Only these
  // four are mapped to pixels.
  double column = 0.0, firstX = 0.0, lastX = 0.0;
  double firstY = 0.0, lowest = 0.0, highest = 0.0, lastY = 0.0;
  bool open = false;
  const auto flush = [&] {
    line_.push_back(QPointF(firstX, pixelY(firstY)));
    if (lowest < std::min(firstY, lastY)) line_.push_back(QPointF(column, pixelY(lowest)));
    if (highest > std::max(firstY, lastY)) line_.push_back(QPointF(column, pixelY(highest)));
    if (lastX != firstX || lastY != firstY) line_.push_back(QPointF(lastX, pixelY(lastY)));
  };
  for (std::size_t i = first; i < last; ++i) {
    const double px = pixelX(points[i].x);
    const double value = points[i].y;
    const double c = std::floor(px);
    if (open && c == column) {
      lastX = px;
      lastY = value;
      lowest = std::min(lowest, value);
      highest = std::max(highest, value);
      continue;
    }
    if (open) flush();
    open = true;
    column = c;
    firstX = lastX = px;
    firstY = lastY = lowest = highest = value;
  }
  if (open) flush();

  painter->setPen(QPen(ToQColor(series_.SeriesColor()), metrics::kSeriesPenWidth, Qt::SolidLine,
                       Qt::RoundCap, Qt::RoundJoin));
  painter->drawPolyline(line_.constData(), static_cast<int>(line_.size()));
}

// Rare: points with colours of their own. Each segment takes the colour of the point it ends at.
void SeriesPlottable::DrawColoured(QCPPainter* painter, std::size_t first, std::size_t last) {
  const auto& points = series_.Points();
  QCPAxis* x = keyAxis();
  QCPAxis* y = valueAxis();
  QPointF previous(Clamp(x->coordToPixel(points[first].x)),
                   Clamp(y->coordToPixel(points[first].y)));
  for (std::size_t i = first + 1; i < last; ++i) {
    const QPointF p(Clamp(x->coordToPixel(points[i].x)), Clamp(y->coordToPixel(points[i].y)));
    painter->setPen(QPen(ToQColor(series_.ValueColor(static_cast<int>(i))),
                         metrics::kSeriesPenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->drawLine(previous, p);
    previous = p;
  }
}

void SeriesPlottable::drawLegendIcon(QCPPainter*, const QRectF&) const {
  // The chart draws its own legend.
}

}  // namespace chart
