// The part of a series a repaint draws: of the points that fall into one pixel column, the
// column's first, lowest, highest and last, found from the series' summary so that the cost
// follows the plot's width in pixels, not the number of points in view.
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

#include "chart/AxisScale.h"
#include "chart/SegmentClip.h"
#include "chart/SeriesPoint.h"

namespace chart {

class SeriesSummary;

// The pixel column of a key: the plot's left edge, the key axis' lower bound as QCustomPlot
// holds it, its pixels per unit and the axis' scale.
struct PixelColumns {
  double left;
  double lower;
  double pixelsPerUnit;
  AxisScale keyScale;

  double Of(double x) const {
    return std::floor(left + (keyScale.ToAxis(x) - lower) * pixelsPerUnit);
  }
};

// Polylines in data coordinates: run k is vertices[runStarts[k]] up to the next run's start.
struct ReducedLine {
  std::vector<DataPoint> vertices;
  std::vector<std::size_t> runStarts;
};

// Reduces points [first, last) to `line` (cleared first). On a logarithmic value axis the values
// are their log10 (or as they are, for a summary of exponents) and the values it does not show
// (SeriesSummary::Shown) are left out, each run of at least two shown points becoming a polyline
// of its own. `summary` must be refreshed.
void ReduceToColumns(const std::vector<SeriesPoint>& points, const SeriesSummary& summary,
                     std::size_t first, std::size_t last, const PixelColumns& columns,
                     bool logarithmic, ReducedLine& line);

}  // namespace chart
