// The labels of both axes keep apart at every zoom: from spans a double cannot resolve to the
// whole range of the doubles, about zero and far from it, on the window's chart as it is drawn.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <iomanip>
#include <limits>
#include <ostream>
#include <string>

#include "chart/AxisLimits.h"
#include "chart/ChartMetrics.h"
#include "chart/LabelSpacing.h"
#include "chart/NumberFormat.h"
#include "tests/support/AxisLabelReading.h"
#include "tests/support/ChartFixture.h"
#include "tests/support/TestNames.h"

namespace {

using testing_support::ChartFixture;

constexpr double kMax = std::numeric_limits<double>::max();

struct Place {
  const char* what;
  double centre;
  QSize chartSize;
};

void PrintTo(const Place& p, std::ostream* os) {
  *os << p.what << ", about " << std::setprecision(17) << p.centre << ", " << p.chartSize.width()
      << "x" << p.chartSize.height();
}

// The main window's chart, and the errors window's once a build has filled its table.
const QSize kMainChart(681, 521);
const QSize kErrorsChart(816, 430);

// Spans relative to the centre (to 1 about zero): below what a double resolves, through the
// deep zooms where labels share most of their digits, to the widest ranges.
constexpr double kRelativeSpans[] = {1e-30, 1e-17, 3e-16, 1e-15, 7.5e-14, 1e-13,
                                     3e-12, 1e-10, 1e-8,  1e-6,  1e-4,    1e-2,
                                     1,     1e2,   1e10,  1e50,  1e150,   1e300};

// [centre - span/2, centre + span/2] within the finite doubles, and never a single value.
QCPRange RangeAbout(double centre, double relative) {
  const double span = relative * std::max(1.0, std::abs(centre));
  const double half = std::isfinite(span) ? span / 2 : kMax;
  double lower = std::max(-kMax, centre - half), upper = std::min(kMax, centre + half);
  if (!std::isfinite(lower)) lower = -kMax;
  if (!std::isfinite(upper)) upper = kMax;
  if (!(lower < upper)) upper = std::nextafter(lower, kMax);
  return {lower, upper};
}

// The curves of a build at N = 1000, m = 10 on a chart of the window's size.
class LabelChecks : public ChartFixture {
protected:
  void SetUpAt(const QSize& size) {
    chart->resize(size);
    FillLikeBuild(1000, 10);
    chart->RepaintNow();
  }

  // Neighbouring labels of the axis stand more than a pixel apart along it.
  static void ExpectApart(const QCPAxis& axis) {
    const QVector<QRectF> rects = testing_support::TickLabelRects(axis);
    const bool horizontal = axis.orientation() == Qt::Horizontal;
    for (qsizetype i = 1; i < rects.size(); ++i) {
      const double gap = horizontal ? rects[i].left() - rects[i - 1].right()
                                    : rects[i - 1].top() - rects[i].bottom();
      EXPECT_GT(gap, 1.0) << "labels " << axis.tickVectorLabels()[i - 1].toStdString() << " and "
                          << axis.tickVectorLabels()[i].toStdString();
    }
  }

  // Each label reads its own tick, nearer to it than to its neighbours.
  static void ExpectRead(const QVector<double>& ticks, const QVector<double>& values) {
    for (qsizetype i = 0; i < ticks.size(); ++i) {
      double room = kMax;
      if (i > 0) room = std::min(room, ticks[i] / 2 - ticks[i - 1] / 2);
      if (i + 1 < ticks.size()) room = std::min(room, ticks[i + 1] / 2 - ticks[i] / 2);
      EXPECT_LT(std::abs(values[i] - ticks[i]), room)
          << std::setprecision(17) << "tick " << ticks[i] << " reads " << values[i];
    }
  }

  bool IsPoint(double x) const {
    const auto& points = series1->Points();
    const auto at = std::lower_bound(points.begin(), points.end(), x,
                                     [](const auto& p, double v) { return p.x < v; });
    return at != points.end() && at->x == x;
  }

  void ExpectReadableAt(const QCPRange& range) {
    chart->ShowLimits(chart::AxisLimits{{range.lower, range.upper, range.lower, range.upper}});
    ExpectReadable();
  }

