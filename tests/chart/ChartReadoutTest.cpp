// The readout: the point nearest to the pointer in x, its text in a tooltip and a marker line.
#include <gtest/gtest.h>

#include <QTest>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/ChartFixture.h"

namespace {

using testing_support::ChartFixture;

TEST(ChartReadoutSearch, NearestPointIndexOnASmallSeries) {
  chart::TChart chart;
  EXPECT_EQ(-1, chart.NearestPointIndex(0.0));
  chart::TLineSeries& series = chart.AddSeries();
  EXPECT_EQ(-1, chart.NearestPointIndex(0.0));
  for (double x : {1.0, 2.0, 4.0, 8.0}) series.AddXY(x, x, QStringLiteral(" "), chart::clDefault);
  EXPECT_EQ(0, chart.NearestPointIndex(-100.0));  // before the first point
  EXPECT_EQ(0, chart.NearestPointIndex(1.0));
  EXPECT_EQ(0, chart.NearestPointIndex(1.4));
  EXPECT_EQ(1, chart.NearestPointIndex(1.6));  // between two
  EXPECT_EQ(1, chart.NearestPointIndex(2.9));
  EXPECT_EQ(2, chart.NearestPointIndex(3.1));
  EXPECT_EQ(1, chart.NearestPointIndex(3.0));  // halfway: the lower one
  EXPECT_EQ(3, chart.NearestPointIndex(7.9));
  EXPECT_EQ(3, chart.NearestPointIndex(1e300));  // after the last
}

class ChartReadout : public ChartFixture {
protected:
  void SetUp() override {
    ChartFixture::SetUp();
    FillAll(100, [](double x) { return x * x; });
    // Records what the chart asks for, and returns a text that names the index, so a test can
    // match ReadoutText() to the call.
    chart->SetReadout([this](double x, int index) {
      calls.push_back({x, index});
      return QStringLiteral("point %1").arg(index);
    });
    // Draws once, so that the plot's rectangle is settled before PlotPoint() reads it.
    Picture();
  }

  // Turns shares of the plot into a pixel. The share fy counts from the top, so 0.9 is near the
  // bottom axis.
  QPoint PlotPoint(double fx, double fy) const {
    const QRect plot = chart->PlotRect();
    return {plot.left() + static_cast<int>(fx * plot.width()),
            plot.top() + static_cast<int>(fy * plot.height())};
  }

