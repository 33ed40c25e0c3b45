// Draws one TLineSeries as a polyline, straight from the series' points.
#pragma once

#include <qcustomplot.h>

#include <vector>

#include "chart/ColumnReduction.h"
#include "chart/SegmentClip.h"

namespace chart {

class AxisScale;
class TLineSeries;

// Visible points that fall into one pixel column are drawn as the column's first, lowest,
// highest and last point, which gives the same picture as every point; the series' summary
// finds them at a cost that follows the plot width, however many points are in view. Each segment
// is cut to the plot (with a few pixels to spare) in data coordinates before it is mapped to
// pixels, so that a line keeps its direction however far off its ends lie, from values of the
// largest doubles to a zoom down to their last bits. On a logarithmic value axis the values are
// drawn as their log10, and values that are not positive are left out, breaking the line there; a
// series of exponents is drawn as it is, leaving out only values that are not finite.
class SeriesPlottable : public QCPAbstractPlottable {
public:
  // The scales are those of the two axes, and `logarithmic` whether the value axis is
  // logarithmic, all kept up to date by the chart.
  SeriesPlottable(QCPAxis* keyAxis, QCPAxis* valueAxis, const AxisScale& keyScale,
                  const AxisScale& valueScale, const bool& logarithmic, const TLineSeries& series);

  const TLineSeries& Series() const { return series_; }

  double selectTest(const QPointF& pos, bool onlySelectable,
                    QVariant* details = nullptr) const override;
  QCPRange getKeyRange(bool& foundRange, QCP::SignDomain inSignDomain = QCP::sdBoth) const override;
  QCPRange getValueRange(bool& foundRange, QCP::SignDomain inSignDomain = QCP::sdBoth,
                         const QCPRange& inKeyRange = QCPRange()) const override;

protected:
  void draw(QCPPainter* painter) override;
  void drawLegendIcon(QCPPainter* painter, const QRectF& rect) const override;

private:
  void DrawReduced(QCPPainter* painter, std::size_t first, std::size_t last);
  void DrawPolyline(QCPPainter* painter, std::size_t first, std::size_t last);
  void DrawColoured(QCPPainter* painter, std::size_t first, std::size_t last);
  // The visible data range with a margin of a few pixels all round.
  DataRect VisibleRect() const;
  QPointF ToPixel(const DataPoint& p) const;

  const AxisScale& keyScale_;
  const AxisScale& valueScale_;
  const bool& logarithmic_;
  const TLineSeries& series_;
  // Kept between repaints to avoid reallocating.
  ReducedLine reduced_;
  QVector<QPointF> line_;
};

}  // namespace chart
