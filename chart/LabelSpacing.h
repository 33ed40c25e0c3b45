// How much room a bottom-axis label takes and how far it keeps from its neighbour.
#pragma once

#include <QFontMetrics>
#include <QString>
#include <QStringList>
#include <algorithm>

namespace chart {

// Bottom labels break into lines at blanks.
inline QString BrokenAtBlanks(QString text) {
  text.replace(QLatin1Char(' '), QLatin1Char('\n'));
  return text;
}

// The width of a label's widest line.
inline int LabelWidth(const QFontMetrics& fm, const QString& text) {
  int width = 0;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    width = std::max(width, fm.horizontalAdvance(line));
  }
  return width;
}

// The gap a label keeps from its neighbour: a tenth of the wider of the two, at least a blank.
inline double LabelGap(int width, int neighbourWidth, double blank) {
  return std::max(std::max(width, neighbourWidth) / 10.0, blank);
}

}  // namespace chart
