// What the chart draws around the plot: the raised bevel, the legend, the frame of the plot area
// and the left axis line, which ends at 99 % of the plot height.
#pragma once

#include <qcustomplot.h>

namespace chart {

class TChart;

// On the background layer: bevel, legend and plot frame.
class ChartDecorations : public QCPLayerable {
public:
  explicit ChartDecorations(TChart& chart);

  // The legend box without its shadow, in widget pixels.
  QRect LegendBox() const;
  // Width the legend takes at the right edge, margins and shadow included.
  int LegendSpace() const;
  // The legend's row for series `index`, across the box, in widget pixels; empty for a series
  // the legend does not list.
  QRect LegendEntry(int index) const;

protected:
  void applyDefaultAntialiasingHint(QCPPainter* painter) const override;
  void draw(QCPPainter* painter) override;
  QRect clipRect() const override;

private:
  QSize LegendSize() const;
  // The number of listed series before series `index`: its row, when it is listed.
  int LegendRow(int index) const;
  int LegendRowHeight() const;
  void DrawBevel(QCPPainter* painter) const;
  void DrawLegend(QCPPainter* painter) const;
  void DrawPlotFrame(QCPPainter* painter) const;

  TChart& chart_;
};

// On the axes layer: the left axis line, from the top of the plot to 99 % of its height.
class LeftAxisLine : public QCPLayerable {
public:
  explicit LeftAxisLine(TChart& chart);

protected:
  void applyDefaultAntialiasingHint(QCPPainter* painter) const override;
  void draw(QCPPainter* painter) override;

private:
  TChart& chart_;
};

}  // namespace chart
