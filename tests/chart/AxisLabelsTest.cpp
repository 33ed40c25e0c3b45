// The left axis' steps and labels over every range a build or a zoom can give: the labels must
// read the ticks they stand at, differ from their neighbours and stay short.
#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>
#include <iomanip>
#include <limits>
#include <ostream>

#include "chart/AxisRange.h"
#include "chart/NumberFormat.h"
#include "chart/TickStep.h"

namespace {

constexpr double kMax = std::numeric_limits<double>::max();
// The left axis of the window's chart: 99 % of a 460-pixel plot.
constexpr double kPixels = 455;
constexpr double kSpacing = 90;

double Ulp(double v) { return std::nextafter(std::abs(v), INFINITY) - std::abs(v); }

// A label read back as a number, whatever the locale's separators.
double ReadBack(QString label, const QLocale& locale) {
  label.remove(locale.groupSeparator());
  label.replace(locale.decimalPoint(), QStringLiteral("."));
  label.replace(locale.negativeSign(), QStringLiteral("-"));
  bool ok = false;
  const double value = QLocale::c().toDouble(label, &ok);
  EXPECT_TRUE(ok) << label.toStdString();
  return value;
}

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
      EXPECT_NEAR(ticks[i], ReadBack(labels[i], locale), 4 * Ulp(ticks[i])) << text;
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
      std::string name;
      for (const char* c = test.param.what; *c; ++c) name += std::isalnum(*c) ? *c : '_';
      return name;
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

}  // namespace
