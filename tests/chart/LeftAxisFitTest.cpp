// The menu's fit of the left axis to one series: F's scale among forms that swing far off it.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <ostream>

#include "tests/support/ChartFixture.h"

namespace {

using testing_support::ChartFixture;

struct Fit {
  int n;
  int m;
  int series;  // the one fitted to
  bool logarithmic;
};

void PrintTo(const Fit& f, std::ostream* os) {
  *os << "N" << f.n << "_m" << f.m << "_series" << f.series << (f.logarithmic ? "_log" : "");
}

class LeftAxisFit : public ChartFixture, public testing::WithParamInterface<Fit> {
protected:
  // The smallest and largest value of the series as the left axis counts it.
  QCPRange ValueBounds(const chart::TLineSeries& s) const {
    bool found = false;
    QCPRange r;
    for (const auto& p : s.Points()) {
      if (GetParam().logarithmic && !(p.y > 0)) continue;
      const double v = GetParam().logarithmic ? std::log10(p.y) : p.y;
      r.lower = found ? std::min(r.lower, v) : v;
      r.upper = found ? std::max(r.upper, v) : v;
      found = true;
    }
    return r;
  }

  void Drag(QPoint from, QPoint to) {
    QTest::mousePress(chart.get(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(chart.get(), (from + to) / 2);
    QTest::mouseMove(chart.get(), to);
    QTest::mouseRelease(chart.get(), Qt::LeftButton, Qt::NoModifier, to);
    Picture();
  }
};

// The left range covers the series from its minimum to its maximum with a small margin, the
// bottom one stays; the up-left drag and the restore entry give back the automatic ranges.
TEST_P(LeftAxisFit, ShowsTheSeriesFromItsMinimumToItsMaximumAndRestores) {
  const Fit& fit = GetParam();
  chart->SetLogarithmicLeftAxis(fit.logarithmic);
  FillLikeBuild(fit.n, fit.m);
  Picture();
  const QCPRange automaticX = chart->BottomRange();
  const QCPRange automaticY = chart->LeftRange();
  const QCPRange values = ValueBounds(chart->Series(fit.series));
  ASSERT_LT(values.lower, values.upper);

  chart->OfferFitLeftToSeries(fit.series);
  chart->FitLeftAction()->trigger();
  Picture();
  EXPECT_FALSE(chart->IsAutomaticScaling());
  EXPECT_EQ(automaticX, chart->BottomRange());
  const QCPRange left = chart->LeftRange();
  const double span = values.upper - values.lower;
  EXPECT_LT(left.lower, values.lower);
  EXPECT_GT(left.upper, values.upper);
  EXPECT_LE(values.lower - left.lower, 0.1 * span) << "a small margin below";
  EXPECT_LE(left.upper - values.upper, 0.1 * span) << "a small margin above";

  for (const char* how : {"drag", "menu"}) {
    SCOPED_TRACE(how);
    chart->FitLeftAction()->trigger();
    ASSERT_FALSE(chart->IsAutomaticScaling());
    const QRect plot = chart->PlotRect();
    if (how[0] == 'd') {
      Drag(plot.center(), plot.center() - QPoint(100, 100));
    } else {
      chart->RestoreScalingAction()->trigger();
    }
    EXPECT_TRUE(chart->IsAutomaticScaling());
    EXPECT_EQ(automaticX, chart->BottomRange());
    EXPECT_EQ(automaticY, chart->LeftRange());
  }
}

INSTANTIATE_TEST_SUITE_P(Builds, LeftAxisFit,
                         testing::Values(Fit{5, 10, 0, false}, Fit{150, 10, 0, false},
                                         Fit{1000, 10, 0, false}, Fit{150, 10, 1, false},
                                         Fit{1000, 10, 0, true}),
                         [](const auto& p) { return testing::PrintToString(p.param); });

class LeftAxisFitPicture : public ChartFixture {};

// F fills the plot's height, and forms swinging by 10^277 about it, as at N = 1000, are cut at the
// plot's edges: none of their colour above or below the plot.
TEST_F(LeftAxisFitPicture, FFillsThePlotAndTheFormsStopAtItsEdges) {
  FillLikeBuild(1000, 10);
  // The forms drawn over F only where they swing: steep strokes up and down, at x of their own.
  const auto swinging = [](double sign) {
    return [sign](double x) {
      return testing_support::TestFunction(x) +
             (std::lround(5 * x) % 2 == 0 ? sign : -sign) * 1e277;
    };
  };
  series2->Clear();
  series3->Clear();
  Fill(*series2, 10, swinging(1));
  Fill(*series3, 14, swinging(-1));
  const QRect plot = chart->PlotRect();
  const auto violetRows = [&](const QImage& image) {
    const auto [first, last] = RowSpan(image, plot, testing_support::kViolet);
    return first < 0 ? 0 : last - first + 1;
  };
  EXPECT_LT(violetRows(Picture()), plot.height() / 10) << "flat at the automatic scale";
  chart->FitLeftToSeries(0);
  const QImage image = Picture();
  EXPECT_GT(violetRows(image), plot.height() * 8 / 10);
  const QRect above(plot.left(), 0, plot.width(), plot.top() - 1);
  const QRect below(plot.left(), plot.bottom() + 2, plot.width(), image.height());
  for (const QColor& colour : {testing_support::kRose, testing_support::kYellow}) {
    EXPECT_GT(Count(image, plot, colour), plot.height()) << "the forms cross the plot";
    EXPECT_EQ(0, Count(image, above, colour));
    EXPECT_EQ(0, Count(image, below, colour));
  }
}

// A series of exponents, all negative, on a logarithmic axis: the fit spans them as they are,
// leaving out those that are not finite.
TEST_F(LeftAxisFitPicture, FitsASeriesOfExponentsAsTheyAre) {
  chart->SetLogarithmicLeftAxis(true);
  for (auto* s : {series1, series2}) s->SetValuesAreExponents(true);
  Fill(*series1, 100, [](double x) { return -3.0 - 5.0 * x; });
  for (const double y : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    series1->AddXY(1.0, y, QStringLiteral(" "), chart::clDefault);
  }
  Fill(*series2, 100, [](double x) { return -10.0 * x; });
  Picture();
  ASSERT_EQ(-20.0, chart->LeftRange().lower);
  chart->FitLeftToSeries(0);
  Picture();
  EXPECT_FALSE(chart->IsAutomaticScaling());
  EXPECT_DOUBLE_EQ(-13.5, chart->LeftRange().lower);
  EXPECT_DOUBLE_EQ(-2.5, chart->LeftRange().upper);
}

// Without values to fit to, or for a series the chart does not have, nothing changes; a chart
// that was not asked for the fit has no such entry in its menu.
TEST_F(LeftAxisFitPicture, NothingToFitToChangesNothing) {
  Picture();
  const QCPRange x = chart->BottomRange();
  const QCPRange y = chart->LeftRange();
  for (const int index : {0, -1, 3}) {
    SCOPED_TRACE(index);
    chart->FitLeftToSeries(index);
    EXPECT_TRUE(chart->IsAutomaticScaling());
    EXPECT_EQ(x, chart->BottomRange());
    EXPECT_EQ(y, chart->LeftRange());
  }
  FillAll(10, [](double t) { return t; });
  const QPoint middle = chart->PlotRect().center();
  QTest::mousePress(chart.get(), Qt::RightButton, Qt::NoModifier, middle);
  QTest::mouseRelease(chart.get(), Qt::RightButton, Qt::NoModifier, middle);
  QMenu* menu = chart->OpenMenu();
  ASSERT_NE(nullptr, menu);
  EXPECT_FALSE(menu->actions().contains(chart->FitLeftAction()));
  EXPECT_TRUE(menu->actions().contains(chart->AxisLimitsAction()));
  menu->close();
}

}  // namespace
