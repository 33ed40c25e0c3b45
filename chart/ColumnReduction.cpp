#include "chart/ColumnReduction.h"

#include <algorithm>

#include "chart/SeriesSummary.h"

namespace chart {
namespace {

// One past the last point from `first` on in the column of points[first]. Ordered points have
// non-decreasing columns, so the end is found by a galloping search from where `expected`
// points would end the column (neighbouring columns mostly hold as many); others point by point.
std::size_t ColumnEnd(const std::vector<SeriesPoint>& points, bool ordered, std::size_t first,
                      std::size_t last, std::size_t expected, const PixelColumns& columns) {
  const double column = columns.Of(points[first].x);
  const auto inColumn = [&](std::size_t i) { return columns.Of(points[i].x) == column; };
  if (!ordered) {
    std::size_t i = first + 1;
    while (i < last && inColumn(i)) ++i;
    return i;
  }
  // Narrowed until low + 1 == high, with inColumn(low) and high == last or !inColumn(high).
  std::size_t low = 0, high = 0, step = 1;
  const std::size_t guess = first + std::min(std::max<std::size_t>(expected, 1), last - first);
  if (guess - 1 == first || inColumn(guess - 1)) {
    low = guess - 1;
    high = guess;
    while (high < last && inColumn(high)) {
      low = high;
      step *= 2;
      high = last - low > step ? low + step : last;
    }
  } else {
    high = guess - 1;
    while (true) {
      const std::size_t below = high - first > step ? high - step : first;
      if (below == first || inColumn(below)) {
        low = below;
        break;
      }
      high = below;
      step *= 2;
    }
  }
  while (high - low > 1) {
    const std::size_t middle = low + (high - low) / 2;
    (inColumn(middle) ? low : high) = middle;
  }
  return high;
}

template <typename Value>
void ReduceRun(const std::vector<SeriesPoint>& points, const SeriesSummary& summary,
               std::size_t first, std::size_t last, const PixelColumns& columns, Value value,
               std::vector<DataPoint>& vertices) {
  std::size_t i = first, expected = 1;
  while (i < last) {
    const std::size_t end = ColumnEnd(points, summary.OrderedByX(), i, last, expected, columns);
    expected = end - i;
    const DataPoint firstPoint{points[i].x, value(points[i].y)};
    const DataPoint lastPoint{points[end - 1].x, value(points[end - 1].y)};
    // A running minimum that starts from NaN stays NaN; from a number it skips NaN.
    const SeriesSummary::Extremes e = summary.Over(points, i, end);
    const bool none = std::isnan(firstPoint.y);
    const double lowest = none ? firstPoint.y : value(e.lowest);
    const double highest = none ? firstPoint.y : value(e.highest);
    vertices.push_back(firstPoint);
    if (lowest < std::min(firstPoint.y, lastPoint.y)) vertices.push_back({firstPoint.x, lowest});
    if (highest > std::max(firstPoint.y, lastPoint.y)) vertices.push_back({firstPoint.x, highest});
    if (lastPoint.x != firstPoint.x || lastPoint.y != firstPoint.y) vertices.push_back(lastPoint);
    i = end;
  }
}

}  // namespace

void ReduceToColumns(const std::vector<SeriesPoint>& points, const SeriesSummary& summary,
                     std::size_t first, std::size_t last, const PixelColumns& columns,
                     bool logarithmic, ReducedLine& line) {
  line.vertices.clear();
  line.runStarts.clear();
  if (!logarithmic) {
    line.runStarts.push_back(0);
    const auto value = [](double y) { return y; };
    ReduceRun(points, summary, first, last, columns, value, line.vertices);
    return;
  }
  std::size_t i = first;
  while (i < last) {
    const std::size_t runFirst = summary.FindShown(points, i, last, true);
    i = summary.FindShown(points, runFirst, last, false);
    if (i - runFirst >= 2) {
      line.runStarts.push_back(line.vertices.size());
      if (summary.Exponents()) {
        const auto value = [](double y) { return y; };
        ReduceRun(points, summary, runFirst, i, columns, value, line.vertices);
      } else {
        const auto value = [](double y) { return std::log10(y); };
        ReduceRun(points, summary, runFirst, i, columns, value, line.vertices);
      }
    }
  }
}

}  // namespace chart
