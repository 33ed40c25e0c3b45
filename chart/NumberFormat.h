// Axis label texts.
#pragma once

#include <QLocale>
#include <QString>

namespace chart {

// value in the pattern "#,##0.###": thousands grouped, at least one integer digit, at most three
// decimals with trailing zeros dropped, separators of the locale.
QString FormatAxisNumber(double value, const QLocale& locale);

}  // namespace chart