  void ExpectReadable() {
    const QLocale locale = chart->locale();
    const QVector<double> bottom = chart->BottomTicks(), left = chart->LeftTicks();
    const QVector<QString> bottomLabels = chart->xAxis->tickVectorLabels();
    const QVector<QString> leftLabels = chart->yAxis->tickVectorLabels();
    const QString caption = chart->xAxis->label();
    SCOPED_TRACE(testing::Message()
                 << std::setprecision(17) << "shown " << chart->BottomRange().lower << " .. "
                 << chart->BottomRange().upper << ", bottom labels "
                 << QStringList(bottomLabels.begin(), bottomLabels.end())
                        .join(QStringLiteral(" | "))
                        .toStdString()
                 << ", caption \"" << caption.toStdString() << "\", left labels "
                 << QStringList(leftLabels.begin(), leftLabels.end())
                        .join(QStringLiteral(" | "))
                        .toStdString());
    ASSERT_EQ(bottom.size(), bottomLabels.size());
    ASSERT_EQ(left.size(), leftLabels.size());
    EXPECT_GE(bottom.size(), 2);
    EXPECT_GE(left.size(), 2);
    ExpectApart(*chart->xAxis);
    ExpectApart(*chart->yAxis);
    // The caption fits the chart, clear of the labels above it (QCustomPlot lays it out below).
    EXPECT_LT(QFontMetrics(chart->xAxis->labelFont()).horizontalAdvance(caption), chart->width());

    QVector<double> bottomValues, leftValues;
    bool atPoints = !bottom.isEmpty() && caption.isEmpty();
    for (const double x : bottom) atPoints = atPoints && IsPoint(x);
    for (qsizetype i = 0; i < bottom.size(); ++i) {
      if (atPoints) {
        // At points: the point's x in the pattern, however near its neighbours.
        EXPECT_EQ(chart::BrokenAtBlanks(chart::FormatAxisNumber(bottom[i], locale)),
                  bottomLabels[i]);
      } else {
        bottomValues.push_back(testing_support::BottomLabelValue(bottomLabels[i], caption, locale));
      }
    }
    if (!atPoints) ExpectRead(bottom, bottomValues);
    for (const QString& label : leftLabels)
      leftValues.push_back(testing_support::ReadLabel(label, locale));
    ExpectRead(left, leftValues);
  }
};

class LabelLayout : public LabelChecks, public testing::WithParamInterface<Place> {
protected:
  void SetUp() override {
    LabelChecks::SetUp();
    SetUpAt(GetParam().chartSize);
  }
};

TEST_P(LabelLayout, LabelsKeepApartAndReadTheirTicksAtEveryZoom) {
  for (const double relative : kRelativeSpans) {
    const QCPRange range = RangeAbout(GetParam().centre, relative);
    SCOPED_TRACE(testing::Message() << std::setprecision(17) << "asked " << range.lower << " .. "
                                    << range.upper << " (relative " << relative << ")");
    ExpectReadableAt(range);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Zooms, LabelLayout,
    testing::Values(Place{"main, about zero", 0, kMainChart},
                    Place{"main, about one", 1, kMainChart},
                    Place{"main, at the deep zoom", 0.99999999974330749, kMainChart},
                    Place{"main, about -F", -0.15110463478971101, kMainChart},
                    Place{"main, about 1e300", 1e300, kMainChart},
                    Place{"main, about -1e300", -1e300, kMainChart},
                    Place{"main, near the largest double", 1.7e308, kMainChart},
                    Place{"main, about 1e-300", 1e-300, kMainChart},
                    Place{"main, about 7.3e-200", 7.3e-200, kMainChart},
                    Place{"main, about 123456789", 123456789, kMainChart},
                    Place{"errors, about zero", 0, kErrorsChart},
                    Place{"errors, about one", 1, kErrorsChart},
                    Place{"errors, about 1e300", 1e300, kErrorsChart},
                    Place{"errors, about -3e-17", -3e-17, kErrorsChart}),
    [](const testing::TestParamInfo<Place>& test) {
      return testing_support::TestNameOf(test.param.what);
    });

struct Window {
  const char* what;
  QSize chartSize;
};

void PrintTo(const Window& w, std::ostream* os) {
  *os << w.what << ", " << w.chartSize.width() << "x" << w.chartSize.height();
}

class WindowChartLabels : public LabelChecks, public testing::WithParamInterface<Window> {
protected:
  void SetUp() override {
    LabelChecks::SetUp();
    SetUpAt(GetParam().chartSize);
  }
};

// The zoom the axis limits' dialog gives in the main window at N = 1000, m = 10, where the
// bottom labels used to run into one string: fewer labels, or the part they share shown once.
TEST_P(WindowChartLabels, TheDeepZoomNearOneReadsAsLabelsApart) {
  ExpectReadableAt(QCPRange(0.99999999974327, 0.999999999743345));
  const QString caption = chart->xAxis->label();
  if (!caption.isEmpty()) {
    EXPECT_TRUE(caption.startsWith(QStringLiteral("0.99999999974"))) << caption.toStdString();
  }
}

// A titled axis keeps its title in front of the shared part: "x = 0.9999999997433 + k·1E-14".
TEST_P(WindowChartLabels, TheTitleLeadsTheSharedPartOfTheLabels) {
  constexpr double kLower = 0.99999999974327, kUpper = 0.999999999743345;
  chart->ShowLimits(chart::AxisLimits{{kLower, kUpper, kLower, kUpper}});
  const QString shared = chart->xAxis->label();
  if (shared.isEmpty()) GTEST_SKIP() << "the labels at the points fit at this width";
  chart->SetBottomTitle(QStringLiteral("x"));
  chart->RepaintNow();
  EXPECT_EQ("x = " + shared.toStdString(), chart->xAxis->label().toStdString());
  chart->SetBottomTitle(QString());
  chart->RepaintNow();
  EXPECT_EQ(shared.toStdString(), chart->xAxis->label().toStdString());
}

// At the scale the chart takes itself, the labels are those of the points, without a caption.
TEST_P(WindowChartLabels, TheAutomaticScaleKeepsItsLabelsAtThePoints) {
  ASSERT_TRUE(chart->IsAutomaticScaling());
  ExpectReadable();
  EXPECT_EQ("", chart->xAxis->label().toStdString());
  for (const double x : chart->BottomTicks()) EXPECT_TRUE(IsPoint(x)) << x;
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowChartLabels,
                         testing::Values(Window{"main", kMainChart},
                                         Window{"errors", kErrorsChart}),
                         [](const testing::TestParamInfo<Window>& test) {
                           return testing_support::TestNameOf(test.param.what);
                         });

}  // namespace
