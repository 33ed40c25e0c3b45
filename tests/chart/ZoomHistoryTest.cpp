// Back and forward through the views the user has moved to, by the menu and by Alt+Left and
// Alt+Right, and Ctrl+0 for the original scale.
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <iomanip>
#include <ostream>
#include <string>
#include <vector>

#include "chart/AxisLimits.h"
#include "chart/ZoomHistory.h"
#include "tests/support/ChartFixture.h"

// Views in failure messages as their ranges.
namespace chart {
inline void PrintTo(const ChartView& view, std::ostream* os) {
  if (view.automatic) {
    *os << "automatic";
    return;
  }
  *os << std::setprecision(17) << "x [" << view.bottom.lower << ", " << view.bottom.upper
      << "], y [" << view.left.lower << ", " << view.left.upper << "]";
}
}  // namespace chart

namespace {

using chart::ChartView;
using testing_support::ChartFixture;

class ZoomHistoryOfChart : public ChartFixture {
protected:
  void SetUp() override {
    ChartFixture::SetUp();
    FillAll(100, [](double x) { return x * x; });
    Picture();
  }

  ChartView Shown() const {
    if (chart->IsAutomaticScaling()) return ChartView();
    return {false, chart->BottomRange(), chart->LeftRange()};
  }

  QPoint PlotPoint(double fx, double fy) const {
    const QRect plot = chart->PlotRect();
    return {plot.left() + static_cast<int>(fx * plot.width()),
            plot.top() + static_cast<int>(fy * plot.height())};
  }

  void Drag(Qt::MouseButton button, QPoint from, QPoint to) {
    QTest::mousePress(chart.get(), button, Qt::NoModifier, from);
    QTest::mouseMove(chart.get(), (from + to) / 2);
    QTest::mouseMove(chart.get(), to);
    QTest::mouseRelease(chart.get(), button, Qt::NoModifier, to);
    Picture();
  }

