// The chart at every scale a build reaches: the huge swings of a high degree and zooms down to
// the last bits of a double.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <cmath>
#include <optional>
#include <ostream>

#include "chart/ChartMetrics.h"
#include "tests/support/ChartFixture.h"

namespace {

using testing_support::ChartFixture;
using testing_support::kRose;
using testing_support::kViolet;
using testing_support::kYellow;

class ScaleFixture : public ChartFixture {
protected:
  // The widest left-axis label in pixels.
  int WidestLeftLabel() const {
    const QFontMetrics fm(chart->yAxis->tickLabelFont());
    int widest = 0;
    for (const QString& label : chart->yAxis->tickVectorLabels()) {
      widest = std::max(widest, fm.horizontalAdvance(label));
    }
    return widest;
  }

  static void ExpectNeighboursDistinct(const QVector<QString>& labels) {
    for (qsizetype i = 1; i < labels.size(); ++i) {
      EXPECT_NE(labels[i - 1], labels[i]) << "labels " << i - 1 << " and " << i;
    }
  }

  // Zooms with the mouse to the rectangle of the given share of the plot, centred on a point.
  void ZoomAbout(QPoint centre, double share) {
    const QRect plot = chart->PlotRect();
    const QPoint half(static_cast<int>(plot.width() * share / 2),
                      static_cast<int>(plot.height() * share / 2));
    QTest::mousePress(chart.get(), Qt::LeftButton, Qt::NoModifier, centre - half);
    QTest::mouseMove(chart.get(), centre);
    QTest::mouseMove(chart.get(), centre + half);
    QTest::mouseRelease(chart.get(), Qt::LeftButton, Qt::NoModifier, centre + half);
  }
};

class ChartScale : public ScaleFixture, public testing::WithParamInterface<int> {};

TEST_P(ChartScale, HighDegreeKeepsLegendPlotAndShortDistinctLabels) {
  FillLikeBuild(GetParam(), 10);
  const QImage image = Picture();
  const QRect plot = chart->PlotRect();
  const QRect legend = chart->LegendRect();
  EXPECT_LT(plot.right(), legend.left());
  EXPECT_GE(plot.width(), 2 * legend.left() / 3);
  EXPECT_GT(Count(image, legend, kViolet), 20);
  EXPECT_GT(Count(image, legend, kRose), 20);
  EXPECT_GT(Count(image, legend, kYellow), 20);
  EXPECT_GT(Count(image, plot, kYellow), 200);
  EXPECT_GT(Count(image, plot, kRose) + Count(image, plot, kViolet), 50);
  const QVector<QString> labels = chart->yAxis->tickVectorLabels();
  EXPECT_GE(labels.size(), 3);
  ExpectNeighboursDistinct(labels);
  EXPECT_LE(WidestLeftLabel(), plot.left());
  for (const QString& label : labels) EXPECT_LE(label.size(), 12) << label.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Degrees, ChartScale, testing::Values(5, 70, 150, 300, 1000));

// The longest labels there are: up to 17 digits, a sign and a three-digit exponent.
TEST_F(ScaleFixture, TheLongestLabelsLeaveThePlotTwoThirdsOfTheRoom) {
  const double v = -1.2345678901234567e-200;
  const double ulp = v - std::nextafter(v, 0.0);
  for (auto* s : {series1, series2, series3}) {
    for (int i = 0; i <= 100; ++i)
      s->AddXY(i, v + 3 * i * ulp, QStringLiteral(" "), chart::clDefault);
  }
  Picture();
  const QVector<QString> labels = chart->yAxis->tickVectorLabels();
  ASSERT_GE(labels.size(), 2);
  EXPECT_GE(labels.front().size(), 20) << labels.front().toStdString();
  ExpectNeighboursDistinct(labels);
  EXPECT_GE(3 * chart->PlotRect().width(), 2 * chart->LegendRect().left());
  EXPECT_LE(WidestLeftLabel(), chart->PlotRect().left());

  // Back to ordinary values, back to the ordinary label font.
  for (auto* s : {series1, series2, series3}) s->Clear();
  FillAll(10, [](double x) { return x; });
  Picture();
  EXPECT_EQ(chart::metrics::LabelFont(), chart->yAxis->tickLabelFont());
}

struct Zooms {
  int degree;
  double share;  // of the plot that each zoom rectangle covers
};

void PrintTo(const Zooms& z, std::ostream* os) {
  *os << "N = " << z.degree << ", each zoom to " << z.share << " of the plot";
}

class DeepZoom : public ScaleFixture, public testing::WithParamInterface<Zooms> {
protected:
  // The yellow pixel in the plot's middle column nearest to its middle row, or none.
  std::optional<QPoint> CurveAtTheMiddle(const QImage& image) const {
    const QRect plot = chart->PlotRect();
    const int x = plot.center().x();
    std::optional<QPoint> best;
    for (int y = plot.top() + 1; y < plot.bottom(); ++y) {
      if (image.pixelColor(x, y) != kYellow) continue;
      if (!best || std::abs(y - plot.center().y()) < std::abs(best->y() - plot.center().y()))
        best = QPoint(x, y);
    }
    return best;
  }
};

// Zooms about the curve in the middle of the plot until the ranges stop narrowing: down to about
// one unit in the last place of the values per pixel.
TEST_P(DeepZoom, ZoomsDownToTheLastBitsWithTheCurveAndDistinctLabelsInView) {
  FillLikeBuild(GetParam().degree, 10);
  QImage image = Picture();
  double span = chart->LeftRange().size();
  int steps = 0;
  for (; steps < 400; ++steps) {
    const auto curve = CurveAtTheMiddle(image);
    ASSERT_TRUE(curve) << "no curve in the middle after " << steps << " zooms";
    ZoomAbout(*curve, GetParam().share);
    image = Picture();
    SCOPED_TRACE(testing::Message()
                 << "zoom " << steps << ", left range " << chart->LeftRange().lower << " .. "
                 << chart->LeftRange().upper);
    ASSERT_GT(Count(image, chart->PlotRect(), kYellow), 20);
    ExpectNeighboursDistinct(chart->yAxis->tickVectorLabels());
    EXPECT_GE(chart->yAxis->tickVectorLabels().size(), 2);
    EXPECT_LE(WidestLeftLabel(), chart->PlotRect().left());
    const double narrowed = chart->LeftRange().size();
    if (!(narrowed < span)) break;
    span = narrowed;
  }
  EXPECT_GT(steps, 5);
  const QCPRange y = chart->LeftRange();
  const double ulp = std::nextafter(std::abs(y.upper), INFINITY) - std::abs(y.upper);
  const double pixels = 0.99 * chart->PlotRect().height();
  EXPECT_LE(y.size(), 2 * pixels * ulp);
  EXPECT_GE(y.size(), pixels * ulp / 2);

  // The drag up-left restores the automatic scaling from any depth.
  const QRect plot = chart->PlotRect();
  QTest::mousePress(chart.get(), Qt::LeftButton, Qt::NoModifier, plot.center());
  QTest::mouseMove(chart.get(), plot.center() - QPoint(40, 40));
  QTest::mouseRelease(chart.get(), Qt::LeftButton, Qt::NoModifier, plot.center() - QPoint(40, 40));
  Picture();
  EXPECT_TRUE(chart->IsAutomaticScaling());
  EXPECT_EQ(std::max({series1->PointBounds().maxY, series2->PointBounds().maxY,
                      series3->PointBounds().maxY}),
            chart->LeftRange().upper);
}

// N = 5 by 7 times a step, as a person might; N = 1000 from 10^277 down, by 16 times a step.
INSTANTIATE_TEST_SUITE_P(Degrees, DeepZoom, testing::Values(Zooms{5, 1.0 / 7}, Zooms{1000, 0.06}),
                         [](const testing::TestParamInfo<Zooms>& test) {
                           return QStringLiteral("N%1_by%2")
                               .arg(test.param.degree)
                               .arg(static_cast<int>(1 / test.param.share))
                               .toStdString();
                         });

}  // namespace
