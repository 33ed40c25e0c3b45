/*
 * Reads limits typed for the chart's axes, checks them and turns them into ranges, and writes
 * shown limits back as text. CheckLimits parses the fields first, then on a logarithmic left axis
 * checks the signs and replaces y by its log10, and only then compares the bounds. LeftRangeOf
 * takes that logarithm as it is, and ExponentLimitText turns one back into a number.
 */
#include "chart/AxisLimits.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace chart {

namespace {

// The text with blanks around it dropped, a point for a comma and a hyphen for a typographic
// minus.
QString Normalized(const QString& text) {
  QString number = text.trimmed();
  number.replace(QLatin1Char(','), QLatin1Char('.'));
  number.replace(QChar(0x2212), QLatin1Char('-'));
  return number;
}

// log10 of the limit, rounded once more where the exponent is added.
double Log10Of(const DecimalLimit& limit) {
  // The limit must be positive, which CheckLimits makes sure of first. For 2.5e400 this gives
  // about 0.398 + 400 = 400.398, although the number itself fits no double.
  const double digits = std::log10(limit.mantissa);
  return limit.exponent == 0 ? digits : digits + static_cast<double>(limit.exponent);
}

}  // namespace

LimitFault ParseLimit(const QString& text, double& value) {
  const QString number = Normalized(text);
  if (number.isEmpty()) return LimitFault::kEmpty;
  bool ok = false;
  const double read = QLocale::c().toDouble(number, &ok);
  // Qt reports an overflow as a failure with an infinite value.
  if (!ok) return std::isinf(read) ? LimitFault::kNotFinite : LimitFault::kNotNumber;
  // Texts such as "inf" and "nan" read without an error, so success alone doesn't prove a usable
  // limit. On a fault `value` keeps what it held.
  if (!std::isfinite(read)) return LimitFault::kNotFinite;
  value = read;
  return LimitFault::kNone;
}

QString LimitText(double value) { return QString::number(value, 'g', 17); }

QString ExponentLimitText(double exponent) {
  const double value = std::pow(10.0, exponent);
  // Zero, infinity and subnormals take the other path, the last because they hold fewer
  // significant digits. For -450.5 the decade is -451 and the mantissa 10^0.5.
  if (std::isnormal(value)) return LimitText(value);
  double decade = std::floor(exponent);
  QString mantissa = LimitText(std::pow(10.0, exponent - decade));
  // A mantissa just below 10 may round up to it.
  if (mantissa == QLatin1String("10")) {
    mantissa = QStringLiteral("1");
    decade += 1.0;
  }
  return mantissa + (decade < 0 ? QLatin1String("e-") : QLatin1String("e+")) +
         QString::number(std::abs(decade), 'f', 0);
}

LimitFault ParseLogLimit(const QString& text, DecimalLimit& limit) {
  double value = 0.0;
  const LimitFault whole = ParseLimit(text, value);
  // Zero and negative numbers are returned as read, for CheckLimits to refuse by their sign. A
  // positive subnormal or a failed read goes on to the split, so 5e-320 becomes mantissa 5 and
  // exponent -320.
  if (whole == LimitFault::kNone && (std::isnormal(value) || !(value > 0.0))) {
    limit = {value, 0};
    return whole;
  }
  static const QRegularExpression kParts(
      QStringLiteral("^([+-]?(?:\\d+\\.?\\d*|\\.\\d+))[eE]([+-]?\\d+)$"));
  const QRegularExpressionMatch parts = kParts.match(Normalized(text));
  if (!parts.hasMatch()) {
    if (whole == LimitFault::kNone) limit = {value, 0};
    return whole;
  }
  double mantissa = 0.0;
  if (const LimitFault fault = ParseLimit(parts.captured(1), mantissa); fault != LimitFault::kNone)
    return fault;
  bool ok = false;
  const int exponent = parts.captured(2).toInt(&ok);
  if (!ok) return LimitFault::kNotFinite;
  limit = {mantissa, exponent};
  return LimitFault::kNone;
}

QString CheckLimits(const std::array<QString, AxisLimits::kFields>& texts, bool logarithmicY,
                    const AxisLimitsTexts& words, AxisLimits& limits, int& field) {
  // On a logarithmic axis, the y limits as typed: their log10 may lie beyond the doubles' range.
  std::array<DecimalLimit, 2> y{};
  // The caller's `field` is the loop counter itself, so an early return leaves it on the field at
  // fault.
  for (field = 0; field < AxisLimits::kFields; ++field) {
    const auto index = static_cast<std::size_t>(field);
    const QString& label = words.labels[index];
    const LimitFault fault = logarithmicY && field >= AxisLimits::kYFrom
                                 ? ParseLogLimit(texts[index], y[index - AxisLimits::kYFrom])
                                 : ParseLimit(texts[index], limits.values[index]);
    switch (fault) {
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
      const DecimalLimit& limit = y[static_cast<std::size_t>(field - AxisLimits::kYFrom)];
      if (!(limit.mantissa > 0.0)) {
        return words.notPositive.arg(words.labels[static_cast<std::size_t>(field)]);
      }
      limits.values[static_cast<std::size_t>(field)] = Log10Of(limit);
    }
  }
  // The y limits that are doubles are compared as such, those beyond by their log10.
  const bool yDoubles = !logarithmicY || (y[0].exponent == 0 && y[1].exponent == 0);
  for (field = AxisLimits::kXFrom; field < AxisLimits::kFields; field += 2) {
    const auto from = static_cast<std::size_t>(field);
    // Neighbouring large doubles can share a log10, so two plain doubles are compared directly.
    // With an exponent split off, mantissas alone would mislead: 5e-450 is below 2 although 5 > 2,
    // and the logarithms, about -449.3 and 0.3, order them rightly.
    const bool increasing = field == AxisLimits::kYFrom && logarithmicY && yDoubles
                                ? y[0].mantissa < y[1].mantissa
                                : limits.values[from] < limits.values[from + 1];
    if (!increasing) {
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
  const double lower = limits.values[AxisLimits::kYFrom];
  double upper = limits.values[AxisLimits::kYTo];
  if (!logarithmicY) return QCPRange(lower, upper);
  // Needed because CheckLimits passes limits by their doubles: 1e300 and the next double above it
  // differ, yet their logarithms coincide near 300.
  if (!(upper > lower)) upper = std::nextafter(lower, std::numeric_limits<double>::infinity());
  return QCPRange(lower, upper);
}

}  // namespace chart
