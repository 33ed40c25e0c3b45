// Draws one TLineSeries as a polyline, straight from the series' points.
#pragma once

#include <qcustomplot.h>

namespace chart {

class TLineSeries;

// Visible points that fall into one pixel column are drawn as the column's first, lowest,
// highest and last point, which gives the same picture as every point at a cost that follows
// the plot width once the points outnumber the pixels.
class SeriesPlottable : public QCPAbstractPlottable {
public:
  SeriesPlottable(QCPAxis* keyAxis, QCPAxis* valueAxis, const TLineSeries& series);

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
  void DrawColoured(QCPPainter* painter, std::size_t first, std::size_t last);

  const TLineSeries& series_;
  QVector<QPointF> line_;  // kept between repaints to avoid reallocating
};

}  // namespace chart
