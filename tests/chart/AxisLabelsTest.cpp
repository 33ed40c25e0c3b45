// The axes' steps and labels over every range a build or a zoom can give: the labels must
// read the ticks they stand at, differ from their neighbours and stay short.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <iomanip>
#include <limits>
#include <ostream>

#include "chart/AxisRange.h"
#include "chart/ChartMetrics.h"
#include "chart/NumberFormat.h"
#include "chart/TickStep.h"
#include "tests/support/AxisLabelReading.h"
#include "tests/support/ChartFixture.h"
#include "tests/support/TestNames.h"

namespace {

constexpr double kMax = std::numeric_limits<double>::max();
// The left axis of the window's chart: 99 % of a 460-pixel plot.
constexpr double kPixels = 455;
constexpr double kSpacing = 90;

double Ulp(double v) { return std::nextafter(std::abs(v), INFINITY) - std::abs(v); }

struct Range {
  const char* what;
  double lower, upper;
  bool grouped;  // the pattern "#,##0.###" is expected; else anything up to 24 characters
};

void PrintTo(const Range& r, std::ostream* os) {
  *os << r.what << ": " << std::setprecision(17) << r.lower << " .. " << r.upper;
}

class AxisLabels : public testing::TestWithParam<Range> {};

TEST_P(AxisLabels, ReadTheirTicksDifferFromNeighboursAndStayShort) {
  const Range& r = GetParam();
  const double step = chart::RoundStep(r.lower, r.upper, kPixels, kSpacing);
  ASSERT_TRUE(std::isfinite(step) && step > 0);
  // A round step: 1, 2 or 5 times a power of ten.
  const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-12));
  EXPECT_TRUE(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 ||
              std::abs(mantissa - 5) < 1e-9)
      << step;

  const QVector<double> ticks = chart::MultiplesOf(step, r.lower, r.upper, false);
  ASSERT_GE(ticks.size(), 2);
  EXPECT_LE(ticks.size(), 12);
  for (qsizetype i = 0; i < ticks.size(); ++i) {
    EXPECT_GE(ticks[i], r.lower);
    EXPECT_LE(ticks[i], r.upper);
    if (i > 0) {
      EXPECT_LT(ticks[i - 1], ticks[i]);
    }
  }

  for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates),
                                QLocale(QLocale::German, QLocale::Germany)}) {
    SCOPED_TRACE(locale.name().toStdString());
    const QVector<QString> labels = chart::FormatAxisLabels(ticks, step, locale);
    ASSERT_EQ(ticks.size(), labels.size());
    for (qsizetype i = 0; i < labels.size(); ++i) {
      const std::string text = labels[i].toStdString();
      // Ticks are round numbers: the label reads the tick itself, to its binary noise.
      EXPECT_NEAR(ticks[i], testing_support::ReadLabel(labels[i], locale), 4 * Ulp(ticks[i]))
          << text;
      if (i > 0) {
        EXPECT_NE(labels[i - 1], labels[i]) << text;
      }
      EXPECT_LE(labels[i].size(), r.grouped ? 12 : 24) << text;
      if (r.grouped) {
        EXPECT_FALSE(labels[i].contains(QLatin1Char('E'))) << text;
      }
    }
  }
}

const double kF = 0.15110463478971101;  // F near x = 1

INSTANTIATE_TEST_SUITE_P(
    Ranges, AxisLabels,
    testing::Values(
        Range{"F alone", 0, 0.1618, true}, Range{"N = 80", -33.32, 16.35, true},
        Range{"N = 100", -1.546e7, 2.662e7, true}, Range{"N = 110", -3.753e10, 3.098e10, false},
        Range{"N = 150", -1.512e22, 1.359e22, false},
        Range{"N = 1000", -2.158e277, 4.865e277, false},
        Range{"the whole double range", -kMax, kMax, false},
        Range{"near the largest doubles", 0.9 * kMax, kMax, false},
        Range{"tiny", 1e-17, 3.2e-17, false}, Range{"tiny, across zero", -3e-17, 5e-17, false},
        Range{"small, across zero", -0.0042, 0.0031, false},
        Range{"a few thousandths", 0.001, 0.0043, false}, Range{"far below one", 0, 1e-300, false},
        Range{"F, zoomed a little", 0.1515, 0.1521, false},
        Range{"F, one ulp a pixel", kF, kF + kPixels* Ulp(kF), false},
        Range{"-F, one ulp a pixel", -kF - kPixels* Ulp(kF), -kF, false},
        Range{"large, one ulp a pixel", 1e300, 1e300 + kPixels* Ulp(1e300), false},
        Range{"big integers", 123456789, 123456789 + 455, true}),
    [](const testing::TestParamInfo<Range>& test) {
      return testing_support::TestNameOf(test.param.what);
    });

