/*
 * Paints the chart's fixed surroundings in widget pixels, as two layerables that QCustomPlot draws
 * with their layers. ChartDecorations sits on the background layer, beneath the curves, and
 * LeftAxisLine on the axes layer, above them. Nothing is cached: sizes, series titles and
 * visibility are read from the chart at each call, so drawing, the space reserved for the legend
 * and the row rectangles follow the same state. The legend's geometry all derives from LegendSize,
 * LegendRow and LegendRowHeight.
 */
#include "chart/ChartDecorations.h"

#include <QFontMetrics>
#include <algorithm>

#include "chart/ChartMetrics.h"
#include "chart/TChart.h"

namespace chart {
namespace {

// The legend entry of a hidden series: its line sample and its text.
const QColor kHiddenEntryColour{160, 160, 160};

}  // namespace

ChartDecorations::ChartDecorations(TChart& chart)
    : QCPLayerable(&chart, QStringLiteral("background")), chart_(chart) {}

void ChartDecorations::applyDefaultAntialiasingHint(QCPPainter* painter) const {
  // Without smoothing, the one-pixel lines and filled edges stay sharp instead of spreading over
  // neighbouring pixels.
  painter->setAntialiasing(false);
}

QSize ChartDecorations::LegendSize() const {
  const QFontMetrics fm(metrics::LabelFont());
  int textWidth = 0;
  for (int i = 0; i < chart_.SeriesCount(); ++i) {
    if (!chart_.Series(i).IsListedInLegend()) continue;
    // Hidden series count too, as long as they are listed, so the box does not change width when a
    // curve is switched off.
    textWidth = std::max(textWidth, fm.horizontalAdvance(chart_.Series(i).Title()));
  }
  const int rows = LegendRow(chart_.SeriesCount());
  const int rowHeight = LegendRowHeight();
  // A longest title of 50 pixels gives 4 + 20 + 4 + 50 + 6 = 84. With no listed series the box
  // still keeps the height of one row.
  const int width = metrics::kLegendPadding + metrics::kLegendSample + metrics::kLegendSampleGap +
                    textWidth + metrics::kLegendTextPadding;
  const int height = 2 * metrics::kLegendPadding + std::max(1, rows) * rowHeight;
  return {width, height};
}

int ChartDecorations::LegendRowHeight() const {
  return QFontMetrics(metrics::LabelFont()).height() + metrics::kLegendRowSpacing;
}

int ChartDecorations::LegendRow(int index) const {
  int row = 0;
  // Passing the series count gives the total number of rows, as LegendSize does; a larger index
  // would read past the last series. With series 1 of three unlisted, series 2 is in row 1.
  for (int i = 0; i < index; ++i) row += chart_.Series(i).IsListedInLegend() ? 1 : 0;
  return row;
}

QRect ChartDecorations::LegendEntry(int index) const {
  if (!chart_.Series(index).IsListedInLegend()) return {};
  const QRect box = LegendBox();
  const int rowHeight = LegendRowHeight();
  // This must match the way DrawLegend advances `top`, or the rectangle would no longer cover the
  // row as drawn.
  return {box.left(), box.top() + metrics::kLegendPadding + LegendRow(index) * rowHeight,
          box.width(), rowHeight};
}

int ChartDecorations::LegendSpace() const {
  // The margin counts twice, once on each side of the legend: a box of 84 takes 84 + 3 + 16 = 103
  // pixels.
  return LegendSize().width() + metrics::kLegendShadow + 2 * metrics::kLegendMargin;
}

QRect ChartDecorations::LegendBox() const {
  const QSize size = LegendSize();
  // In a chart 600 wide, a box of 84 starts at 505; its shadow ends at 592, which leaves the
  // margin of 8.
  const int left = chart_.width() - metrics::kLegendMargin - metrics::kLegendShadow - size.width();
  return {left, chart_.height() / 10, size.width(), size.height()};
}

// The layers clip their children one pixel row higher than asked; the bevel needs the last row.
QRect ChartDecorations::clipRect() const { return chart_.rect().translated(0, 1); }

void ChartDecorations::draw(QCPPainter* painter) {
  DrawBevel(painter);
  DrawLegend(painter);
  DrawPlotFrame(painter);
}

void ChartDecorations::DrawBevel(QCPPainter* painter) const {
  const int width = chart_.width();
  const int height = chart_.height();
  painter->fillRect(QRect(0, 0, width, 1), metrics::kBevelLight);
  painter->fillRect(QRect(0, 0, 1, height), metrics::kBevelLight);
  // The shadow edges come after the light ones and so own the corners they share, at the top right
  // and bottom left.
  painter->fillRect(QRect(0, height - 1, width, 1), metrics::kBevelShadow);
  painter->fillRect(QRect(width - 1, 0, 1, height), metrics::kBevelShadow);
}

void ChartDecorations::DrawLegend(QCPPainter* painter) const {
  const QRect box = LegendBox();
  const int shadow = metrics::kLegendShadow;
  // The shadow goes first; the white box then covers all of it but a strip along the right and
  // bottom.
  painter->fillRect(box.translated(shadow, shadow), Qt::black);
  painter->fillRect(box, Qt::white);
  painter->setPen(QPen(Qt::black, 1));
  painter->setBrush(Qt::NoBrush);
  // A one-pixel pen draws the right and bottom lines just outside the rectangle given, so it is
  // shrunk by one to keep the outline within the box.
  painter->drawRect(box.adjusted(0, 0, -1, -1));

  const QFont font = metrics::LabelFont();
  painter->setFont(font);
  const int rowHeight = LegendRowHeight();
  int top = box.top() + metrics::kLegendPadding;
  for (int i = 0; i < chart_.SeriesCount(); ++i) {
    const TLineSeries& series = chart_.Series(i);
    // An unlisted series is skipped before `top` moves on, so it leaves no empty row.
    if (!series.IsListedInLegend()) continue;
    const bool shown = series.IsVisible();
    const int middle = top + rowHeight / 2;
    const int sampleLeft = box.left() + metrics::kLegendPadding;
    painter->setPen(QPen(shown ? ToQColor(series.SeriesColor()) : kHiddenEntryColour,
                         metrics::kSeriesPenWidth, Qt::SolidLine, Qt::FlatCap));
    painter->drawLine(QLineF(sampleLeft, middle, sampleLeft + metrics::kLegendSample, middle));
    painter->setPen(QPen(shown ? QColor(Qt::black) : kHiddenEntryColour, 1));
    const QRect text(sampleLeft + metrics::kLegendSample + metrics::kLegendSampleGap, top,
                     box.right() - sampleLeft, rowHeight);
    // Left alignment without clipping makes the rectangle's width immaterial: a long title is
    // drawn whole.
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, series.Title());
    top += rowHeight;
  }
}

