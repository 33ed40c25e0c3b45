// Axis label texts.
#pragma once

#include <QLocale>
#include <QString>
#include <QVector>

namespace chart {

// value in the pattern "#,##0.###": thousands grouped, at least one integer digit, at most three
// decimals with trailing zeros dropped, separators of the locale.
QString FormatAxisNumber(double value, const QLocale& locale);

// The same pattern with up to `decimals` decimals: "#,##0.######" for 6.
QString FormatGrouped(double value, int decimals, const QLocale& locale);

// value rounded to `digits` significant digits (1 to 17) in the compact scientific form: trailing
// zeros of the mantissa dropped, no exponent sign for positive exponents and no leading zeros in
// it ("2E277", "-1.5E277", "1.5E-17"); zero is "0". The locale gives the decimal separator and
// the minus sign.
QString FormatScientific(double value, int digits, const QLocale& locale);

// Labels for ticks at the multiples of `step`, ascending: the pattern "#,##0.###" where it shows
// every tick exactly enough to tell it from its neighbours in at most 12 characters; otherwise
// the scientific form with the fewest significant digits that keep neighbouring labels distinct,
// up to the 17 that tell any two doubles apart, or the pattern with the few more decimals the
// step needs where that is no longer.
QVector<QString> FormatAxisLabels(const QVector<double>& ticks, double step, const QLocale& locale);

}  // namespace chart
