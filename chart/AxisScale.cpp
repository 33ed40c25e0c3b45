#include "chart/AxisScale.h"

#include <algorithm>
#include <cmath>

#include "chart/AxisRange.h"

namespace chart {
namespace {

// Ranges inside these bounds are handed over as they are, so that ordinary pictures keep their
// exact coordinates; both are far inside what QCustomPlot accepts.
const double kLargest = std::ldexp(1.0, 600);
const double kNarrowest = std::ldexp(1.0, -600);

}  // namespace

AxisScale AxisScale::For(double lower, double upper) {
  AxisScale scale;
  const double magnitude = std::max(std::abs(lower), std::abs(upper));
  const double half = HalfSpan(QCPRange(lower, upper));
  if (!(magnitude > 0.0) || !std::isfinite(magnitude)) return scale;
  if (magnitude < kLargest && std::abs(half) > kNarrowest) return scale;
  // The larger bound becomes at most 2 and the range keeps its width relative to it, which is at
  // least a few units in the last place: well inside QCustomPlot's limits.
  // Kept within the normal exponents, so that both factors are exact doubles.
  scale.exponent_ = std::clamp(std::ilogb(magnitude) + 1, -1000, 1000);
  scale.toAxis_ = std::ldexp(1.0, -scale.exponent_);
  scale.fromAxis_ = std::ldexp(1.0, scale.exponent_);
  return scale;
}

}  // namespace chart
