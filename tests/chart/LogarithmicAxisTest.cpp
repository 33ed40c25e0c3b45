// The logarithmic left axis: labels at whole powers of ten, values that are not positive left
// out of the lines, and the linear axis the same as before once it is switched back.
#include <gtest/gtest.h>

#include <QVector>
#include <cmath>
#include <iomanip>
#include <ostream>

#include "tests/support/ChartFixture.h"

namespace {

using testing_support::ChartFixture;

struct Decades {
  const char* what;
  double lowest, highest;  // the positive values the curve spans
  double step;             // the decades between labels expected
};

void PrintTo(const Decades& d, std::ostream* os) {
  *os << d.what << ": " << std::setprecision(17) << d.lowest << " .. " << d.highest;
}

class LogarithmicLabels : public ChartFixture, public testing::WithParamInterface<Decades> {};

// A curve from `lowest` to `highest` through the geometric middle, with exact zeros on the way.
TEST_P(LogarithmicLabels, StandAtPowersOfTenAndReadThem) {
  const Decades& d = GetParam();
  chart->SetLogarithmicLeftAxis(true);
  const double a = std::log10(d.lowest), b = std::log10(d.highest);
  for (int i = 0; i <= 100; ++i) {
    const double y = i % 10 == 5 ? 0.0 : std::pow(10.0, a + (b - a) * i / 100);
    series1->AddXY(2.0 * i / 100, y, QStringLiteral(" "), chart::clDefault);
  }
  chart->RepaintNow();
  Picture();
  const QVector<double> ticks = chart->LeftTicks();
  const QVector<QString> labels = chart->yAxis->tickVectorLabels();
  ASSERT_GE(ticks.size(), 2);
  ASSERT_EQ(ticks.size(), labels.size());
  EXPECT_DOUBLE_EQ(a, chart->LeftRange().lower) << "the range starts at the least positive value";
  for (qsizetype i = 0; i < ticks.size(); ++i) {
    const double exponent = std::round(std::log10(ticks[i]));
    EXPECT_DOUBLE_EQ(std::pow(10.0, exponent), ticks[i]);
    EXPECT_EQ(QStringLiteral("1E%1").arg(exponent), labels[i]);
    if (i > 0) {
      EXPECT_DOUBLE_EQ(d.step, exponent - std::round(std::log10(ticks[i - 1])));
    }
    EXPECT_GE(exponent, std::floor(a));
    EXPECT_LE(exponent, b);
  }
}

INSTANTIATE_TEST_SUITE_P(Ranges, LogarithmicLabels,
                         testing::Values(Decades{"errors of N = 100", 1e-17, 1e7, 5},
                                         Decades{"a few decades about 1", 1e-3, 1e2, 1},
                                         Decades{"the doubles' range", 1e-300, 1e300, 100}));

// A chart whose series 1 is left out for 0.8 < x < 1.2 on a logarithmic axis.
class LogarithmicGap : public ChartFixture {
protected:
  // The columns of the gap stay free of the series' colour; the line is drawn on either side.
  void ExpectGap(const QImage& image) const {
    const QRect plot = chart->PlotRect();
    const int gapLeft = static_cast<int>(chart->BottomToPixel(0.84));
    const int gapRight = static_cast<int>(chart->BottomToPixel(1.16));
    const QColor violet = testing_support::kViolet;
    EXPECT_EQ(0,
              Count(image, QRect(gapLeft, plot.top(), gapRight - gapLeft, plot.height()), violet));
    EXPECT_GT(
        Count(image, QRect(plot.left(), plot.top(), gapLeft - plot.left(), plot.height()), violet),
        50);
    EXPECT_GT(
        Count(image, QRect(gapRight, plot.top(), plot.right() - gapRight, plot.height()), violet),
        50);
  }
};

// Zeros break the line: the columns of a run of zeros stay free of the series' colour, and a zero
// has no pixel.
TEST_F(LogarithmicGap, LogarithmicAxisLeavesZerosOutOfTheLine) {
  chart->SetLogarithmicLeftAxis(true);
  for (int i = 0; i <= 200; ++i) {
    const double x = 2.0 * i / 200;
    const double y = x > 0.8 && x < 1.2 ? 0.0 : std::pow(10.0, -10 * x);
    series1->AddXY(x, y, QStringLiteral(" "), chart::clDefault);
  }
  chart->RepaintNow();
  const QImage image = Picture();
  ExpectGap(image);
  EXPECT_TRUE(std::isnan(chart->LeftToPixel(0.0)));
  // Each decade as tall as the next.
  EXPECT_NEAR(chart->LeftToPixel(1e-5) - chart->LeftToPixel(1e-4),
              chart->LeftToPixel(1e-4) - chart->LeftToPixel(1e-3), 1e-6);
}

// A series whose values are given as their log10 shows values far beneath the smallest double as
// the logarithmic axis would the values themselves: its range spans the exponents, the line runs
// through them, and only an exponent that is not finite (an exact zero) breaks it.
TEST_F(LogarithmicGap, ExponentSeriesShowValuesBeyondTheDoubles) {
  chart->SetLogarithmicLeftAxis(true);
  series1->SetValuesAreExponents(true);
  EXPECT_TRUE(series1->ValuesAreExponents());
  for (int i = 0; i <= 200; ++i) {
    const double x = 2.0 * i / 200;
    const double exponent = x > 0.8 && x < 1.2 ? -HUGE_VAL : -250 - 100 * x;  // 1e-250 .. 1e-450
    series1->AddXY(x, exponent, QStringLiteral(" "), chart::clDefault);
  }
  chart->RepaintNow();
  const QImage image = Picture();
  EXPECT_DOUBLE_EQ(-450, chart->LeftRange().lower);
  EXPECT_NEAR(-250, chart->LeftRange().upper, 10);
  ExpectGap(image);
  const QRect plot = chart->PlotRect();
  const QColor violet = testing_support::kViolet;
  // Read as values, the same points are all negative: nothing of them is drawn.
  series1->SetValuesAreExponents(false);
  chart->RepaintNow();
  EXPECT_EQ(0, Count(Picture(), plot, violet));
}

// The decades beyond the doubles are labelled with their own exponents, as those within: 1E-400,
// not the 0 that 10^-400 is as a double.
TEST_F(ChartFixture, DecadesBeyondTheDoublesReadAsTheirExponents) {
  chart->SetLogarithmicLeftAxis(true);
  series1->SetValuesAreExponents(true);
  for (int i = 0; i <= 100; ++i) {
    series1->AddXY(2.0 * i / 100, -900.0 + 1800.0 * i / 100, QStringLiteral(" "), chart::clDefault);
  }
  chart->RepaintNow();
  Picture();
  const QVector<double> ticks = chart->yAxis->tickVector();
  const QVector<QString> labels = chart->yAxis->tickVectorLabels();
  ASSERT_GE(ticks.size(), 3);
  ASSERT_EQ(ticks.size(), labels.size());
  bool beneath = false, above = false;
  for (qsizetype i = 0; i < ticks.size(); ++i) {
    SCOPED_TRACE(labels[i].toStdString());
    // "1E<decade>", standing where that decade is.
    ASSERT_TRUE(labels[i].startsWith(QStringLiteral("1E")));
    bool ok = false;
    const int decade = labels[i].mid(2).toInt(&ok);
    ASSERT_TRUE(ok);
    EXPECT_NEAR(chart->LeftRangeToPixel(decade), chart->yAxis->coordToPixel(ticks[i]), 0.5);
    beneath = beneath || decade < -324;
    above = above || decade > 308;
  }
  EXPECT_TRUE(beneath && above) << "decades on both sides of the doubles' range";
}

// Switched on and off again, the chart draws and labels as one that never was logarithmic.
TEST_F(ChartFixture, LinearAxisIsTheSameAfterALogarithmicSpell) {
  FillLikeBuild(40, 10);
  chart->RepaintNow();
  const QImage before = Picture();
  const QVector<QString> labels = chart->yAxis->tickVectorLabels();
  const QCPRange range = chart->LeftRange();
  chart->SetLogarithmicLeftAxis(true);
  chart->RepaintNow();
  EXPECT_NE(before, Picture());
  chart->SetLogarithmicLeftAxis(false);
  chart->RepaintNow();
  EXPECT_EQ(before, Picture());
  EXPECT_EQ(labels, chart->yAxis->tickVectorLabels());
  EXPECT_EQ(range, chart->LeftRange());
}

}  // namespace
