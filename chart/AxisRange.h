// Range arithmetic that stays finite for any pair of finite doubles, and the narrowest range an
// axis shows.
#pragma once

#include <qcustomplot.h>

namespace chart {

// Half the width of [lower, upper], finite even where the width itself would overflow.
inline double HalfSpan(const QCPRange& range) { return range.upper / 2 - range.lower / 2; }
inline double Middle(const QCPRange& range) { return range.lower / 2 + range.upper / 2; }

// The spacing of the doubles at a magnitude (one unit in the last place), the smallest
// denormal below the normal range.
double UnitInLastPlace(double magnitude);

// The narrowest width an axis of `pixels` pixels shows around these values: one unit in the last
// place of the larger bound per pixel, and never below 2^-1000 so that pixel scales stay finite.
double MinimumSpan(const QCPRange& range, double pixels);

// The range widened about its middle to at least MinimumSpan; a single value gets room around
// it. Results stay within the finite doubles.
QCPRange AtLeastMinimumSpan(const QCPRange& range, double pixels);

// The range moved by `delta`, or unchanged when a bound would leave the finite doubles.
QCPRange Shifted(const QCPRange& range, double delta);

}  // namespace chart
