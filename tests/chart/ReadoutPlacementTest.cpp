// Where the readout's tooltip stands: a corner of the plot clear of the marker line, the pointer
// and the curves.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "chart/ReadoutPlacement.h"
#include "tests/support/ChartFixture.h"

namespace {

using testing_support::ChartFixture;

// A plot of 600 × 400 pixels at (10, 10) and a tip of 150 × 100: its corners' left edges are
// 14 and 456, their top edges 14 and 306; it moves by 8 pixels along an edge.
const QRect kPlot(10, 10, 600, 400);
const QSize kTip(150, 100);

struct PlacementCase {
  const char* name;
  int markerX;
  int pointerX;
  QSize tip;
  std::vector<QRect> curves;
  QPoint expected;  // the tip's top left corner
};

void PrintTo(const PlacementCase& c, std::ostream* os) {
  *os << c.name << ": marker at " << c.markerX << ", pointer at " << c.pointerX << ", "
      << c.curves.size() << " curve areas -> (" << c.expected.x() << ", " << c.expected.y() << ")";
}

class ReadoutPlacement : public testing::TestWithParam<PlacementCase> {};

TEST_P(ReadoutPlacement, PutsTheTipInTheExpectedCorner) {
  const PlacementCase& c = GetParam();
  const QRect tip = chart::PlaceReadoutTip(kPlot, c.tip, c.markerX, c.pointerX, c.curves);
  EXPECT_EQ(c.tip, tip.size());
  EXPECT_EQ(c.expected, tip.topLeft());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadoutPlacement,
    testing::Values(PlacementCase{"MarkerLeftGoesUpperRight", 100, 100, kTip, {}, {456, 14}},
                    PlacementCase{"MarkerRightGoesUpperLeft", 500, 500, kTip, {}, {14, 14}},
                    PlacementCase{"CurveInTheUpperRightGoesLowerRight",
                                  100,
                                  100,
                                  kTip,
                                  {QRect(500, 50, 5, 5)},
                                  {456, 306}},
                    PlacementCase{"CurvesInBothRightCornersMoveItTowardTheMarker",
                                  300,
                                  300,
                                  kTip,
                                  {QRect(500, 50, 5, 5), QRect(500, 350, 5, 5)},
                                  {344, 14}},
                    PlacementCase{"CurvesAllOverTheFarSideGoToTheNearCorner",
                                  300,
                                  300,
                                  kTip,
                                  {QRect(304, 20, 306, 380)},
                                  {14, 14}},
                    PlacementCase{"CurveAtTheLeftEdgeMovesItAlongTheLowerEdge",
                                  500,
                                  500,
                                  kTip,
                                  {QRect(10, 10, 30, 400), QRect(10, 10, 600, 30)},
                                  {46, 306}},
                    PlacementCase{"PointerUnderTheRightSideGoesLeft", 300, 450, kTip, {}, {14, 14}},
                    PlacementCase{"PointerArrowReachesTheRightSide", 300, 440, kTip, {}, {14, 14}},
                    PlacementCase{
                        "EveryPlaceCoveredTakesTheLeastCoveredRow",
                        300,
                        300,
                        kTip,
                        {QRect(10, 20, 600, 10), QRect(10, 30, 600, 10), QRect(10, 380, 600, 10)},
                        {456, 306}},
                    PlacementCase{"TipTooWideForEitherSideTakesTheFreeCorner",
                                  300,
                                  300,
                                  QSize(400, 100),
                                  {QRect(300, 20, 5, 5)},
                                  {206, 306}}),
    [](const testing::TestParamInfo<PlacementCase>& param) {
      return std::string(param.param.name);
    });

// A build's curves at degree n, m points an interval, and the pointer at x: the tooltip lies in
// the plot, off the marker line, and over none of the curves' pixels of the picture without it.
struct TipCase {
  const char* name;
  int n;
  int m;
  double x;
};

void PrintTo(const TipCase& c, std::ostream* os) {
  *os << c.name << ": N = " << c.n << ", m = " << c.m << ", x = " << c.x;
}

class ReadoutTip : public ChartFixture, public testing::WithParamInterface<TipCase> {};

TEST_P(ReadoutTip, CoversNeitherTheMarkerNorTheCurves) {
  const TipCase& c = GetParam();
  FillLikeBuild(c.n, c.m);
  chart->SetReadout([](double x, int index) {
    return QStringLiteral("k = %1\nx = %2\nF = 0.12345678901234567\nmore text = 1.5")
        .arg(index)
        .arg(x);
  });
  const QImage bare = Picture();
  const QPoint at(static_cast<int>(std::lround(chart->BottomToPixel(c.x))),
                  chart->PlotRect().center().y());
  chart->UpdateReadout(at);
  const QRect tip = chart->ReadoutTipRect();
  ASSERT_FALSE(tip.isEmpty());
  EXPECT_TRUE(chart->PlotRect().contains(tip)) << tip.x() << ", " << tip.y();
  const int marker =
      static_cast<int>(std::lround(chart->ReadoutMarker()->point1->pixelPosition().x()));
  EXPECT_TRUE(marker < tip.left() || marker > tip.right()) << marker;
  EXPECT_TRUE(at.x() < tip.left() || at.x() > tip.right()) << at.x();
  int curvePixels = 0;
  for (const QColor& colour :
       {testing_support::kViolet, testing_support::kRose, testing_support::kYellow}) {
    curvePixels += Count(bare, tip, colour);
  }
  EXPECT_EQ(0, curvePixels);
  // The tip is drawn there.
  const QImage shown = Picture();
  EXPECT_NE(bare.copy(tip), shown.copy(tip));
}

INSTANTIATE_TEST_SUITE_P(Builds, ReadoutTip,
                         testing::Values(TipCase{"Degree5", 5, 10, 1.6},
                                         TipCase{"Degree70NearTheEnd", 70, 10, 1.95},
                                         TipCase{"Degree70NearTheStart", 70, 10, 0.05},
                                         TipCase{"Degree100", 100, 10, 1.5}),
                         [](const testing::TestParamInfo<TipCase>& param) {
                           return std::string(param.param.name);
                         });

// One falling line from the plot's upper-left corner to its lower-right one, drawn from values or
// from their log10 (a series of exponents), on a linear or a logarithmic axis: the tooltip, with
// the pointer on the right, keeps off the line in the left half, which leaves only the lower-left
// corner free.
struct LineCase {
  const char* name;
  bool logarithmic;
  bool exponents;
};

void PrintTo(const LineCase& c, std::ostream* os) {
  *os << c.name << ": " << (c.exponents ? "exponents" : "values") << " on a "
      << (c.logarithmic ? "logarithmic" : "linear") << " axis";
}

class ReadoutTipOverALine : public ChartFixture, public testing::WithParamInterface<LineCase> {};

TEST_P(ReadoutTipOverALine, KeepsOffTheLine) {
  const LineCase& c = GetParam();
  chart->SetLogarithmicLeftAxis(c.logarithmic);
  series1->SetValuesAreExponents(c.exponents);
  // The values' log10 from -2 down to -14, all negative as those of errors are.
  Fill(*series1, 200, [&](double x) {
    const double exponent = -2.0 - 6.0 * x;
    return c.exponents || !c.logarithmic ? exponent : std::pow(10.0, exponent);
  });
  chart->SetReadout([](double x, int index) {
    return QStringLiteral("k = %1\nx = %2\nF = 0.12345678901234567").arg(index).arg(x);
  });
  const QImage bare = Picture();
  ASSERT_GT(Count(bare, chart->PlotRect(), testing_support::kViolet), 0);
  const QPoint at(static_cast<int>(std::lround(chart->BottomToPixel(1.6))),
                  chart->PlotRect().center().y());
  chart->UpdateReadout(at);
  const QRect tip = chart->ReadoutTipRect();
  ASSERT_FALSE(tip.isEmpty());
  EXPECT_LT(tip.right(), at.x());
  EXPECT_EQ(0, Count(bare, tip, testing_support::kViolet)) << tip.x() << ", " << tip.y();
}

INSTANTIATE_TEST_SUITE_P(Lines, ReadoutTipOverALine,
                         testing::Values(LineCase{"ExponentsOnALogarithmicAxis", true, true},
                                         LineCase{"ValuesOnALogarithmicAxis", true, false},
                                         LineCase{"ExponentsOnALinearAxis", false, true}),
                         [](const testing::TestParamInfo<LineCase>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