void ChartDecorations::DrawPlotFrame(QCPPainter* painter) const {
  const QRect plot = chart_.PlotRect();
  painter->setPen(QPen(Qt::black, 1));
  painter->setBrush(Qt::NoBrush);
  painter->drawRect(plot.adjusted(0, 0, -1, -1));
}

LeftAxisLine::LeftAxisLine(TChart& chart)
    : QCPLayerable(&chart, QStringLiteral("axes")), chart_(chart) {}

void LeftAxisLine::applyDefaultAntialiasingHint(QCPPainter* painter) const {
  painter->setAntialiasing(false);
}

void LeftAxisLine::draw(QCPPainter* painter) {
  const QRect plot = chart_.PlotRect();
  // The same share of the height as LeftTicker uses, so line and ticks end together. The product
  // is cut to a whole pixel: 250 gives 247.
  const int bottom = plot.top() + static_cast<int>(metrics::kLeftAxisEnd * plot.height());
  // The flat cap ends the stroke at `bottom`; a square one would run on by half the pen's width.
  painter->setPen(QPen(Qt::black, metrics::kAxisPenWidth, Qt::SolidLine, Qt::FlatCap));
  painter->drawLine(QLineF(plot.left(), plot.top(), plot.left(), bottom));
}

}  // namespace chart