  struct Call {
    double x;
    int index;
  };
  std::vector<Call> calls;
};

TEST_F(ChartReadout, MovingOverThePlotShowsTheNearestPointAndLeavingHidesIt) {
  EXPECT_TRUE(chart->hasMouseTracking());
  const QPoint at = PlotPoint(0.37, 0.5);
  QTest::mouseMove(chart.get(), at);
  // Follows the chart's own conversion from the pointer's pixel to x, then to the nearest point.
  // The stop at 0 rules out both "none" and the first point, which a broken lookup could give by
  // chance.
  const int expected = chart->NearestPointIndex(chart->PixelToBottom(at.x()));
  ASSERT_GT(expected, 0);
  // calls.back() on an empty vector is undefined, so the test has to stop here.
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(expected, calls.back().index);
  // The text function gets the x of the point, not that of the pointer; the marker stands there
  // too.
  EXPECT_EQ(chart->Series(0).XValue(expected), calls.back().x);
  EXPECT_EQ(expected, chart->ReadoutIndex());
  EXPECT_EQ(QStringLiteral("point %1").arg(expected), chart->ReadoutText());
  ASSERT_TRUE(chart->ReadoutMarker()->visible());
  EXPECT_NEAR(chart->BottomToPixel(calls.back().x),
              chart->ReadoutMarker()->point1->pixelPosition().x(), 0.5);
  // The marker is drawn: a dark column at its x in the middle of the plot.
  const QImage picture = Picture();
  const int column = static_cast<int>(std::lround(chart->BottomToPixel(calls.back().x)));
  // The curve is clear of this pixel: at about x = 0.74 it has the value 0.55 out of 4, which is
  // drawn near 0.85 of the height, above the row at 0.9.
  const QColor drawn = picture.pixelColor(column, PlotPoint(0.0, 0.9).y());
  EXPECT_LT(drawn.lightness(), 100);

  // The event is sent directly, as moving the simulated pointer inside the chart would not produce
  // it.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(chart.get(), &leave);
  EXPECT_FALSE(chart->ReadoutMarker()->visible());
  EXPECT_EQ(-1, chart->ReadoutIndex());
  EXPECT_TRUE(chart->ReadoutText().isEmpty());
  // The same pixel is light again, so the dark one was the marker.
  EXPECT_GT(Picture().pixelColor(column, PlotPoint(0.0, 0.9).y()).lightness(), 100);

  // Outside the plot there is none either.
  QTest::mouseMove(chart.get(), at + QPoint(3, 0));
  // The marker must be back first, or the check after leaving the plot would prove nothing.
  ASSERT_TRUE(chart->ReadoutMarker()->visible());
  QTest::mouseMove(chart.get(), chart->PlotRect().bottomLeft() + QPoint(-5, 5));
  EXPECT_FALSE(chart->ReadoutMarker()->visible());
}

// A drag from one point of the plot to another, given as shares of its width and height: with the
// left button it zooms to its rectangle, with the right one it scrolls.
struct ReadoutDrag {
  const char* name;
  // Also selects which outcome the test expects.
  Qt::MouseButton button;
  QPointF from;
  QPointF to;
};

void PrintTo(const ReadoutDrag& drag, std::ostream* os) {
  *os << drag.name << " drag from (" << drag.from.x() << ", " << drag.from.y() << ") to ("
      << drag.to.x() << ", " << drag.to.y() << ")";
}

class ChartReadoutDrag : public ChartReadout, public testing::WithParamInterface<ReadoutDrag> {};

TEST_P(ChartReadoutDrag, NoReadoutDuringTheDragAndTheDragStillWorks) {
  const ReadoutDrag& drag = GetParam();
  const QPoint from = PlotPoint(drag.from.x(), drag.from.y());
  const QPoint to = PlotPoint(drag.to.x(), drag.to.y());
  // Converted before the drag, because zooming changes what a pixel stands for.
  const double x0 = chart->PixelToBottom(from.x());
  const double x1 = chart->PixelToBottom(to.x());
  const QCPRange before = chart->BottomRange();
  QTest::mouseMove(chart.get(), from);
  // Showing before the press, so that its vanishing is due to the press.
  ASSERT_TRUE(chart->ReadoutMarker()->visible());
  QTest::mousePress(chart.get(), drag.button, Qt::NoModifier, from);
  EXPECT_FALSE(chart->ReadoutMarker()->visible());
  // Drops the call made by hovering; from here on none may come until the release.
  calls.clear();
  QTest::mouseMove(chart.get(), (from + to) / 2);
  QTest::mouseMove(chart.get(), to);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(chart->ReadoutMarker()->visible());
  EXPECT_EQ(-1, chart->ReadoutIndex());
  QTest::mouseRelease(chart.get(), drag.button, Qt::NoModifier, to);
  // The right button also serves the menu, which a drag must not open.
  EXPECT_EQ(nullptr, chart->OpenMenu());
  EXPECT_FALSE(chart->IsAutomaticScaling());
  if (drag.button == Qt::LeftButton) {
    // The pixel columns where the drag began and ended become the ends of the axis.
    EXPECT_DOUBLE_EQ(x0, chart->BottomRange().lower);
    EXPECT_DOUBLE_EQ(x1, chart->BottomRange().upper);
  } else {
    // Dragging to the right pulls the curve along, so smaller x values come into view.
    EXPECT_LT(chart->BottomRange().lower, before.lower);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Drags, ChartReadoutDrag,
    testing::Values(ReadoutDrag{"Zoom", Qt::LeftButton, {0.2, 0.3}, {0.6, 0.7}},
                    ReadoutDrag{"Scroll", Qt::RightButton, {0.5, 0.5}, {0.7, 0.5}}),
    [](const testing::TestParamInfo<ReadoutDrag>& test) { return std::string(test.param.name); });

TEST(ChartReadoutHook, WithoutATextThereIsNoReadout) {
  chart::TChart chart;
  chart.resize(400, 300);
  chart::TLineSeries& series = chart.AddSeries();
  for (int i = 0; i <= 10; ++i) series.AddXY(i, i, QStringLiteral(" "), chart::clDefault);
  // Shown and laid out before PlotRect() is asked for its centre.
  chart.show();
  QApplication::processEvents();
  // Calls the update directly with a point inside the plot, so the missing text is the only reason
  // for there being no readout.
  chart.UpdateReadout(chart.PlotRect().center());
  EXPECT_FALSE(chart.ReadoutMarker()->visible());
  EXPECT_EQ(-1, chart.ReadoutIndex());
}

}  // namespace
