#include "chart/TickStep.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "chart/AxisRange.h"

namespace chart {
namespace {

// A tick vector longer than this means a step that was not meant for the range.
constexpr int kMaxTicks = 1000;

// 10^exponent, for exponents where it is a finite normal double.
double PowerOfTen(int exponent) { return std::pow(10.0, exponent); }

}  // namespace

double RoundStep(double lower, double upper, double pixels, double spacing) {
  const double intervals = std::max(1.0, pixels / spacing);
  // The width over the intervals, from half the width so that it never overflows.
  const double exact = HalfSpan(QCPRange(lower, upper)) / intervals * 2;
  const double floor = 2 * UnitInLastPlace(std::max(std::abs(lower), std::abs(upper)));
  const double wanted = std::max(exact, floor);
  int exponent = static_cast<int>(std::floor(std::log10(wanted)));
  double mantissa = wanted / PowerOfTen(exponent);
  // log10 may be off by one near powers of ten.
  if (mantissa >= 10) mantissa /= 10, ++exponent;
  if (mantissa < 1) mantissa *= 10, --exponent;
  double chosen = 10;
  for (const double round : {1.0, 2.0, 5.0, 10.0}) {
    if (std::abs(round - mantissa) < std::abs(chosen - mantissa)) chosen = round;
  }
  if (chosen == 10) chosen = 1, ++exponent;
  double step = chosen * PowerOfTen(exponent);
  // A step below the floor (possible only where the floor itself was chosen) goes up one round
  // value; one beyond the largest double is not needed, as no range is that wide.
  if (step < floor) step = (chosen == 1 ? 2 : chosen == 2 ? 5 : 10) * PowerOfTen(exponent);
  return std::min(step, std::numeric_limits<double>::max());
}

double NextRoundStep(double step) {
  int exponent = static_cast<int>(std::floor(std::log10(step)));
  double mantissa = step / PowerOfTen(exponent);
  if (mantissa >= 9.5) mantissa /= 10, ++exponent;
  if (mantissa < 0.95) mantissa *= 10, --exponent;
  const double next = mantissa < 1.5 ? 2 : mantissa < 3.5 ? 5 : 10;
  return std::min(next * PowerOfTen(exponent), std::numeric_limits<double>::max());
}

QVector<double> MultiplesOf(double step, double lower, double upper, bool outliers) {
  QVector<double> ticks;
  if (!(step > 0.0) || !(lower <= upper)) return ticks;
  double first = std::ceil(lower / step);
  double last = std::floor(upper / step);
  if (outliers) first -= 1, last += 1;
  if (!std::isfinite(first) || !std::isfinite(last) || last - first > kMaxTicks) return ticks;
  for (double k = first; k <= last; k += 1) {
    const double tick = k * step;
    if (!std::isfinite(tick)) continue;
    if (ticks.isEmpty() || tick > ticks.back()) ticks.push_back(tick);
  }
  return ticks;
}

}  // namespace chart
