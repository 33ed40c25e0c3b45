/*
 * Finds the lowest and highest usable value in one pass over the series, then widens them by a
 * margin while keeping both ends finite.
 */
#include "chart/LeftAxisFit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "chart/AxisRange.h"
#include "chart/TLineSeries.h"

namespace chart {

std::optional<QCPRange> FittedLeftRange(const TLineSeries& series, bool logarithmic) {
  bool found = false;
  double lower = 0.0, upper = 0.0;
  for (const TLineSeries::Point& p : series.Points()) {
    double value = p.y;
    if (logarithmic ? !series.LogarithmicValue(p, value) : !std::isfinite(value)) continue;
    // The first usable value sets both ends, so the initial zeros never count.
    lower = found ? std::min(lower, value) : value;
    upper = found ? std::max(upper, value) : value;
    found = true;
  }
  if (!found) return std::nullopt;
  // From half the span, which never overflows.
  constexpr double kMax = std::numeric_limits<double>::max();
  // Values from 10 to 30 have half span 10, times 0.1 gives 1: the range is 9 to 31.
  const double margin = HalfSpan(QCPRange(lower, upper)) * (2.0 * kFitMargin);
  return QCPRange(std::max(-kMax, lower - margin), std::min(kMax, upper + margin));
}

}  // namespace chart
