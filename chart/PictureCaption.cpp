/*
 * Draws text lines in two passes: the first measures the column widths over all lines, the second
 * places each cell by them. CaptionHeight and DrawCaption share font, padding and line spacing, so
 * the height a caller reserves matches what is drawn.
 */
#include "chart/PictureCaption.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <vector>

#include "chart/ChartMetrics.h"

namespace chart {
namespace {

constexpr int kPadding = 6;     // around the lines
constexpr int kColumnGap = 16;  // between the widest cell of a column and the next column
constexpr QChar kCellSeparator = QLatin1Char('\t');

}  // namespace

int CaptionHeight(const QStringList& lines) {
  if (lines.isEmpty()) return 0;
  const QFontMetrics metrics(metrics::LabelFont());
  return 2 * kPadding + static_cast<int>(lines.size()) * metrics.lineSpacing();
}

void DrawCaption(QPainter& painter, int top, int width, const QStringList& lines) {
  if (lines.isEmpty()) return;
  const QFont font = metrics::LabelFont();
  const QFontMetrics metrics(font);
  // Each column starts past the widest cell before it in any line.
  std::vector<int> columnWidths;
  for (const QString& line : lines) {
    const QStringList cells = line.split(kCellSeparator);
    if (cells.size() < 2) continue;
    // The last cell of a line is not measured, as nothing follows it; a long one widens no column.
    for (qsizetype c = 0; c + 1 < cells.size(); ++c) {
      const auto column = static_cast<std::size_t>(c);
      if (columnWidths.size() <= column) columnWidths.resize(column + 1, 0);
      // First cells 10 and 30 pixels wide give max(26, 46) = 46, so the second cells of both lines
      // start at x = 6 + 46 = 52.
      columnWidths[column] =
          std::max(columnWidths[column], metrics.horizontalAdvance(cells[c]) + kColumnGap);
    }
  }
  painter.save();
  painter.fillRect(QRect(0, top, width, CaptionHeight(lines)), Qt::white);
  painter.setFont(font);
  painter.setPen(Qt::black);
  // drawText takes the baseline as y, hence the ascent below the padding.
  int baseline = top + kPadding + metrics.ascent();
  for (const QString& line : lines) {
    int x = kPadding;
    const QStringList cells = line.split(kCellSeparator);
    for (qsizetype c = 0; c < cells.size(); ++c) {
      painter.drawText(x, baseline, cells[c]);
      // Each cell with a successor was measured in the first pass, so the index is in range.
      if (c + 1 < cells.size()) x += columnWidths[static_cast<std::size_t>(c)];
    }
    baseline += metrics.lineSpacing();
  }
  painter.restore();
}

}  // namespace chart