TEST(RoundStep, NeverBelowTwoUnitsInTheLastPlace) {
  // Ranges narrower than the pixels can show: the step still separates distinct doubles.
  for (const double v : {0.15, 1.0, 1e300, -3e-300}) {
    const double step = chart::RoundStep(v, v + 3 * Ulp(v), kPixels, kSpacing);
    EXPECT_GE(step, 2 * Ulp(v)) << v;
  }
}

TEST(MinimumSpan, OneUnitInTheLastPlaceAPixelAndNeverDenormal) {
  EXPECT_DOUBLE_EQ(kPixels * Ulp(0.15), chart::MinimumSpan(QCPRange(0.1, 0.15), kPixels));
  EXPECT_DOUBLE_EQ(std::ldexp(1.0, -1000), chart::MinimumSpan(QCPRange(0, 1e-310), kPixels));
  const QCPRange widened = chart::AtLeastMinimumSpan(QCPRange(kF, kF), kPixels);
  EXPECT_LT(widened.lower, kF);
  EXPECT_GT(widened.upper, kF);
  const QCPRange narrow = chart::AtLeastMinimumSpan(QCPRange(kF, kF + Ulp(kF)), kPixels);
  EXPECT_NEAR(kPixels * Ulp(kF), narrow.size(), 2 * Ulp(kF));
  const QCPRange huge = chart::AtLeastMinimumSpan(QCPRange(-kMax, kMax), kPixels);
  EXPECT_EQ(-kMax, huge.lower);
  EXPECT_EQ(kMax, huge.upper);
}

TEST(Shifted, StaysWithinTheFiniteDoubles) {
  EXPECT_EQ(QCPRange(1, 2), chart::Shifted(QCPRange(0, 1), 1));
  EXPECT_EQ(QCPRange(0, kMax), chart::Shifted(QCPRange(0, kMax), kMax));
}

namespace bottom {

using testing_support::ChartFixture;

struct BottomCase {
  const char* what;
  double xScale;  // the abscissae of the N = 5 curves times this
  int zooms;      // 20-pixel zoom drags about the plot's middle
  bool onPoints;  // the labels stand at points; else at round values
};

void PrintTo(const BottomCase& c, std::ostream* os) {
  *os << c.what << ", x times " << c.xScale << ", " << c.zooms << " zooms";
}

// The curves of a build at N = 5 (51 points on [0, 2]), zoomed with small drags as a person
// zooms into the picture: the bottom axis keeps at least two labels in view, at its points while
// two of them are in view and at round values once fewer are.
class BottomLabels : public ChartFixture, public testing::WithParamInterface<BottomCase> {
protected:
  void FillScaled(double xScale) {
    FillLikeBuild(5, 10);
    if (xScale == 1) return;
    for (auto* s : {series1, series2, series3}) {
      const std::vector<chart::TLineSeries::Point> points = s->Points();
      s->Clear();
      for (const auto& p : points)
        s->AddXY(p.x * xScale, p.y, QStringLiteral(" "), chart::clDefault);
    }
  }

  void Zoom20Pixels() {
    const QPoint middle = chart->PlotRect().center();
    const QPoint half(10, 10);
    QTest::mousePress(chart.get(), Qt::LeftButton, Qt::NoModifier, middle - half);
    QTest::mouseMove(chart.get(), middle);
    QTest::mouseMove(chart.get(), middle + half);
    QTest::mouseRelease(chart.get(), Qt::LeftButton, Qt::NoModifier, middle + half);
    Picture();
  }

  static double TextWidth(const QString& label) {
    const QFontMetrics fm(chart::metrics::LabelFont());
    int widest = 0;
    for (const QString& line : label.split(QLatin1Char('\n')))
      widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
  }

