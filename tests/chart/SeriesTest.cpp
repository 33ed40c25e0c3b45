/*
 * Checks how a chart's line series orders its points by x, resolves colours and labels, follows
 * its bounds, delays painting and behaves when memory runs out. Each series test makes its own
 * chart and takes a series from AddSeries by reference, then appends with AddXY, which returns the
 * index where the point landed, and reads the points back by index. Painting waits for the event
 * loop, so the repaint test drains pending events before it starts to count. The out-of-memory
 * test runs in a child process, because the lowered limit would otherwise hold for the tests after
 * it.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QSignalSpy>
#include <new>
#include <vector>

#include "chart/MemoryBudget.h"
#include "chart/TChart.h"

namespace {

using chart::clDefault;
using chart::TChart;
using chart::TLineSeries;

// 16711808 is 0xFF0080 with red in the lowest byte: red 0x80 = 128, green 0, blue 0xFF = 255.
constexpr chart::TColor kViolet = 16711808;  // RGB(128, 0, 255)

struct Append {
  double x;
  // The index at the moment of the append; a later point with a smaller x can still push this one
  // further back.
  int expectedIndex;
};

// A new point goes behind the last point whose x is not greater than its own. In "after equal
// ones" the list holds x = 0, 1, 1, 2 when another 1 arrives: it lands at index 3, before the 2,
// and the y values read 0, 1, 2, 4, 3.
TEST(TLineSeries, KeepsPointsOrderedAndPutsASmallerXAfterItsEqualOnes) {
  struct Case {
    const char* what;
    std::vector<Append> appends;
    std::vector<double> order;  // the y of each point, in list order
  };
  // Each point's y is its position in the appends, so the order shows where it went.
  const std::vector<Case> cases = {
      {"increasing", {{0, 0}, {1, 1}, {2, 2}}, {0, 1, 2}},
      {"equal x append", {{1, 0}, {1, 1}, {1, 2}}, {0, 1, 2}},
      {"smaller goes in", {{0, 0}, {2, 1}, {1, 1}}, {0, 2, 1}},
      {"smallest goes first", {{1, 0}, {2, 1}, {0, 0}}, {2, 0, 1}},
      {"after equal ones", {{0, 0}, {1, 1}, {1, 2}, {2, 3}, {1, 3}}, {0, 1, 2, 4, 3}},
      {"before equal to first", {{1, 0}, {1, 1}, {0.5, 0}}, {2, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TChart chart;
    TLineSeries& s = chart.AddSeries();
    for (std::size_t i = 0; i < c.appends.size(); ++i) {
      EXPECT_EQ(c.appends[i].expectedIndex,
                s.AddXY(c.appends[i].x, static_cast<double>(i), QStringLiteral(" "), clDefault))
          << "append " << i;
    }
    ASSERT_EQ(static_cast<int>(c.order.size()), s.Count());
    for (int i = 0; i < s.Count(); ++i) {
      EXPECT_EQ(c.order[static_cast<std::size_t>(i)], s.YValue(i)) << "point " << i;
      if (i > 0) {
        EXPECT_LE(s.XValue(i - 1), s.XValue(i));
      }
    }
  }
}

TEST(TLineSeries, DefaultColourMeansTheSeriesColour) {
  TChart chart;
  TLineSeries& s = chart.AddSeries();
  s.SetSeriesColor(kViolet);
  s.AddXY(0, 0, QStringLiteral(" "), clDefault);
  s.AddXY(1, 0, QStringLiteral(" "), 0x000000FF);
  EXPECT_EQ(kViolet, s.ValueColor(0));
  EXPECT_EQ(0x000000FFu, s.ValueColor(1));
  EXPECT_TRUE(s.HasPointColours());
  // The colour changes after the points were added, which shows that clDefault is resolved on
  // reading and not replaced by the colour of the time.
  s.SetSeriesColor(chart::clYellow);
  EXPECT_EQ(chart::clYellow, s.ValueColor(0)) << "follows the series colour";
}

TEST(TLineSeries, StoresLabelsAndSharesEqualOnes) {
  TChart chart;
  TLineSeries& s = chart.AddSeries();
  for (int i = 0; i < 1000; ++i) s.AddXY(i, i, QStringLiteral(" "), clDefault);
  s.AddXY(2000, 0, QStringLiteral("last"), clDefault);
  // This point goes in at index 501, after x = 500, and moves "last" from 1000 to 1001, so the
  // labels have to move along with their points.
  s.AddXY(500.5, 0, QStringLiteral("middle"), clDefault);
  EXPECT_EQ(QStringLiteral(" "), s.Label(0));
  EXPECT_EQ(QStringLiteral(" "), s.Label(999));
  EXPECT_EQ(QStringLiteral("middle"), s.Label(501));
  EXPECT_EQ(QStringLiteral("last"), s.Label(1001));
}

TEST(TLineSeries, ClearEmptiesAndBoundsFollowThePoints) {
  TChart chart;
  TLineSeries& s = chart.AddSeries();
  s.AddXY(1, 5, QStringLiteral(" "), clDefault);
  s.AddXY(3, -2, QStringLiteral(" "), clDefault);
  s.AddXY(0.5, 7, QStringLiteral(" "), clDefault);
  const TLineSeries::Bounds b = s.PointBounds();
  EXPECT_EQ(0.5, b.minX);
  EXPECT_EQ(3, b.maxX);
  EXPECT_EQ(-2, b.minY);
  EXPECT_EQ(7, b.maxY);
  // Clearing must also forget the old extremes: with 0.5 kept as the smallest x, the bounds after
  // the single new point at 9 would be wrong.
  s.Clear();
  EXPECT_EQ(0, s.Count());
  EXPECT_FALSE(s.HasPointColours());
  EXPECT_EQ(0, s.AddXY(9, 9, QStringLiteral(" "), clDefault));
  EXPECT_EQ(9, s.PointBounds().minX);
}

TEST(TLineSeries, AppendsOnlyScheduleOneRepaint) {
  TChart chart;
  chart.resize(681, 521);
  TLineSeries& s = chart.AddSeries();
  // Paints still pending from creating and resizing the chart are run here, before the spy exists,
  // so that they are not counted.
  QApplication::processEvents();
  QSignalSpy replots(&chart, &QCustomPlot::afterReplot);
  for (int i = 0; i < 300000; ++i) s.AddXY(i, i % 7, QStringLiteral(" "), clDefault);
  s.Clear();
  for (int i = 0; i < 300000; ++i) s.AddXY(i, i % 7, QStringLiteral(" "), clDefault);
  EXPECT_EQ(0, replots.count()) << "nothing is painted while appending";
  // The 600000 appends and the clearing between them left their requests to the event loop, where
  // they must merge into a single replot.
  QApplication::processEvents();
  EXPECT_EQ(1, replots.count());
}

TEST(MemoryBudget, RefusesWhatTheMachineCannotHold) {
  EXPECT_TRUE(chart::MemoryAvailableFor(1 << 20));
  // 2^60 bytes is an exbibyte, against the mebibyte asked for above.
  EXPECT_FALSE(chart::MemoryAvailableFor(std::size_t{1} << 60));
}

// In a child process whose address space is capped, appending runs out of memory: the append
// fails with std::bad_alloc (which the window reports as "Out of memory") and the points before
// it stay.
TEST(TLineSeriesDeathTest, RunningOutOfMemoryFailsTheAppendAndKeepsThePoints) {
  // In this style the child starts the test program anew instead of going on from a bare fork,
  // which matters once other threads may be running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        TChart chart;
        TLineSeries& s = chart.AddSeries();
        rlimit limit{};
        getrlimit(RLIMIT_AS, &limit);
        limit.rlim_cur = std::size_t{1} << 30;  // far below what 10^8 points would need
        setrlimit(RLIMIT_AS, &limit);
        int appended = 0;
        try {
          // The counter is declared outside the try block, so the handler still knows how many
          // appends succeeded; the one that threw is not counted.
          for (; appended < 100000000; ++appended) {
            s.AddXY(appended, 1.0, QStringLiteral(" "), clDefault);
          }
        } catch (const std::bad_alloc&) {
          // An equal count shows that the failed append left no point behind, and the last x that
          // the end of the list is intact. Exit code 2 means lost points or a failure before a
          // million appends, 3 that memory never ran out.
          const bool kept = s.Count() == appended && s.XValue(appended - 1) == appended - 1;
          std::exit(kept && appended > 1000000 ? 0 : 2);
        }
        std::exit(3);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
