// Cutting line segments to the plot in data coordinates, and the scale that hands QCustomPlot
// values it accepts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "chart/AxisScale.h"
#include "chart/SegmentClip.h"

namespace {

using chart::DataPoint;
using chart::DataRect;

constexpr double kMax = std::numeric_limits<double>::max();
// The order is lower x, upper x, lower y, upper y.
const DataRect kUnit{0, 1, 0, 1};

// Distance of p from the infinite line through a and b, relative to the line's length.
double OffLine(DataPoint p, DataPoint a, DataPoint b) {
  // The cross product is the area spanned by b - a and p - a; divided by the length of b - a it
  // leaves the height, which is the distance. For a = (0, 0), b = (3, 4), p = (3, 0) that is 12 /
  // 5 = 2.4. The two points a and b must differ, or the length is zero.
  const long double dx = (long double)b.x - a.x, dy = (long double)b.y - a.y;
  const long double cross = dx * ((long double)p.y - a.y) - dy * ((long double)p.x - a.x);
  return static_cast<double>(std::abs(cross) / std::hypot(dx, dy));
}

TEST(ClipSegment, KeepsWhatIsInsideAndCutsAtTheEdgesExactly) {
  struct Case {
    const char* what;
    DataPoint a, b;
    bool visible;
    DataPoint wantA, wantB;
  };
  // The row "past a corner" lies on x + y = 2.1 and misses (1, 1), yet its ends are outside
  // different edges, so comparing both ends with one edge at a time does not reject it. "Down
  // through the corner" lies on x + y = 1 and meets the square exactly in two corners.
  const Case cases[] = {
      {"inside", {0.2, 0.3}, {0.7, 0.9}, true, {0.2, 0.3}, {0.7, 0.9}},
      {"across", {-1, 0.5}, {2, 0.5}, true, {0, 0.5}, {1, 0.5}},
      {"down through the corner", {-1, 2}, {2, -1}, true, {0, 1}, {1, 0}},
      {"beside", {1.5, 0}, {1.5, 1}, false, {}, {}},
      {"past a corner", {0.9, 1.2}, {1.2, 0.9}, false, {}, {}},
      {"from inside out", {0.5, 0.5}, {0.5, 9}, true, {0.5, 0.5}, {0.5, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // ClipSegment moves the ends in place, so it works on copies; when it returns false, nothing
    // is asked of them.
    DataPoint a = c.a, b = c.b;
    ASSERT_EQ(c.visible, chart::ClipSegment(a, b, kUnit));
    if (!c.visible) continue;
    EXPECT_DOUBLE_EQ(c.wantA.x, a.x);
    EXPECT_DOUBLE_EQ(c.wantA.y, a.y);
    EXPECT_DOUBLE_EQ(c.wantB.x, b.x);
    EXPECT_DOUBLE_EQ(c.wantB.y, b.y);
  }
}

TEST(ClipSegment, FarEndsOfTheLargestDoublesKeepTheLinesPlace) {
  struct Case {
    const char* what;
    DataPoint a, b;
    double x;  // where the line crosses y = 0.5
  };
  // Between the opposite largest doubles the difference in y overflows to infinity in double
  // arithmetic, so a cut computed plainly from b.y - a.y would lose the place. In the last row y
  // reaches 1 after a vanishing part of the segment, so x is still 0.3 there.
  const Case cases[] = {
      {"steep, up", {0.25, -1e300}, {0.75, 1e300}, 0.5},
      {"steep, down", {0.25, 1e300}, {0.75, -1e300}, 0.5},
      {"opposite largest doubles", {0, -kMax}, {1, kMax}, 0.5},
      {"one far end", {0.3, 0.5}, {0.3000001, 1e308}, 0.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DataPoint a = c.a, b = c.b;
    ASSERT_TRUE(chart::ClipSegment(a, b, kUnit));
    for (const DataPoint& p : {a, b}) {
      EXPECT_GE(p.x, 0);
      EXPECT_LE(p.x, 1);
      EXPECT_GE(p.y, 0);
      EXPECT_LE(p.y, 1);
      EXPECT_NEAR(c.x, p.x, 1e-6);
    }
    // The cut ends must lie exactly on the edges y = 0 and y = 1, in either direction; a.y == 0.5
    // is the last row, whose first end is inside and stays as it was.
    EXPECT_TRUE((a.y == 0 && b.y == 1) || (a.y == 1 && b.y == 0) || a.y == 0.5);
  }
}

TEST(ClipSegment, ALineAcrossAZoomOfAFewUnitsInTheLastPlaceStaysOnTheLine) {
  // Two samples 0.002 apart, and a window of 400 x 400 units in the last place on the line.
  const DataPoint a{0.9, 0.15 - 0.0002}, b{0.902, 0.15 + 0.0002};
  // The unit at 0.901 is four times that at 0.15. The line has slope 0.2, so over the window's 400
  // ux, which are 1600 uy, it rises 320 uy and stays within the height of 400 uy: it enters at the
  // left edge and leaves at the right one.
  const double ux = std::nextafter(0.901, 1.0) - 0.901;
  const double uy = std::nextafter(0.15, 1.0) - 0.15;
  const DataRect window{0.901 - 200 * ux, 0.901 + 200 * ux, 0.15 - 200 * uy, 0.15 + 200 * uy};
  DataPoint p = a, q = b;
  ASSERT_TRUE(chart::ClipSegment(p, q, window));
  // Measured against the uncut ends a and b, since a wrong cut would shift the line through p and
  // q as well.
  EXPECT_LE(OffLine(p, a, b), 2 * uy);
  EXPECT_LE(OffLine(q, a, b), 2 * uy);
  EXPECT_GT(q.x - p.x, 100 * ux) << "crosses the window, not a corner";
}

TEST(ClipSegment, RefusesEndsThatAreNotFinite) {
  for (const double bad :
       {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    // The first end is well inside the rectangle, so the refusal can only come from the second
    // one. NaN makes every ordering comparison false, so tests against the edges alone might let
    // it through.
    DataPoint a{0.5, 0.5}, b{0.6, bad};
    EXPECT_FALSE(chart::ClipSegment(a, b, kUnit));
  }
}

TEST(AxisScale, OrdinaryRangesUnscaledOthersBroughtIntoQCustomPlotsLimits) {
  struct Case {
    double lower, upper;
    bool scaled;
  };
  const Case cases[] = {
      {0, 0.16, false},       {-2e22, 1e22, false},       {0.15, 0.15 + 1e-14, false},
      {-2e277, 5e277, true},  {-kMax, kMax, true},        {0, 1e-300, true},
      {1e-300, 2e-300, true}, {-1e-250, -0.5e-250, true},
  };
  for (const Case& c : cases) {
    const chart::AxisScale scale = chart::AxisScale::For(c.lower, c.upper);
    // An exponent of 0 stands for no scaling. A narrow range is no reason to scale by itself: 0.15
    // to 0.15 + 1e-14 stays as it is.
    EXPECT_EQ(c.scaled, scale.Exponent() != 0) << c.lower << " " << c.upper;
    const QCPRange axis = scale.ToAxis(QCPRange(c.lower, c.upper));
    EXPECT_TRUE(QCPRange::validRange(axis)) << c.lower << " " << c.upper;
    // Compared for equality and not nearness: the way to the axis and back must return the very
    // same doubles.
    EXPECT_EQ(c.lower, scale.FromAxis(axis.lower));
    EXPECT_EQ(c.upper, scale.FromAxis(axis.upper));
  }
}

}  // namespace
