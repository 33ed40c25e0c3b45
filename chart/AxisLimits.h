// The limits a user types for the axes: reading a number from a field, and checking the four of
// them before the chart shows them.
#pragma once

#include <qcustomplot.h>

#include <QString>
#include <array>

namespace chart {

// The texts of the axis limits' dialog. The messages take the fields' labels for %1 and %2.
struct AxisLimitsTexts {
  QString title = QStringLiteral("Axis Limits");
  std::array<QString, 4> labels = {QStringLiteral("x from"), QStringLiteral("x to"),
                                   QStringLiteral("y from"), QStringLiteral("y to")};
  QString ok = QStringLiteral("OK");
  QString cancel = QStringLiteral("Cancel");
  QString empty = QString::fromUtf8("Enter a number in “%1”.");
  QString notNumber = QString::fromUtf8("“%1” is not a number.");
  QString notFinite = QString::fromUtf8("“%1” is not a finite number.");
  QString notPositive = QString::fromUtf8("“%1” must be positive on a logarithmic axis.");
  QString notIncreasing = QString::fromUtf8("“%1” must be less than “%2”.");
};

// The shown ranges: x in true values, and y in true values on a linear left axis. On a
// logarithmic one the y limits are log10 of the values, which reach far beyond the doubles'
// range there (the errors' charts show 1e-400 and less).
struct AxisLimits {
  enum Field { kXFrom, kXTo, kYFrom, kYTo, kFields };
  std::array<double, kFields> values{};
};

enum class LimitFault { kNone, kEmpty, kNotNumber, kNotFinite };

// A number from a field: blanks around it are ignored, a comma stands for the decimal point as
// in the Russian locale, and the sign may be the typographic minus.
LimitFault ParseLimit(const QString& text, double& value);

// With 17 significant digits, which read back to the same double.
QString LimitText(double value);

// The text of a y limit on a logarithmic axis from log10 of it: LimitText of the value where that
// is a normal double; beyond, its mantissa with 17 significant digits and its own decimal
// exponent ("3.1622776601683795e-451").
QString ExponentLimitText(double exponent);

// A number typed for a logarithmic axis: mantissa·10^exponent. The exponent is 0 where the number
// reads as a normal double, zero or below; beyond, a text such as "1e-450" or "2,5e+400"
// is read as its mantissa and exponent apart.
struct DecimalLimit {
  double mantissa = 0.0;
  int exponent = 0;
};
LimitFault ParseLogLimit(const QString& text, DecimalLimit& limit);

// Reads the four fields into `limits`. On a fault, returns the message for it and sets `field`
// to the field to correct; an empty text when all is well.
QString CheckLimits(const std::array<QString, AxisLimits::kFields>& texts, bool logarithmicY,
                    const AxisLimitsTexts& words, AxisLimits& limits, int& field);

// The chart's ranges for the limits. Where two distinct values on a logarithmic axis have the
// same log10, the range is one unit in the last place wide, for the chart to widen as it widens
// any narrow zoom.
QCPRange BottomRangeOf(const AxisLimits& limits);
QCPRange LeftRangeOf(const AxisLimits& limits, bool logarithmicY);

}  // namespace chart
