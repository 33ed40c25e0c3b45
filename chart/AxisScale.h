// The true values of an axis and the values QCustomPlot holds for it, which differ by an exact
// power of two. QCustomPlot refuses ranges wider than about 1e250 or narrower than about 1e-280;
// the chart shows values up to the largest double and zooms down to their last bits, so an axis
// whose true range leaves the comfortable middle is handed to QCustomPlot scaled near 1.
#pragma once

#include <qcustomplot.h>

#include <cmath>

namespace chart {

class AxisScale {
public:
  // The scale for an axis showing [lower, upper]: none for ordinary ranges, else one that brings
  // the larger bound near 1.
  static AxisScale For(double lower, double upper);

  int Exponent() const { return exponent_; }
  // Products with powers of two: exact wherever the result is a normal double, and cheap.
  double ToAxis(double value) const { return value * toAxis_; }
  double FromAxis(double value) const { return value * fromAxis_; }
  QCPRange ToAxis(const QCPRange& range) const {
    return {ToAxis(range.lower), ToAxis(range.upper)};
  }
  QCPRange FromAxis(const QCPRange& range) const {
    return {FromAxis(range.lower), FromAxis(range.upper)};
  }

private:
  int exponent_ = 0;
  double toAxis_ = 1.0;
  double fromAxis_ = 1.0;
};

}  // namespace chart
