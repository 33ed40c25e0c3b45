#include "chart/NumberFormat.h"

namespace chart {

QString FormatAxisNumber(double value, const QLocale& locale) {
  QLocale grouped = locale;
  grouped.setNumberOptions(grouped.numberOptions() & ~QLocale::OmitGroupSeparator);
  QString text = grouped.toString(value, 'f', 3);
  const QString point = grouped.decimalPoint();
  const qsizetype pointAt = text.lastIndexOf(point);
  if (pointAt >= 0) {
    qsizetype end = text.size();
    while (end > pointAt + point.size() && text[end - 1] == grouped.zeroDigit()[0]) --end;
    if (end == pointAt + point.size()) end = pointAt;
    text.truncate(end);
  }
  // -0.0001 rounds to "-0": the pattern shows it as 0.
  if (text == grouped.negativeSign() + grouped.zeroDigit()) text = grouped.zeroDigit();
  return text;
}

}  // namespace chart
