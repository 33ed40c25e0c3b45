#include "chart/AxisLimits.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace chart {

LimitFault ParseLimit(const QString& text, double& value) {
  QString number = text.trimmed();
  if (number.isEmpty()) return LimitFault::kEmpty;
  number.replace(QLatin1Char(','), QLatin1Char('.'));
  number.replace(QChar(0x2212), QLatin1Char('-'));
  bool ok = false;
  const double read = QLocale::c().toDouble(number, &ok);
  // Qt reports an overflow as a failure with an infinite value.
  if (!ok) return std::isinf(read) ? LimitFault::kNotFinite : LimitFault::kNotNumber;
  if (!std::isfinite(read)) return LimitFault::kNotFinite;
  value = read;
  return LimitFault::kNone;
}

QString LimitText(double value) { return QString::number(value, 'g', 17); }

QString CheckLimits(const std::array<QString, AxisLimits::kFields>& texts, bool logarithmicY,
                    const AxisLimitsTexts& words, AxisLimits& limits, int& field) {
  for (field = 0; field < AxisLimits::kFields; ++field) {
    const QString& label = words.labels[static_cast<std::size_t>(field)];
    switch (ParseLimit(texts[static_cast<std::size_t>(field)],
                       limits.values[static_cast<std::size_t>(field)])) {
      case LimitFault::kNone:
        break;
      case LimitFault::kEmpty:
        return words.empty.arg(label);
      case LimitFault::kNotNumber:
        return words.notNumber.arg(label);
      case LimitFault::kNotFinite:
        return words.notFinite.arg(label);
    }
  }
  if (logarithmicY) {
    for (field = AxisLimits::kYFrom; field <= AxisLimits::kYTo; ++field) {
      if (!(limits.values[static_cast<std::size_t>(field)] > 0.0)) {
        return words.notPositive.arg(words.labels[static_cast<std::size_t>(field)]);
      }
    }
  }
  for (field = AxisLimits::kXFrom; field < AxisLimits::kFields; field += 2) {
    const auto from = static_cast<std::size_t>(field);
    if (!(limits.values[from] < limits.values[from + 1])) {
      ++field;  // the upper bound is the one to correct
      return words.notIncreasing.arg(words.labels[from], words.labels[from + 1]);
    }
  }
  field = -1;
  return QString();
}

QCPRange BottomRangeOf(const AxisLimits& limits) {
  return QCPRange(limits.values[AxisLimits::kXFrom], limits.values[AxisLimits::kXTo]);
}

QCPRange LeftRangeOf(const AxisLimits& limits, bool logarithmicY) {
  const double from = limits.values[AxisLimits::kYFrom];
  const double to = limits.values[AxisLimits::kYTo];
  if (!logarithmicY) return QCPRange(from, to);
  const double lower = std::log10(from);
  double upper = std::log10(to);
  if (!(upper > lower)) upper = std::nextafter(lower, std::numeric_limits<double>::infinity());
  return QCPRange(lower, upper);
}

}  // namespace chart
