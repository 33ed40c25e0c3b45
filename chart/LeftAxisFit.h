// The left range that fits one series' values, for the chart to scale to it.
#pragma once

#include <qcustomplot.h>

#include <optional>

namespace chart {

class TLineSeries;

// The share of the values' span left free below and above them.
inline constexpr double kFitMargin = 0.05;

// From the smallest to the largest finite value of the series, widened by kFitMargin of the
// span on each side; on a logarithmic axis the same for where it puts the values it shows
// (TLineSeries::LogarithmicValue). None without such values. A single value gives a range of no
// width.
std::optional<QCPRange> FittedLeftRange(const TLineSeries& series, bool logarithmic);

}  // namespace chart
