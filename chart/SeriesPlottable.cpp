#include "chart/SeriesPlottable.h"

#include <algorithm>
#include <cmath>

#include "chart/AxisRange.h"
#include "chart/AxisScale.h"
#include "chart/ChartMetrics.h"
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

DataRect SeriesPlottable::VisibleRect() const {
  const QCPRange x = keyScale_.FromAxis(keyAxis()->range());
  const QCPRange y = valueScale_.FromAxis(valueAxis()->range());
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
  auto end = std::lower_bound(begin, points.end(), range.upper, byX);
  if (begin != points.begin()) --begin;
  if (end != points.end()) ++end;
  const std::size_t first = static_cast<std::size_t>(begin - points.begin());
  const std::size_t last = static_cast<std::size_t>(end - points.begin());
  if (last - first < 2) return;

  painter->setRenderHint(QPainter::Antialiasing, false);
  if (logarithmic_) {
    DrawLogarithmic(painter, first, last);
  } else if (series_.HasPointColours()) {
    DrawColoured(painter, first, last);
  } else {
    DrawReduced(painter, first, last);
  }
}

void SeriesPlottable::DrawReduced(QCPPainter* painter, std::size_t first, std::size_t last) {
  DrawRun(painter, first, last, [](const TLineSeries::Point& p) { return p.y; });
}

// Each run of shown values on its own, in log10; colours of single points are not shown.
void SeriesPlottable::DrawLogarithmic(QCPPainter* painter, std::size_t first, std::size_t last) {
  const auto& points = series_.Points();
  double e = 0.0;
  const auto shown = [&](std::size_t i) { return series_.LogarithmicValue(points[i], e); };
  std::size_t i = first;
  while (i < last) {
    while (i < last && !shown(i)) ++i;
    const std::size_t runFirst = i;
    while (i < last && shown(i)) ++i;
    if (i - runFirst >= 2) {
      DrawRun(painter, runFirst, i, [this](const TLineSeries::Point& p) {
        double exponent = 0.0;
        series_.LogarithmicValue(p, exponent);
        return exponent;
      });
    }
  }
}

template <typename Value>
void SeriesPlottable::DrawRun(QCPPainter* painter, std::size_t first, std::size_t last,
                              Value value) {
  const auto& points = series_.Points();
  QCPAxis* x = keyAxis();
  const QCPRange range = x->range();
  const double left = x->axisRect()->left();
  const double scale = x->axisRect()->width() / range.size();
  const auto columnOf = [&](double v) {
    return std::floor(left + (keyScale_.ToAxis(v) - range.lower) * scale);
  };
  vertices_.clear();

  // Per pixel column: the first, lowest, highest and last point; only these are drawn.
  double column = 0.0;
  DataPoint firstPoint{}, lastPoint{};
  double lowest = 0.0, highest = 0.0;
  bool open = false;
  const auto flush = [&] {
    vertices_.push_back(firstPoint);
    if (lowest < std::min(firstPoint.y, lastPoint.y)) vertices_.push_back({firstPoint.x, lowest});
    if (highest > std::max(firstPoint.y, lastPoint.y)) vertices_.push_back({firstPoint.x, highest});
    if (lastPoint.x != firstPoint.x || lastPoint.y != firstPoint.y) vertices_.push_back(lastPoint);
  };
  for (std::size_t i = first; i < last; ++i) {
    const DataPoint p{points[i].x, value(points[i])};
    const double c = columnOf(p.x);
    if (open && c == column) {
      lastPoint = p;
      lowest = std::min(lowest, p.y);
      highest = std::max(highest, p.y);
      continue;
    }
    if (open) flush();
    open = true;
    column = c;
    firstPoint = lastPoint = p;
    lowest = highest = p.y;
  }
  if (open) flush();

  // The visible parts, as polylines broken where a segment leaves the plot and another enters.
  const DataRect rect = VisibleRect();
  painter->setPen(SeriesPen(series_.SeriesColor()));
  line_.clear();
  DataPoint runEnd{};
  const auto drawRun = [&] {
    if (line_.size() >= 2) painter->drawPolyline(line_.constData(), static_cast<int>(line_.size()));
    line_.clear();
  };
  for (std::size_t i = 1; i < vertices_.size(); ++i) {
    DataPoint a = vertices_[i - 1], b = vertices_[i];
    if (!ClipSegment(a, b, rect)) continue;
    if (line_.isEmpty() || a.x != runEnd.x || a.y != runEnd.y) {
      drawRun();
      line_.push_back(ToPixel(a));
    }
    line_.push_back(ToPixel(b));
    runEnd = b;
  }
  drawRun();
}

// Rare: points with colours of their own. Each segment takes the colour of the point it ends at.
void SeriesPlottable::DrawColoured(QCPPainter* painter, std::size_t first, std::size_t last) {
  const auto& points = series_.Points();
  const DataRect rect = VisibleRect();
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
