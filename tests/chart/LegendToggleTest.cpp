// A left click on a legend entry hides its series and a second one shows it again: a hidden
// series keeps its greyed entry but is not drawn, counts in no automatic range and no readout.
#include <gtest/gtest.h>

#include <QRubberBand>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <ostream>
#include <string>

#include "tests/support/ChartFixture.h"

namespace {

using testing_support::ChartFixture;
using testing_support::kRose;
using testing_support::kViolet;
using testing_support::kYellow;

// How the legend draws the entry of a hidden series.
const QColor kGreyed(160, 160, 160);

class LegendToggle : public ChartFixture {
protected:
  void SetUp() override {
    ChartFixture::SetUp();
    Fill(*series1, 100, [](double x) { return x; });
    Fill(*series2, 100, [](double x) { return 2 - x; });
    Fill(*series3, 100, [](double x) { return x * x / 2; });
    Picture();
  }

  void Click(int entry, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(chart.get(), button, Qt::NoModifier, chart->LegendEntryRect(entry).center());
  }

  QRect Plot() const { return chart->PlotRect().adjusted(1, 1, -1, -1); }
};

TEST_F(LegendToggle, AClickHidesTheSeriesGreysItsEntryAndASecondClickShowsIt) {
  const QImage shown = Picture();
  ASSERT_GT(Count(shown, Plot(), kRose), 100);
  ASSERT_GT(Count(shown, chart->LegendEntryRect(1), kRose), 10);
  // The text's smoothed edges hold a few such pixels of their own.
  const int greyedWhenShown = Count(shown, chart->LegendEntryRect(1), kGreyed);
  ASSERT_LT(greyedWhenShown, 5);
  QSignalSpy spy(chart.get(), &chart::TChart::SeriesVisibilityChanged);

  Click(1);
  EXPECT_FALSE(series2->IsVisible());
  EXPECT_TRUE(series1->IsVisible());
  EXPECT_TRUE(series3->IsVisible());
  ASSERT_EQ(1, spy.count());
  EXPECT_EQ(1, spy.at(0).at(0).toInt());
  EXPECT_FALSE(spy.at(0).at(1).toBool());
  const QImage hidden = Picture();
  EXPECT_EQ(0, Count(hidden, Plot(), kRose)) << "a hidden series is not drawn";
  EXPECT_GT(Count(hidden, Plot(), kViolet), 100);
  EXPECT_GT(Count(hidden, Plot(), kYellow), 100);
  // Its entry stays, line sample and text greyed; the others keep their colours.
  EXPECT_EQ(0, Count(hidden, chart->LegendEntryRect(1), kRose));
  EXPECT_GT(Count(hidden, chart->LegendEntryRect(1), kGreyed), 40 + greyedWhenShown);
  EXPECT_LT(Count(hidden, chart->LegendEntryRect(0), kGreyed), 5);
  EXPECT_GT(Count(hidden, chart->LegendEntryRect(0), kViolet), 10);

  Click(1);
  EXPECT_TRUE(series2->IsVisible());
  ASSERT_EQ(2, spy.count());
  EXPECT_TRUE(spy.at(1).at(1).toBool());
  EXPECT_EQ(shown, Picture()) << "shown again, the picture is as before";
}

TEST_F(LegendToggle, AQuickPairOfClicksHidesAndShowsAgain) {
  QSignalSpy spy(chart.get(), &chart::TChart::SeriesVisibilityChanged);
  // A quick pair of clicks: a press, its release and then a double click in place of the second
  // press (QTest sends the double click alone).
  Click(2);
  EXPECT_FALSE(series3->IsVisible());
  QTest::mouseDClick(chart.get(), Qt::LeftButton, Qt::NoModifier,
                     chart->LegendEntryRect(2).center());
  EXPECT_EQ(2, spy.count());
  EXPECT_TRUE(series3->IsVisible());
}

// Between the entries and outside the rows nothing toggles; nor does the right button, which
// opens no menu there either.
TEST_F(LegendToggle, OnlyALeftClickOnARowToggles) {
  const QRect legend = chart->LegendRect();
  QSignalSpy spy(chart.get(), &chart::TChart::SeriesVisibilityChanged);
  QTest::mouseClick(chart.get(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(legend.center().x(), legend.top() + 1));
  QTest::mouseClick(chart.get(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(legend.center().x(), legend.bottom() + 4));
  Click(0, Qt::RightButton);
  EXPECT_EQ(0, spy.count());
  EXPECT_EQ(nullptr, chart->OpenMenu());
  EXPECT_EQ(-1, chart->LegendEntryAt(QPoint(legend.center().x(), legend.top() + 1)));
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(i, chart->LegendEntryAt(chart->LegendEntryRect(i).center()));
}

// A press on the legend that is dragged into the plot and released there neither zooms nor shows
// a rubber band; a drag on the plot still zooms.
TEST_F(LegendToggle, APressOnTheLegendStartsNoZoom) {
  const QCPRange bottom = chart->BottomRange();
  const QPoint from = chart->LegendEntryRect(0).center();
  const QPoint to = chart->PlotRect().center();
  QTest::mousePress(chart.get(), Qt::LeftButton, Qt::NoModifier, from);
  QTest::mouseMove(chart.get(), to);
  EXPECT_FALSE(chart->findChild<QRubberBand*>()->isVisible());
  QTest::mouseRelease(chart.get(), Qt::LeftButton, Qt::NoModifier, to);
  EXPECT_TRUE(chart->IsAutomaticScaling());
  EXPECT_EQ(bottom, chart->BottomRange());
  EXPECT_FALSE(series1->IsVisible());

  const QPoint start = chart->PlotRect().topLeft() + QPoint(40, 40);
  QTest::mousePress(chart.get(), Qt::LeftButton, Qt::NoModifier, start);
  QTest::mouseMove(chart.get(), start + QPoint(60, 60));
  QTest::mouseRelease(chart.get(), Qt::LeftButton, Qt::NoModifier, start + QPoint(120, 120));
  EXPECT_FALSE(chart->IsAutomaticScaling());
}

TEST_F(LegendToggle, AHiddenSeriesStaysHiddenAcrossClear) {
  series2->SetVisible(false);
  series2->Clear();
  EXPECT_FALSE(series2->IsVisible());
  Fill(*series2, 50, [](double x) { return 1 + x / 4; });
  EXPECT_EQ(0, Count(Picture(), Plot(), kRose));
  series2->SetVisible(true);
  EXPECT_GT(Count(Picture(), Plot(), kRose), 100);
}

// The readout takes its point from the first series that is shown.
TEST_F(LegendToggle, TheReadoutTakesTheFirstVisibleSeries) {
  for (auto* s : {series1, series2, series3}) s->Clear();
  for (int i = 0; i <= 10; ++i) {
    series1->AddXY(i, 1.0, QStringLiteral(" "), chart::clDefault);
    series2->AddXY(i + 0.5, 2.0, QStringLiteral(" "), chart::clDefault);
  }
  std::vector<double> seen;
  chart->SetReadout([&](double x, int) {
    seen.push_back(x);
    return QStringLiteral("x");
  });
  Picture();
  const QPoint at(static_cast<int>(std::lround(chart->BottomToPixel(3.4))),
                  chart->PlotRect().center().y());
  chart->UpdateReadout(at);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(3.0, seen.back());
  Click(0);
  EXPECT_FALSE(series1->IsVisible());
  EXPECT_EQ(-1, chart->ReadoutIndex()) << "a change of the series hides the readout";
  QTest::mouseMove(chart.get(), at);
  EXPECT_EQ(3.5, seen.back());
  EXPECT_EQ(3, chart->ReadoutIndex());
  EXPECT_EQ(series2, chart->FirstVisibleSeries());
  series2->SetVisible(false);
  series3->SetVisible(false);
  EXPECT_EQ(-1, chart->NearestPointIndex(3.4));
  chart->UpdateReadout(at);
  EXPECT_EQ(-1, chart->ReadoutIndex());
  EXPECT_FALSE(chart->ReadoutMarker()->visible());
}

struct RangeCase {
  const char* name;
  bool logarithmic;
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name << " left axis"; }

class LegendToggleRange : public ChartFixture, public testing::WithParamInterface<RangeCase> {};

// With both large series hidden the left axis spans the small one alone; with all hidden, the
// range of an empty chart.
TEST_P(LegendToggleRange, HiddenSeriesCountInNoAutomaticRange) {
  chart->SetLogarithmicLeftAxis(GetParam().logarithmic);
  Fill(*series1, 100, [](double x) { return 0.1 + x / 10; });
  Fill(*series2, 100, [](double x) { return 1e6 * (1 + x); });
  Fill(*series3, 100, [](double x) { return 1e5 * (1 + x); });
  const auto value = [&](double y) { return GetParam().logarithmic ? std::log10(y) : y; };
  Picture();
  EXPECT_EQ(value(3e6), chart->LeftRange().upper);
  series2->SetVisible(false);
  Picture();
  EXPECT_EQ(value(3e5), chart->LeftRange().upper);
  series3->SetVisible(false);
  Picture();
  const chart::TLineSeries::Bounds& small = series1->PointBounds();
  EXPECT_EQ(QCPRange(value(small.minY), value(small.maxY)), chart->LeftRange());
  EXPECT_EQ(QCPRange(0.0, 2.0), chart->BottomRange());
  series1->SetVisible(false);
  Picture();
  EXPECT_EQ(QCPRange(0.0, 1.0), chart->LeftRange());
}

// A series added last and removed again leaves no trace: no legend row, no line, and the
// picture of the three as it was.
TEST_F(LegendToggle, TheLastSeriesRemovedLeavesThePictureAsBefore) {
  const QImage before = Picture();
  const QRect legendBefore = chart->LegendRect();
  const QColor green(0, 176, 0);
  chart::TLineSeries& fourth = chart->AddSeries();
  fourth.SetTitle(QStringLiteral("fourth"));
  fourth.SetSeriesColor(chart::TColor(176 << 8));
  Fill(fourth, 100, [](double x) { return 1 + x / 4; });
  const QImage with = Picture();
  ASSERT_EQ(4, chart->SeriesCount());
  ASSERT_GT(Count(with, Plot(), green), 100);
  ASSERT_GT(Count(with, chart->LegendEntryRect(3), green), 10);
  ASSERT_GT(chart->LegendRect().height(), legendBefore.height());
  const QPoint fourthEntry = chart->LegendEntryRect(3).center();

  chart->RemoveLastSeries();
  const QImage after = Picture();
  EXPECT_EQ(3, chart->SeriesCount());
  EXPECT_EQ(0, Count(after, chart->rect(), green));
  EXPECT_EQ(legendBefore, chart->LegendRect());
  EXPECT_TRUE(after == before) << "the picture of the three series, pixel for pixel";
  EXPECT_EQ(-1, chart->LegendEntryAt(fourthEntry));
}

// A series left out of the legend loses its row, the rows below close up and take the clicks of
// their own series, and its line is still drawn; listed again, the picture is as before.
TEST_F(LegendToggle, AnUnlistedSeriesHasNoRowAndTheOthersCloseUp) {
  const QImage before = Picture();
  const QRect legendBefore = chart->LegendRect();
  const QRect secondRow = chart->LegendEntryRect(1);
  series2->SetListedInLegend(false);
  const QImage unlisted = Picture();
  EXPECT_FALSE(series2->IsListedInLegend());
  EXPECT_TRUE(chart->LegendEntryRect(1).isEmpty());
  EXPECT_EQ(secondRow.top(), chart->LegendEntryRect(2).top());
  EXPECT_EQ(legendBefore.height() - secondRow.height(), chart->LegendRect().height());
  EXPECT_EQ(0, Count(unlisted, chart->LegendRect(), kRose));
  EXPECT_GT(Count(unlisted, chart->LegendEntryRect(2), kYellow), 10);
  EXPECT_GT(Count(unlisted, Plot(), kRose), 100) << "an unlisted series is drawn";
  EXPECT_EQ(2, chart->LegendEntryAt(secondRow.center()));
  Click(2);
  EXPECT_FALSE(series3->IsVisible());
  EXPECT_TRUE(series2->IsVisible());
  Click(2);
  series2->SetListedInLegend(true);
  EXPECT_TRUE(Picture() == before) << "the picture of the three series, pixel for pixel";
}

INSTANTIATE_TEST_SUITE_P(Axes, LegendToggleRange,
                         testing::Values(RangeCase{"Linear", false},
                                         RangeCase{"Logarithmic", true}),
                         [](const testing::TestParamInfo<RangeCase>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
