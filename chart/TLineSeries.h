// A line series: points ordered by ascending X, each with a Y, a colour and a text label.
#pragma once

#include <QString>
#include <cmath>
#include <cstdint>
#include <vector>

#include "chart/MemoryBudget.h"
#include "chart/SeriesPoint.h"
#include "chart/SeriesSummary.h"
#include "chart/TColor.h"

namespace chart {

class TChart;

class TLineSeries {
public:
  using Point = SeriesPoint;

  struct Bounds {
    double minX, maxX, minY, maxY;
  };

  QString Title() const { return title_; }
  void SetTitle(const QString& title);
  TColor SeriesColor() const { return seriesColour_; }
  void SetSeriesColor(TColor colour);

  // A hidden series keeps its points and its legend entry (greyed) but is neither drawn nor
  // counted in the automatic ranges or the readout. Shown at start; Clear keeps the choice.
  bool IsVisible() const { return visible_; }
  void SetVisible(bool visible);

  // An unlisted series has no legend entry: the rows of the others close up in their order, as
  // if it had never been added. It is drawn like any other, so it is for a series that stands
  // for nothing at the moment and has no points. Listed at start.
  bool IsListedInLegend() const { return listed_; }
  void SetListedInLegend(bool listed);

  // Removes every point and asks the chart to repaint; a chart that scales itself starts its
  // history of views anew (TChart::BackAction).
  void Clear();

  // Stores the point after the last point whose X is not greater (at the end for a
  // non-decreasing X) and asks the chart to repaint; returns the point's index. Throws
  // std::bad_alloc, with the series unchanged, when the points no longer fit in memory.
  int AddXY(double X, double Y, const QString& Label, TColor Colour);

  int Count() const { return static_cast<int>(points_.size()); }
  double XValue(int index) const { return points_[index].x; }
  double YValue(int index) const { return points_[index].y; }
  // The colour the point is drawn in: its own, or the series' for clDefault.
  TColor ValueColor(int index) const;
  const QString& Label(int index) const { return labels_[points_[index].label]; }

  // Smallest and largest X and Y over the points; meaningful when Count() > 0.
  const Bounds& PointBounds() const { return bounds_; }
  // Whether some point has a colour of its own.
  bool HasPointColours() const { return pointColours_ > 0; }
  const std::vector<Point>& Points() const { return points_; }
  // The extremes of the values over blocks of points, up to date with the points.
  const SeriesSummary& Summary() const;

  // Whether the points' Y are log10 of the values they stand for, for values too large or too
  // small for a double: a logarithmic left axis then draws every finite Y as it is, where it
  // would otherwise draw log10 of the positive ones. A linear axis draws the Y as they are.
  // Off at start.
  void SetValuesAreExponents(bool exponents);
  bool ValuesAreExponents() const { return exponents_; }
  // Where a logarithmic axis puts the point: log10 of its value; false where it is left out.
  bool LogarithmicValue(const Point& point, double& exponent) const {
    if (exponents_) {
      exponent = point.y;
      return std::isfinite(exponent);
    }
    if (!SeriesSummary::ShownOnLogAxis(point.y)) return false;
    exponent = std::log10(point.y);
    return true;
  }

private:
  friend class TChart;
  explicit TLineSeries(TChart& chart) : chart_(chart) {}

  void Grow();
  void CountBytes();
  std::uint32_t LabelIndex(const QString& label);
  void Changed();

  TChart& chart_;
  QString title_;
  TColor seriesColour_ = clBlack;
  bool visible_ = true;
  bool listed_ = true;
  std::vector<Point> points_;
  // Brought up to date lazily after an insertion, which is why drawing may refresh it.
  mutable SeriesSummary summary_;
  SeriesBytes pointBytes_;  // points_'s and summary_'s capacity, counted against the budget
  std::vector<QString> labels_;
  Bounds bounds_{};
  std::int64_t pointColours_ = 0;
  bool exponents_ = false;
};

}  // namespace chart