  bool IsPoint(double x) const {
    const auto& points = series1->Points();
    const auto at = std::lower_bound(points.begin(), points.end(), x,
                                     [](const auto& p, double v) { return p.x < v; });
    return at != points.end() && at->x == x;
  }
};

// The nearest of 1, 2 and 5 times a power of ten to `d`.
double NearestRoundStep(double d) {
  const double power = std::pow(10.0, std::floor(std::log10(d)));
  double best = power;
  for (const double m : {2.0, 5.0, 10.0}) {
    if (std::abs(m * power - d) < std::abs(best - d)) best = m * power;
  }
  return best;
}

TEST_P(BottomLabels, AtLeastTwoInViewDistinctAtPointsOrRoundValues) {
  const BottomCase& c = GetParam();
  FillScaled(c.xScale);
  Picture();
  for (int i = 0; i < c.zooms; ++i) Zoom20Pixels();
  const QCPRange range = chart->BottomRange();
  const QVector<double> ticks = chart->BottomTicks();
  const QVector<QString> labels = chart->xAxis->tickVectorLabels();
  SCOPED_TRACE(
      testing::Message()
      << std::setprecision(17) << "range " << range.lower << " .. " << range.upper << ", labels "
      << QStringList(labels.begin(), labels.end()).join(QStringLiteral(" | ")).toStdString());
  ASSERT_EQ(ticks.size(), labels.size());
  ASSERT_GE(ticks.size(), 2);
  const QLocale locale = chart->locale();
  for (qsizetype i = 0; i < ticks.size(); ++i) {
    EXPECT_GE(ticks[i], range.lower);
    EXPECT_LE(ticks[i], range.upper);
    EXPECT_EQ(c.onPoints, IsPoint(ticks[i])) << labels[i].toStdString();
    if (i > 0) {
      EXPECT_LT(ticks[i - 1], ticks[i]);
      EXPECT_NE(labels[i - 1], labels[i]);
    }
  }
  if (c.onPoints) {
    EXPECT_EQ("", chart->xAxis->label().toStdString()) << "labels at points share nothing";
    return;
  }
  // Round values: equally spaced by 1, 2 or 5 times a power of ten (to the doubles' spacing),
  // each label reading its tick to a fraction of the step, by itself or with the caption of the
  // part all share.
  const double step = NearestRoundStep(ticks[1] - ticks[0]);
  const double slack = 2 * Ulp(std::max(std::abs(range.lower), std::abs(range.upper)));
  const QString caption = chart->xAxis->label();
  SCOPED_TRACE("caption " + caption.toStdString());
  for (qsizetype i = 0; i < ticks.size(); ++i) {
    const double value = testing_support::BottomLabelValue(labels[i], caption, locale);
    EXPECT_NEAR(ticks[i], value, step / 4 + slack) << labels[i].toStdString();
    EXPECT_NEAR(std::round(ticks[i] / step) * step, ticks[i], slack) << labels[i].toStdString();
    if (i > 0) {
      EXPECT_NEAR(step, ticks[i] - ticks[i - 1], slack + 1e-9 * step);
      // Clear of each other as the labels at points are.
      const double w0 = TextWidth(labels[i - 1]), w1 = TextWidth(labels[i]);
      const double gap =
          (chart->BottomToPixel(ticks[i]) - w1 / 2) - (chart->BottomToPixel(ticks[i - 1]) + w0 / 2);
      EXPECT_GE(gap, std::max(std::max(w0, w1) / 10, TextWidth(QStringLiteral(" "))) - 0.5);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Zooms, BottomLabels,
    testing::Values(BottomCase{"default scale", 1, 0, true}, BottomCase{"one zoom", 1, 1, true},
                    BottomCase{"three zooms", 1, 3, false},
                    BottomCase{"thirty zooms", 1, 30, false},
                    BottomCase{"tiny abscissae, three zooms", 1e-200, 3, false},
                    BottomCase{"tiny abscissae, thirty zooms", 1e-200, 30, false},
                    BottomCase{"huge abscissae, three zooms", 1e300, 3, false},
                    BottomCase{"huge abscissae, thirty zooms", 1e300, 30, false}),
    [](const testing::TestParamInfo<BottomCase>& test) {
      return testing_support::TestNameOf(test.param.what);
    });

// At the default scale the labels stand at the points, each clear of the one before.
TEST_F(BottomLabels, DefaultScaleOfNFiveIsLabelledAtItsPoints) {
  FillScaled(1);
  Picture();
  const QVector<QString> labels = chart->xAxis->tickVectorLabels();
  const QStringList expected = {
      QStringLiteral("0"),   QStringLiteral("0.12"), QStringLiteral("0.28"),
      QStringLiteral("0.4"), QStringLiteral("0.52"), QStringLiteral("0.68"),
      QStringLiteral("0.8"), QStringLiteral("0.92"), QStringLiteral("1.08"),
      QStringLiteral("1.2"), QStringLiteral("1.32"), QStringLiteral("1.48"),
      QStringLiteral("1.6"), QStringLiteral("1.72"), QStringLiteral("1.88"),
      QStringLiteral("2")};
  EXPECT_EQ(expected.join(QLatin1Char(' ')).toStdString(),
            QStringList(labels.begin(), labels.end()).join(QLatin1Char(' ')).toStdString());
}

}  // namespace bottom

}  // namespace
