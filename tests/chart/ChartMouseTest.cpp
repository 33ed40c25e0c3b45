// Zooming, restoring and scrolling with the mouse.
#include <gtest/gtest.h>

#include <QMenu>
#include <QMessageBox>
#include <QRubberBand>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <ostream>

#include "tests/support/ChartFixture.h"
#include "tests/support/ModalBoxes.h"
#include "tests/support/TestNames.h"

namespace {

using testing_support::ChartFixture;

class ChartMouse : public ChartFixture {
protected:
  void SetUp() override {
    ChartFixture::SetUp();
    FillAll(100, [](double x) { return x * x; });
    Picture();
  }

  void Drag(Qt::MouseButton button, QPoint from, QPoint to) {
    QTest::mousePress(chart.get(), button, Qt::NoModifier, from);
    QTest::mouseMove(chart.get(), (from + to) / 2);
    QTest::mouseMove(chart.get(), to);
    QTest::mouseRelease(chart.get(), button, Qt::NoModifier, to);
    Picture();
  }

  void Wheel(QPointF at, int notches, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWheelEvent event(at, chart->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(chart.get(), &event);
    Picture();
  }

  QPoint PlotPoint(double fx, double fy) const {
    const QRect plot = chart->PlotRect();
    return {plot.left() + static_cast<int>(fx * plot.width()),
            plot.top() + static_cast<int>(fy * plot.height())};
  }
};

TEST_F(ChartMouse, DragTowardsTheLowerRightZoomsToTheRectangle) {
  const QPoint from = PlotPoint(0.2, 0.3);
  const QPoint to = PlotPoint(0.6, 0.7);
  const double x0 = chart->xAxis->pixelToCoord(from.x());
  const double x1 = chart->xAxis->pixelToCoord(to.x());
  const double yTop = chart->yAxis->pixelToCoord(from.y());
  const double yBottom = chart->yAxis->pixelToCoord(to.y());
  Drag(Qt::LeftButton, from, to);
  EXPECT_FALSE(chart->IsAutomaticScaling());
  EXPECT_DOUBLE_EQ(x0, chart->BottomRange().lower);
  EXPECT_DOUBLE_EQ(x1, chart->BottomRange().upper);
  EXPECT_DOUBLE_EQ(yBottom, chart->LeftRange().lower);
  EXPECT_DOUBLE_EQ(yTop, chart->LeftRange().upper);
  // The rectangle's top now is the top of the plot, its bottom at 99 % of the height.
  EXPECT_NEAR(chart->PlotRect().top(), chart->yAxis->coordToPixel(yTop), 1.0);
}

TEST_F(ChartMouse, LargeDragsInOtherDirectionsRestoreAndSmallOnesDoNothing) {
  const QCPRange automaticX = chart->BottomRange();
  const QCPRange automaticY = chart->LeftRange();
  struct Case {
    const char* what;
    QPoint delta;
    bool restores;
  };
  const Case cases[] = {
      {"up and left", {-40, -40}, true},   {"down and left", {-40, 40}, true},
      {"up and right", {40, -40}, true},   {"16 pixels wide", {16, 80}, false},
      {"16 pixels high", {80, 16}, false}, {"small, up and left", {-10, -10}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Drag(Qt::LeftButton, PlotPoint(0.1, 0.1), PlotPoint(0.4, 0.5));  // zoom first
    ASSERT_FALSE(chart->IsAutomaticScaling());
    const QCPRange zoomed = chart->BottomRange();
    const QPoint from = PlotPoint(0.5, 0.5);
    Drag(Qt::LeftButton, from, from + c.delta);
    EXPECT_EQ(c.restores, chart->IsAutomaticScaling());
    if (c.restores) {
      EXPECT_EQ(automaticX, chart->BottomRange());
      EXPECT_EQ(automaticY, chart->LeftRange());
    } else {
      EXPECT_EQ(zoomed, chart->BottomRange());
    }
    Drag(Qt::LeftButton, PlotPoint(0.9, 0.9), PlotPoint(0.1, 0.1));  // back to automatic
  }
}

TEST_F(ChartMouse, RightButtonDragScrollsBothAxes) {
  const QCPRange x = chart->BottomRange();
  const QCPRange y = chart->LeftRange();
  const QRect plot = chart->PlotRect();
  Drag(Qt::RightButton, PlotPoint(0.5, 0.5), PlotPoint(0.5, 0.5) + QPoint(30, 20));
  EXPECT_FALSE(chart->IsAutomaticScaling());
  const double dx = 30.0 * x.size() / plot.width();
  const double dy = 20.0 * y.size() / (0.99 * plot.height());
  EXPECT_NEAR(x.lower - dx, chart->BottomRange().lower, 1e-9);
  EXPECT_NEAR(x.upper - dx, chart->BottomRange().upper, 1e-9);
  EXPECT_NEAR(y.lower + dy, chart->LeftRange().lower, 1e-9);
  EXPECT_NEAR(y.upper + dy, chart->LeftRange().upper, 1e-9);
}

struct RightPress {
  const char* what;
  int pixels;         // the Manhattan length of the move: these more
  bool fromDistance;  // than the drag distance, or these alone
  bool diagonal;      // split between both directions, else to the right only
  bool menu;
};

void PrintTo(const RightPress& p, std::ostream* os) { *os << p.what; }

class RightButton : public ChartMouse, public testing::WithParamInterface<RightPress> {
protected:
  void TearDown() override {
    if (QMenu* menu = chart->OpenMenu()) menu->close();
    ChartMouse::TearDown();
  }
};

// A right press that moves less than the drag distance before its release is a click and opens
// the menu, scrolling nothing on the way; one that moves that far scrolls by the whole move, as
// the pointer goes.
TEST_P(RightButton, ClickOpensTheMenuBelowTheDragDistanceAndScrollsFromIt) {
  const RightPress& p = GetParam();
  const int length = p.pixels + (p.fromDistance ? QApplication::startDragDistance() : 0);
  ASSERT_GE(length, 0);
  const QPoint move = p.diagonal ? QPoint(length / 2, length - length / 2) : QPoint(length, 0);
  const QCPRange x = chart->BottomRange();
  const QCPRange y = chart->LeftRange();
  const QPoint from = PlotPoint(0.5, 0.5);
  QTest::mousePress(chart.get(), Qt::RightButton, Qt::NoModifier, from);
  // The pointer passes every pixel on the way.
  for (int step = 1; step <= std::max(std::abs(move.x()), std::abs(move.y())); ++step) {
    const int along = std::max(std::abs(move.x()), std::abs(move.y()));
    const QPoint at = from + QPoint(move.x() * step / along, move.y() * step / along);
    QTest::mouseMove(chart.get(), at);
    if ((at - from).manhattanLength() < QApplication::startDragDistance()) {
      EXPECT_EQ(x, chart->BottomRange()) << "at " << step;
      EXPECT_EQ(y, chart->LeftRange()) << "at " << step;
    }
  }
  QTest::mouseRelease(chart.get(), Qt::RightButton, Qt::NoModifier, from + move);
  Picture();
  EXPECT_EQ(p.menu, chart->OpenMenu() != nullptr);
  EXPECT_EQ(p.menu, chart->IsAutomaticScaling());
  const QRect plot = chart->PlotRect();
  const double dx = p.menu ? 0.0 : move.x() * x.size() / plot.width();
  const double dy = p.menu ? 0.0 : move.y() * y.size() / (0.99 * plot.height());
  EXPECT_NEAR(x.lower - dx, chart->BottomRange().lower, 1e-9);
  EXPECT_NEAR(x.upper - dx, chart->BottomRange().upper, 1e-9);
  EXPECT_NEAR(y.lower + dy, chart->LeftRange().lower, 1e-9);
  EXPECT_NEAR(y.upper + dy, chart->LeftRange().upper, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, RightButton,
    testing::Values(RightPress{"still", 0, false, false, true},
                    RightPress{"one pixel", 1, false, false, true},
                    RightPress{"distance less one", -1, true, false, true},
                    RightPress{"distance less one, diagonally", -1, true, true, true},
                    RightPress{"the distance", 0, true, false, false},
                    RightPress{"the distance, diagonally", 0, true, true, false},
                    RightPress{"fifty pixels, diagonally", 50, false, true, false}),
    [](const testing::TestParamInfo<RightPress>& test) {
      return testing_support::TestNameOf(test.param.what);
    });

// A notch up divides the spans by 1.25 about the pointer, a notch down multiplies them, Ctrl
// leaves the bottom axis alone; on either left axis the values under the pointer stay there, and
// a drag up and left restores the automatic scaling.
TEST_F(ChartMouse, WheelZoomsAboutThePointer) {
  struct Case {
    const char* what;
    bool logarithmic;
    int notches;
    Qt::KeyboardModifiers modifiers;
    double bottomFactor, leftFactor;
  };
  const double f = chart::TChart::kWheelZoomFactor;
  const Case cases[] = {
      {"up", false, 1, Qt::NoModifier, 1 / f, 1 / f},
      {"two notches up", false, 2, Qt::NoModifier, 1 / (f * f), 1 / (f * f)},
      {"down", false, -1, Qt::NoModifier, f, f},
      {"Ctrl, up", false, 1, Qt::ControlModifier, 1, 1 / f},
      {"Ctrl, down", false, -1, Qt::ControlModifier, 1, f},
      {"logarithmic, up", true, 1, Qt::NoModifier, 1 / f, 1 / f},
      {"logarithmic, Ctrl, down", true, -1, Qt::ControlModifier, 1, f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    chart->SetLogarithmicLeftAxis(c.logarithmic);
    Picture();
    ASSERT_TRUE(chart->IsAutomaticScaling());
    const QCPRange automaticX = chart->BottomRange();
    const QCPRange automaticY = chart->LeftRange();
    const QPoint at = PlotPoint(0.3, 0.6);
    const double x = chart->PixelToBottom(at.x());
    const double y = chart->PixelToLeft(at.y());
    Wheel(at, c.notches, c.modifiers);
    EXPECT_FALSE(chart->IsAutomaticScaling());
    if (c.bottomFactor == 1) {
      EXPECT_EQ(automaticX, chart->BottomRange());
    } else {
      EXPECT_NEAR(at.x(), chart->BottomToPixel(x), 1.0);
    }
    EXPECT_NEAR(at.y(), chart->LeftToPixel(y), 1.0);
    EXPECT_NEAR(automaticX.size() * c.bottomFactor, chart->BottomRange().size(),
                1e-9 * automaticX.size());
    EXPECT_NEAR(automaticY.size() * c.leftFactor, chart->LeftRange().size(),
                1e-9 * automaticY.size());
    Drag(Qt::LeftButton, PlotPoint(0.9, 0.9), PlotPoint(0.1, 0.1));
    EXPECT_TRUE(chart->IsAutomaticScaling());
    EXPECT_EQ(automaticX, chart->BottomRange());
    EXPECT_EQ(automaticY, chart->LeftRange());
  }
}

struct Notches {
  const char* what;
  int degree;  // 0: the fixture's parabola; else curves shaped as a build of this degree
  bool logarithmic;
  QPointF at;  // share of the plot's width and height
  Qt::KeyboardModifiers modifiers;
  int notches = 16;  // in, then as many out; more than 16 reach the narrowest ranges
};

void PrintTo(const Notches& n, std::ostream* os) { *os << n.what; }

class WheelNotches : public ChartMouse, public testing::WithParamInterface<Notches> {};

// Notch after notch, the point under the pointer stays there, whatever the labels do to the plot's
// edges and the axes' scaling; as many notches back give the ranges the chart started from.
TEST_P(WheelNotches, KeepThePointUnderThePointerAndGoBackTheWayTheyCame) {
  const Notches& n = GetParam();
  if (n.degree > 0) FillLikeBuild(n.degree, 10);
  chart->SetLogarithmicLeftAxis(n.logarithmic);
  Picture();
  const QRect plot = chart->PlotRect();
  const QPointF at(plot.left() + n.at.x() * plot.width(), plot.top() + n.at.y() * plot.height());
  const double x = chart->PixelToBottom(at.x());
  const double y = chart->PixelToLeft(at.y());
  const QCPRange startX = chart->BottomRange();
  const QCPRange startY = chart->LeftRange();
  const bool leftOnly = n.modifiers & Qt::ControlModifier;
  const int kNotches = n.notches;
  for (const int direction : {1, -1}) {
    for (int notch = 1; notch <= kNotches; ++notch) {
      Wheel(at, direction, n.modifiers);
      SCOPED_TRACE(testing::Message() << "notch " << notch << (direction > 0 ? " in" : " out"));
      ASSERT_FALSE(chart->IsAutomaticScaling());
      if (leftOnly) {
        EXPECT_EQ(startX, chart->BottomRange());
      } else {
        EXPECT_NEAR(at.x(), chart->BottomToPixel(x), 0.5);
      }
      EXPECT_NEAR(at.y(), chart->LeftToPixel(y), 0.5);
    }
    if (direction > 0 && kNotches > 16) {
      // Down to a unit in the last place a pixel, where no point can be put nearer to the pointer
      // than half a pixel.
      const QCPRange r = chart->BottomRange();
      const double ulp = std::nextafter(r.upper, INFINITY) - r.upper;
      EXPECT_LE(r.size(), 2 * chart->PlotRect().width() * ulp);
    }
    if (direction > 0 && kNotches == 16) {
      const double f = std::pow(chart::TChart::kWheelZoomFactor, kNotches);
      EXPECT_NEAR(startY.size() / f, chart->LeftRange().size(), 1e-9 * startY.size());
      if (!leftOnly) {
        EXPECT_NEAR(startX.size() / f, chart->BottomRange().size(), 1e-9 * startX.size());
      }
    }
  }
  // Ranges once at their narrowest do not widen back to where they were.
  if (kNotches > 16) return;
  const auto relative = [](double a, double b, const QCPRange& r) {
    return std::abs(a - b) / (r.upper / 2 - r.lower / 2) / 2;
  };
  EXPECT_LT(relative(startX.lower, chart->BottomRange().lower, startX), 1e-12);
  EXPECT_LT(relative(startX.upper, chart->BottomRange().upper, startX), 1e-12);
  EXPECT_LT(relative(startY.lower, chart->LeftRange().lower, startY), 1e-12);
  EXPECT_LT(relative(startY.upper, chart->LeftRange().upper, startY), 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Pointers, WheelNotches,
    testing::Values(
        Notches{"middle", 0, false, {0.5, 0.5}, Qt::NoModifier},
        Notches{"upper left, between pixels", 0, false, {0.137, 0.211}, Qt::NoModifier},
        Notches{"lower right", 0, false, {0.93, 0.97}, Qt::NoModifier},
        Notches{"Ctrl, near the top", 0, false, {0.4, 0.05}, Qt::ControlModifier},
        Notches{"logarithmic", 0, true, {0.3, 0.6}, Qt::NoModifier},
        Notches{"N = 5", 5, false, {0.45, 0.35}, Qt::NoModifier},
        Notches{"N = 1000, on the curve's row", 1000, false, {0.5, 0.5}, Qt::NoModifier},
        Notches{"N = 1000, off the middle", 1000, false, {0.23, 0.71}, Qt::NoModifier},
        Notches{"N = 1000, Ctrl", 1000, false, {0.61, 0.48}, Qt::ControlModifier},
        Notches{"N = 1000, logarithmic", 1000, true, {0.7, 0.3}, Qt::NoModifier},
        Notches{"down to the last bits", 0, false, {0.37, 0.62}, Qt::NoModifier, 200},
        Notches{"N = 1000, down to the last bits", 1000, false, {0.55, 0.45}, Qt::NoModifier, 200}),
    [](const testing::TestParamInfo<Notches>& test) {
      return testing_support::TestNameOf(test.param.what);
    });

TEST_F(ChartMouse, ZoomOutlivesARefillOfTheSeries) {
  Drag(Qt::LeftButton, PlotPoint(0.2, 0.2), PlotPoint(0.5, 0.6));
  const QCPRange x = chart->BottomRange();
  const QCPRange y = chart->LeftRange();
  for (auto* s : {series1, series2, series3}) s->Clear();
  FillAll(300, [](double v) { return 5 - v; });
  Picture();
  EXPECT_FALSE(chart->IsAutomaticScaling());
  EXPECT_EQ(x, chart->BottomRange());
  EXPECT_EQ(y, chart->LeftRange());
}

TEST_F(ChartMouse, CancelledDragDoesNotZoom) {
  QTest::mousePress(chart.get(), Qt::LeftButton, Qt::NoModifier, PlotPoint(0.1, 0.1));
  QTest::mouseMove(chart.get(), PlotPoint(0.6, 0.6));
  chart->CancelMouseMode();
  QTest::mouseRelease(chart.get(), Qt::LeftButton, Qt::NoModifier, PlotPoint(0.6, 0.6));
  Picture();
  EXPECT_TRUE(chart->IsAutomaticScaling());
}

// A modal box that opens during a drag blocks the chart's window: the drag ends there, so that
// moving and releasing the button after the box neither zooms nor scrolls.
TEST_F(ChartMouse, AModalBoxEndsADragInProgress) {
  struct Case {
    const char* what;
    Qt::MouseButton button;
    bool rubberBand;
  };
  const Case cases[] = {{"zoom", Qt::LeftButton, true}, {"scroll", Qt::RightButton, false}};
  const auto* rubberBand = chart->findChild<QRubberBand*>();
  ASSERT_NE(nullptr, rubberBand);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTest::mousePress(chart.get(), c.button, Qt::NoModifier, PlotPoint(0.2, 0.2));
    QTest::mouseMove(chart.get(), PlotPoint(0.4, 0.4));
    EXPECT_EQ(c.rubberBand, rubberBand->isVisible());
    const QCPRange x = chart->BottomRange();
    const QCPRange y = chart->LeftRange();
    const auto boxes = testing_support::AnswerBoxes([] {
      QMessageBox box(QMessageBox::Critical, QStringLiteral("Lab"), QStringLiteral("Stop."),
                      QMessageBox::Ok);
      box.setWindowModality(Qt::ApplicationModal);
      box.exec();
    });
    ASSERT_EQ(1u, boxes.size());
    EXPECT_FALSE(rubberBand->isVisible());
    QTest::mouseMove(chart.get(), PlotPoint(0.7, 0.7));
    QTest::mouseRelease(chart.get(), c.button, Qt::NoModifier, PlotPoint(0.7, 0.7));
    Picture();
    EXPECT_EQ(x, chart->BottomRange());
    EXPECT_EQ(y, chart->LeftRange());
  }
}

// Zooming into the left half of the plot near y = 0 doubles the scale both ways: the axes show
// the rectangle's values, the part of the curve x * x that was inside the rectangle fills the
// plot at about twice its length, and the curve leaves the plot's right edge halfway up.
TEST_F(ChartMouse, ZoomedPictureShowsTheCurveMagnified) {
  const QPoint from = PlotPoint(0.0, 0.5);
  const QPoint to = PlotPoint(0.5, 0.99);
  const int yellowInRectangle = Count(Picture(), QRect(from, to), testing_support::kYellow);
  const double left = chart->PixelToBottom(from.x());
  const double right = chart->PixelToBottom(to.x());
  const double top = chart->PixelToLeft(from.y());
  const double bottom = chart->PixelToLeft(to.y());
  Drag(Qt::LeftButton, from, to);
  EXPECT_DOUBLE_EQ(left, chart->BottomRange().lower);
  EXPECT_DOUBLE_EQ(right, chart->BottomRange().upper);
  EXPECT_DOUBLE_EQ(bottom, chart->LeftRange().lower);
  EXPECT_DOUBLE_EQ(top, chart->LeftRange().upper);

  const QImage after = Picture();
  const QRect plot = chart->PlotRect();
  EXPECT_GT(Count(after, plot.adjusted(2, 2, -2, -2), testing_support::kYellow),
            3 * yellowInRectangle / 2);
  // A column near the right edge: the line's middle row against the curve's value there, with
  // the top of the plot at `top` and 99 % of its height at `bottom`.
  const int column = plot.right() - 3;
  const double x = left + (right - left) * (column - plot.left()) / plot.width();
  const double expectedRow = plot.top() + 0.99 * plot.height() * (top - x * x) / (top - bottom);
  const auto [first, last] =
      RowSpan(after, QRect(column, plot.top() + 2, 1, plot.height() - 4), testing_support::kYellow);
  ASSERT_GE(first, 0) << "no curve at the right edge";
  EXPECT_NEAR(expectedRow, (first + last) / 2.0, 3.0);
  EXPECT_NEAR(plot.top() + plot.height() / 2.0, expectedRow, plot.height() / 10.0) << "halfway up";
}

}  // namespace