  void Wheel(QPointF at, int notches) {
    QWheelEvent event(at, chart->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(chart.get(), &event);
    Picture();
  }

  void Back() {
    chart->BackAction()->trigger();
    Picture();
  }
  void Forward() {
    chart->ForwardAction()->trigger();
    Picture();
  }

  bool CanGoBack() const { return chart->BackAction()->isEnabled(); }
  bool CanGoForward() const { return chart->ForwardAction()->isEnabled(); }
};

// Every way of changing the view makes one step: back retraces them all, forward takes them again.
TEST_F(ZoomHistoryOfChart, BackAndForwardRetraceEveryKindOfStep) {
  EXPECT_FALSE(CanGoBack()) << "nothing to go back to at start";
  EXPECT_FALSE(CanGoForward());
  struct Step {
    const char* what;
    std::function<void()> take;
  };
  const std::vector<Step> steps = {
      {"a zoom drag", [&] { Drag(Qt::LeftButton, PlotPoint(0.2, 0.2), PlotPoint(0.7, 0.8)); }},
      {"a run of wheel notches at one place",
       [&] {
         for (int i = 0; i < 3; ++i) Wheel(PlotPoint(0.3, 0.4), 1);
       }},
      {"a scroll", [&] { Drag(Qt::RightButton, PlotPoint(0.5, 0.5), PlotPoint(0.6, 0.3)); }},
      {"the axis limits",
       [&] {
         chart->ShowLimits(chart::AxisLimits{{0.25, 0.75, 0.125, 0.5}});
       }},
      {"a fit to the series", [&] { chart->FitLeftToSeries(0); }},
      {"the original scale", [&] { chart->RestoreScalingAction()->trigger(); }},
      {"a zoom after it", [&] { Drag(Qt::LeftButton, PlotPoint(0.1, 0.1), PlotPoint(0.4, 0.5)); }},
  };
  std::vector<ChartView> views = {Shown()};
  for (const Step& step : steps) {
    step.take();
    views.push_back(Shown());
    SCOPED_TRACE(step.what);
    EXPECT_NE(views[views.size() - 2], views.back()) << "the step changes the view";
    EXPECT_TRUE(CanGoBack());
    EXPECT_FALSE(CanGoForward());
  }
  for (std::size_t i = views.size() - 1; i-- > 0;) {
    SCOPED_TRACE(i == 0 ? "the start" : steps[i - 1].what);
    Back();
    EXPECT_EQ(views[i], Shown());
    EXPECT_EQ(i > 0, CanGoBack());
    EXPECT_TRUE(CanGoForward());
  }
  Back();  // nothing there: the start stays
  EXPECT_EQ(views[0], Shown());
  for (std::size_t i = 1; i < views.size(); ++i) {
    SCOPED_TRACE(steps[i - 1].what);
    Forward();
    EXPECT_EQ(views[i], Shown());
    EXPECT_TRUE(CanGoBack());
    EXPECT_EQ(i + 1 < views.size(), CanGoForward());
  }
}

// A new step after some back ones drops those ahead, as a browser's history does.
TEST_F(ZoomHistoryOfChart, ANewStepDropsTheViewsAhead) {
  const ChartView start = Shown();
  Drag(Qt::LeftButton, PlotPoint(0.2, 0.2), PlotPoint(0.7, 0.8));
  const ChartView first = Shown();
  Drag(Qt::LeftButton, PlotPoint(0.2, 0.2), PlotPoint(0.7, 0.8));
  Drag(Qt::LeftButton, PlotPoint(0.2, 0.2), PlotPoint(0.7, 0.8));
  Back();
  Back();
  EXPECT_EQ(first, Shown());
  EXPECT_TRUE(CanGoForward());
  Wheel(PlotPoint(0.5, 0.5), -1);
  const ChartView other = Shown();
  EXPECT_FALSE(CanGoForward()) << "the two zooms ahead are gone";
  Back();
  EXPECT_EQ(first, Shown());
  Forward();
  EXPECT_EQ(other, Shown());
  Back();
  Back();
  EXPECT_EQ(start, Shown());
  EXPECT_FALSE(CanGoBack());
}

// Alt+Left and Alt+Right step through the history and Ctrl+0 restores the original scale, as
// the menu's entries show; a click that opens the menu makes no step.
TEST_F(ZoomHistoryOfChart, KeysStepBackAndForwardAndRestoreTheScale) {
  EXPECT_EQ(QKeySequence(Qt::ALT | Qt::Key_Left), chart->BackAction()->shortcut());
  EXPECT_EQ(QKeySequence(Qt::ALT | Qt::Key_Right), chart->ForwardAction()->shortcut());
  EXPECT_EQ(QKeySequence(Qt::CTRL | Qt::Key_0), chart->RestoreScalingAction()->shortcut());
  chart->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(chart.get()));
  const auto key = [&](Qt::Key k, Qt::KeyboardModifier modifier) {
    QTest::keyClick(chart.get(), k, modifier);
    Picture();
  };
  const ChartView start = Shown();
  Drag(Qt::LeftButton, PlotPoint(0.2, 0.2), PlotPoint(0.7, 0.8));
  const ChartView zoomed = Shown();
  key(Qt::Key_0, Qt::ControlModifier);
  EXPECT_TRUE(chart->IsAutomaticScaling());
  key(Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(zoomed, Shown());
  key(Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(start, Shown());
  key(Qt::Key_Right, Qt::AltModifier);
  EXPECT_EQ(zoomed, Shown());
  EXPECT_TRUE(CanGoForward());
}

// While the chart scales itself, a build's new points start the history anew: the views it held
// were of the curves before. A zoom kept through a build keeps its history too.
TEST_F(ZoomHistoryOfChart, ANewBuildRestartsTheHistoryOnlyWhileTheScaleIsAutomatic) {
  Drag(Qt::LeftButton, PlotPoint(0.2, 0.2), PlotPoint(0.7, 0.8));
  const ChartView zoomed = Shown();
  FillLikeBuild(5, 10);
  Picture();
  EXPECT_EQ(zoomed, Shown()) << "the zoom outlives the build";
  EXPECT_TRUE(CanGoBack());
  Back();
  EXPECT_TRUE(chart->IsAutomaticScaling());
  EXPECT_TRUE(CanGoForward());
  FillLikeBuild(7, 10);
  Picture();
  EXPECT_TRUE(chart->IsAutomaticScaling());
  EXPECT_FALSE(CanGoBack());
  EXPECT_FALSE(CanGoForward()) << "the zoom of the build before is gone";
}

// A switch of the left axis between linear and logarithmic leaves nothing to go back to.
TEST_F(ZoomHistoryOfChart, SwitchingTheLeftAxisStartsTheHistoryAnew) {
  Drag(Qt::LeftButton, PlotPoint(0.2, 0.2), PlotPoint(0.7, 0.8));
  ASSERT_TRUE(CanGoBack());
  chart->SetLogarithmicLeftAxis(true);
  EXPECT_FALSE(CanGoBack());
  EXPECT_FALSE(CanGoForward());
}

// The history itself: a step back to where it began is none, and the oldest views go first.
TEST(ZoomHistory, KeepsDistinctStepsUpToItsSize) {
  chart::ZoomHistory history;
  const auto view = [](double x) { return ChartView{false, QCPRange(x, x + 1), QCPRange(0, 1)}; };
  history.Record(ChartView());
  EXPECT_FALSE(history.CanGoBack()) << "the view shown is no step";
  history.Record(view(1));
  history.ReplaceCurrent(view(2));
  EXPECT_EQ(view(2), history.Current());
  history.ReplaceCurrent(ChartView());
  EXPECT_FALSE(history.CanGoBack()) << "a step that came back to its start";
  for (std::size_t i = 1; i <= chart::ZoomHistory::kMaxViews + 10; ++i)
    history.Record(view(static_cast<double>(i)));
  std::size_t back = 0;
  while (history.CanGoBack()) {
    history.Back();
    ++back;
  }
  EXPECT_EQ(chart::ZoomHistory::kMaxViews - 1, back);
  EXPECT_EQ(view(11), history.Current());
}

}  // namespace
