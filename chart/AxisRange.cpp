/*
 * Widens or moves axis ranges without letting a bound become infinite. AtLeastMinimumSpan takes
 * its limit from MinimumSpan, which multiplies UnitInLastPlace by the pixel count.
 */
#include "chart/AxisRange.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace chart {
namespace {

constexpr double kMax = std::numeric_limits<double>::max();
const double kSmallestSpan = std::ldexp(1.0, -1000);

}  // namespace

double UnitInLastPlace(double magnitude) {
  magnitude = std::abs(magnitude);
  // Zero must leave here, as ilogb yields no usable exponent for it.
  if (magnitude < std::numeric_limits<double>::min())
    return std::numeric_limits<double>::denorm_min();
  // For 1000 ilogb gives 9, so the result is 2^(9 - 53 + 1) = 2^-43.
  return std::ldexp(1.0, std::ilogb(magnitude) - std::numeric_limits<double>::digits + 1);
}

double MinimumSpan(const QCPRange& range, double pixels) {
  const double magnitude = std::max(std::abs(range.lower), std::abs(range.upper));
  return std::max(kSmallestSpan, std::max(1.0, pixels) * UnitInLastPlace(magnitude));
}

QCPRange AtLeastMinimumSpan(const QCPRange& range, double pixels) {
  QCPRange r = range;
  if (r.lower > r.upper) std::swap(r.lower, r.upper);
  if (r.lower == r.upper) {
    // A flat series: room of half its value (at least 1) on each side.
    const double margin = std::max(1.0, std::abs(r.lower) * 0.5);
    // A flat 10 becomes 5 to 15, a flat 0 becomes -1 to 1.
    r = QCPRange(std::max(-kMax, r.lower - margin), std::min(kMax, r.upper + margin));
  }
  const double half = MinimumSpan(r, pixels) / 2;
  // Halves are compared because the full width can overflow.
  if (HalfSpan(r) >= half) return r;
  const double middle = Middle(r);
  return {std::max(-kMax, middle - half), std::min(kMax, middle + half)};
}

QCPRange Shifted(const QCPRange& range, double delta) {
  const QCPRange moved(range.lower + delta, range.upper + delta);
  if (!std::isfinite(moved.lower) || !std::isfinite(moved.upper)) return range;
  return moved;
}

}  // namespace chart
