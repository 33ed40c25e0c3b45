// The logarithmic axis zoomed in to a decade or two, where fewer than two whole powers of ten are
// in view: labels at 1, 2 and 5 times the powers or at round values between them, at least two,
// apart, each standing where the value it reads lies.
#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>
#include <iomanip>
#include <ostream>
#include <vector>

#include "chart/AxisLimits.h"
#include "tests/support/AxisLabelReading.h"
#include "tests/support/ChartFixture.h"
#include "tests/support/TestNames.h"

namespace {

using testing_support::ChartFixture;

struct Zoom {
  const char* what;
  double lower, upper;  // exponents: log10 of the values shown
};

void PrintTo(const Zoom& z, std::ostream* os) {
  *os << z.what << ": 1E" << std::setprecision(17) << z.lower << " .. 1E" << z.upper;
}

// log10 of mantissa·10^exponent, for values beyond the doubles too.
double Exponent(double mantissa, int exponent) { return std::log10(mantissa) + exponent; }

// The exponent a label such as "2.5E-16" or "1E-450" reads.
double LabelExponent(const QString& label) {
  const qsizetype e = label.indexOf(QLatin1Char('E'));
  EXPECT_GT(e, 0) << label.toStdString();
  bool ok = false;
  const int exponent = label.mid(e + 1).toInt(&ok);
  EXPECT_TRUE(ok) << label.toStdString();
  return std::log10(testing_support::ReadLabel(label.left(e), QLocale::c())) + exponent;
}

// A zoom on the chart of one of the windows, at its size.
struct Case {
  Zoom zoom;
  const char* window;
  QSize size;
};

void PrintTo(const Case& c, std::ostream* os) {
  PrintTo(c.zoom, os);
  *os << ", " << c.window << " window";
}

class LogarithmicZoom : public ChartFixture, public testing::WithParamInterface<Case> {};

TEST_P(LogarithmicZoom, ShowsTwoLabelsOrMoreApartWhereTheirValuesLie) {
  const Zoom& zoom = GetParam().zoom;
  chart->resize(GetParam().size);
  chart->SetLogarithmicLeftAxis(true);
  series1->SetValuesAreExponents(true);  // values from 1E-460 to 1E305
  for (int i = 0; i <= 1000; ++i) {
    series1->AddXY(2.0 * i / 1000, -460.0 + 765.0 * i / 1000, QStringLiteral(" "),
                   chart::clDefault);
  }
  chart->ShowLimits(chart::AxisLimits{{0.0, 2.0, zoom.lower, zoom.upper}});
  Picture();
  const QVector<double> ticks = chart->yAxis->tickVector();
  const QVector<QString> labels = chart->yAxis->tickVectorLabels();
  SCOPED_TRACE(QStringList(labels.begin(), labels.end()).join(QStringLiteral(" | ")).toStdString());
  ASSERT_EQ(ticks.size(), labels.size());
  EXPECT_GE(labels.size(), 2);
  const QVector<QRectF> rects = testing_support::TickLabelRects(*chart->yAxis);
  for (qsizetype i = 0; i < labels.size(); ++i) {
    SCOPED_TRACE(labels[i].toStdString());
    EXPECT_NEAR(chart->yAxis->coordToPixel(ticks[i]),
                chart->LeftRangeToPixel(LabelExponent(labels[i])), 0.5);
    if (i > 0) {
      EXPECT_NE(labels[i - 1], labels[i]);
      EXPECT_GT(rects[i - 1].top() - rects[i].bottom(), 1.0) << "apart from the label below";
    }
  }
}

const Zoom kZooms[] = {
    {"the errors floor", Exponent(2, -16), Exponent(8, -16)},
    {"one decade", -16, -15},
    {"almost one", Exponent(1.2, -16), Exponent(9.9, -16)},
    {"across a power", Exponent(3, -16), Exponent(5, -15)},
    {"almost two", Exponent(1.5, -16), Exponent(1.2, -14)},
    {"a tenth of a decade", Exponent(2, -16), Exponent(2.5, -16)},
    {"a hundredth", Exponent(2, -16), Exponent(2.05, -16)},
    {"a millionth of the value", Exponent(2, -16), Exponent(2.000002, -16)},
    {"about one", Exponent(0.5, 0), Exponent(50, 0)},
    {"thousandths", Exponent(7.7, -3), Exponent(9.1, -3)},
    {"large", Exponent(3.3, 300), Exponent(9, 301)},
    {"beyond the doubles", Exponent(2, -450), Exponent(8, -450)},
    {"beyond the doubles, narrow", Exponent(3.1, -450), Exponent(3.2, -450)},
};

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (const Zoom& zoom : kZooms) {
    cases.push_back({zoom, "main", QSize(681, 521)});
    cases.push_back({zoom, "errors", QSize(816, 430)});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Ranges, LogarithmicZoom, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& test) {
                           return testing_support::TestNameOf(test.param.zoom.what) + "_" +
                                  test.param.window;
                         });

}  // namespace
