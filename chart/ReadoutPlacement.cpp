#include "chart/ReadoutPlacement.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "chart/ChartMetrics.h"
#include "chart/TChart.h"

namespace chart {
namespace {

// The pointer's arrow reaches this far right of its hot spot.
constexpr int kPointerArrowWidth = 16;
// Of the points inside one pixel column, at most about this many are looked at.
constexpr std::size_t kPointsPerColumn = 32;

// The pixel rows of a series' points and of its line at pixel columns, clamped far enough out of
// the plot that a steep line keeps its course across it and the sums stay finite.
class SeriesPixels {
public:
  SeriesPixels(const TChart& chart, const TLineSeries& series, const QRect& plot)
      : chart_(chart),
        series_(series),
        points_(series.Points()),
        logarithmic_(chart.IsLogarithmicLeftAxis()),
        lowest_(plot.top() - 64.0 * plot.height()),
        highest_(plot.bottom() + 64.0 * plot.height()) {}

  std::size_t Size() const { return points_.size(); }
  // The index of the first point at or right of x.
  std::size_t LowerBound(double x) const {
    return static_cast<std::size_t>(
        std::lower_bound(points_.begin(), points_.end(), x,
                         [](const TLineSeries::Point& p, double v) { return p.x < v; }) -
        points_.begin());
  }
  double Column(std::size_t i) const { return chart_.BottomToPixel(points_[i].x); }
  // NaN where the point is not drawn (a value a logarithmic axis leaves out).
  double Row(std::size_t i) const {
    double row = std::numeric_limits<double>::quiet_NaN();
    double exponent = 0.0;
    if (!logarithmic_) {
      row = chart_.LeftToPixel(points_[i].y);
    } else if (series_.LogarithmicValue(points_[i], exponent)) {
      row = chart_.LeftRangeToPixel(exponent);
    }
    return std::isnan(row) ? row : std::clamp(row, lowest_, highest_);
  }
  // The line's row at `column` between points i − 1 and i; NaN where there is no line.
  double LineRow(std::size_t i, double column) const {
    if (i == 0 || i >= points_.size()) return std::numeric_limits<double>::quiet_NaN();
    const double c0 = Column(i - 1), c1 = Column(i);
    const double r0 = Row(i - 1), r1 = Row(i);
    if (!(c1 > c0)) return r1;
    const double share = std::clamp((column - c0) / (c1 - c0), 0.0, 1.0);
    return r0 + (r1 - r0) * share;
  }

private:
  const TChart& chart_;
  const TLineSeries& series_;
  const std::vector<TLineSeries::Point>& points_;
  bool logarithmic_;
  double lowest_;
  double highest_;
};

}  // namespace

QRect PlaceReadoutTip(const QRect& plot, const QSize& tip, int markerX, int pointerX,
                      const std::vector<QRect>& curves) {
  const int left = plot.left() + kReadoutTipInset;
  const int right = plot.right() + 1 - kReadoutTipInset - tip.width();
  const int rows[] = {plot.top() + kReadoutTipInset,
                      plot.bottom() + 1 - kReadoutTipInset - tip.height()};
  // The left edges of tips wholly left of the marker, and of those wholly right of it.
  const int leftOfMarker = markerX - kReadoutTipClearance - tip.width();
  const int rightOfMarker = markerX + kReadoutTipClearance + 1;
  std::vector<QRect> places;
  const auto slide = [&](int from, int step, int until) {
    for (int x = from; step > 0 ? x <= until : x >= until; x += step) {
      for (int y : rows) places.emplace_back(QPoint(x, y), tip);
    }
  };
  const auto slideRight = [&] { slide(right, -kReadoutTipStep, std::max(left, rightOfMarker)); };
  const auto slideLeft = [&] { slide(left, kReadoutTipStep, std::min(right, leftOfMarker)); };
  // The far side of the marker first, where the pointer is not.
  if (2 * markerX < plot.left() + plot.right()) {
    slideRight();
    slideLeft();
  } else {
    slideLeft();
    slideRight();
  }
  if (places.empty()) {  // too wide to miss the marker: the corners, on the far side first
    const bool markerOnTheLeft = 2 * markerX < plot.left() + plot.right();
    for (int x : {markerOnTheLeft ? right : left, markerOnTheLeft ? left : right}) {
      for (int y : rows) places.emplace_back(QPoint(x, y), tip);
    }
  }
  const auto clearOfPointer = [&](const QRect& place) {
    return pointerX + kPointerArrowWidth + kReadoutTipClearance < place.left() ||
           pointerX - kReadoutTipClearance > place.right();
  };
  const bool someClear = std::any_of(places.begin(), places.end(), clearOfPointer);
  const QRect* best = &places.front();
  std::size_t fewest = std::numeric_limits<std::size_t>::max();
  for (const QRect& place : places) {
    if (someClear && !clearOfPointer(place)) continue;
    const auto met = static_cast<std::size_t>(std::count_if(
        curves.begin(), curves.end(), [&](const QRect& area) { return area.intersects(place); }));
    if (met == 0) return place;
    if (met < fewest) {
      fewest = met;
      best = &place;
    }
  }
  return *best;
}

std::vector<QRect> CurveAreas(const TChart& chart) {
  const QRect plot = chart.PlotRect();
  const int pen = (metrics::kSeriesPenWidth + 1) / 2;
  std::vector<QRect> areas;
  for (int s = 0; s < chart.SeriesCount(); ++s) {
    const TLineSeries& series = chart.Series(s);
    if (!series.IsVisible() || series.Count() == 0) continue;
    const SeriesPixels pixels(chart, series, plot);
    std::size_t first = pixels.LowerBound(chart.PixelToBottom(plot.left()));
    for (int column = plot.left(); column <= plot.right(); ++column) {
      const std::size_t last = pixels.LowerBound(chart.PixelToBottom(column + 1));
      double low = pixels.LineRow(first, column);
      double high = low;
      const auto take = [&](double row) {
        if (std::isnan(row)) return;
        low = std::isnan(low) ? row : std::min(low, row);
        high = std::isnan(high) ? row : std::max(high, row);
      };
      take(pixels.LineRow(last, column + 1));
      const std::size_t step = std::max<std::size_t>(1, (last - first) / kPointsPerColumn);
      for (std::size_t i = first; i < last; i += step) take(pixels.Row(i));
      if (last > first) take(pixels.Row(last - 1));
      first = last;
      if (std::isnan(low)) continue;
      areas.emplace_back(QPoint(column - pen, static_cast<int>(std::floor(low)) - pen),
                         QPoint(column + pen, static_cast<int>(std::ceil(high)) + pen));
    }
  }
  return areas;
}

}  // namespace chart
