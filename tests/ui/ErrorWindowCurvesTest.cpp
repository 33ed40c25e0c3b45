// The errors window explains its curves: each legend entry's tooltip gives its formula, the axes
// are titled, the forms' whole errors can be shown beside the parts they add up to, and the sweep
// tab has a readout of its own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QHelpEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "chart/TChart.h"
#include "core/Build.h"
#include "core/ExactReference.h"
#include "core/PLag.h"
#include "tests/ui/ErrorWindowParts.h"
#include "tests/ui/WindowTestSupport.h"
#include "ui/AxisTitles.h"
#include "ui/ErrorTab.h"
#include "ui/ErrorView.h"
#include "ui/Main.h"
#include "ui/SeriesStyle.h"

namespace {

using testing_support::kSweepParts;
using testing_support::kWholeErrors;
using testing_support::SamplerOutput;
using testing_support::SweepStart;
using testing_support::Tabs;

class ErrorWindowCurves : public testing_support::ShownMainWindow {
protected:
  // The window with the samples of the build complete.
  ui::ErrorView* Complete(int n, int m, bool barycentric = false) {
    Choose(false, barycentric);
    EXPECT_TRUE(BuildWith(QString::number(n), QString::number(m)).empty());
    form->btErrors->click();
    ui::ErrorView* view = form->ErrorWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->SamplesTab().IsComplete(); }, 60000));
    QApplication::processEvents();  // the repaint that scales the axes to the points
    return view;
  }

  static bool Swept(ui::ErrorView* view) {
    Tabs(*view).setCurrentIndex(1);
    SweepStart(*view).click();
    return QTest::qWaitFor([&] { return view->SweepTab().IsComplete(); }, 60000);
  }

  // The readout with the pointer over x, in the middle of the plot's height.
  static QString ReadoutAt(chart::TChart& chart, double x) {
    chart.UpdateReadout(QPoint(static_cast<int>(std::lround(chart.BottomToPixel(x))),
                               chart.PlotRect().center().y()));
    return chart.ReadoutText();
  }

  static void ClickLegendEntry(chart::TChart& chart, int index) {
    QTest::mouseClick(&chart, Qt::LeftButton, Qt::NoModifier,
                      chart.LegendEntryRect(index).center());
  }
};

// The tooltip the pointer resting at `pos` shows, empty for none: the one shown before is let go
// first (a tooltip takes a moment to fade).
QString TooltipAt(chart::TChart& chart, const QPoint& pos) {
  QToolTip::hideText();
  if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000)) return QStringLiteral("?");
  QHelpEvent help(QEvent::ToolTip, pos, chart.mapToGlobal(pos));
  QApplication::sendEvent(&chart, &help);
  return QToolTip::isVisible() ? QToolTip::text() : QString();
}

struct Tip {
  int tab;
  bool barycentric;
  int entry;
  const char* formula;  // what the tooltip holds
};

void PrintTo(const Tip& t, std::ostream* out) {
  *out << (t.tab == 0 ? "samples" : "sweep") << (t.barycentric ? " with L3" : "") << ", entry "
       << t.entry << ": " << t.formula;
}

class LegendTip : public ErrorWindowCurves, public testing::WithParamInterface<Tip> {};

TEST_P(LegendTip, GivesTheCurvesFormula) {
  const Tip& t = GetParam();
  ui::ErrorView* view = Complete(4, 3, t.barycentric);
  chart::TChart& chart = t.tab == 0 ? view->SamplesTab().Chart() : view->SweepTab().Chart();
  Tabs(*view).setCurrentIndex(t.tab);
  ASSERT_LT(t.entry, chart.SeriesCount());
  const QString tip = TooltipAt(chart, chart.LegendEntryRect(t.entry).center());
  EXPECT_TRUE(tip.contains(QString::fromUtf8(t.formula))) << tip.toStdString();
  if (t.tab == 1) {
    EXPECT_TRUE(tip.contains(QString::fromUtf8("наибольшая по точкам"))) << tip.toStdString();
  }
  EXPECT_TRUE(TooltipAt(chart, chart.PlotRect().center()).isEmpty()) << "none over the plot";
}

INSTANTIATE_TEST_SUITE_P(
    Entries, LegendTip,
    testing::Values(Tip{0, false, 0, "|F* − P*|"}, Tip{0, false, 1, "|P − P*|"},
                    Tip{0, false, 2, "|L1 − P|"}, Tip{0, false, 3, "|L2 − P|"},
                    // The whole errors, hidden at start, and what they add up from.
                    Tip{0, false, 4, "L1 − F* = (L1 − P) + (P − P*) − (F* − P*)"},
                    Tip{0, false, 5, "L2 − F* = (L2 − P) + (P − P*) − (F* − P*)"},
                    Tip{0, true, 4, "|L3 − P|"},
                    Tip{0, true, 7, "L3 − F* = (L3 − P) + (P − P*) − (F* − P*)"},
                    Tip{1, false, 0, "|F* − P*|"}, Tip{1, false, 4, "|L1 − L2|"},
                    Tip{1, true, 5, "|L3 − P|"}),
    [](const testing::TestParamInfo<Tip>& p) {
      return std::string(p.param.tab == 0 ? "Samples" : "Sweep") +
             (p.param.barycentric ? "Barycentric" : "") + "Entry" + std::to_string(p.param.entry);
    });

// x and n along the bottom, |погрешность| up the left; the main chart has no titles. The plot
// gives up room for them.
TEST_F(ErrorWindowCurves, TheChartsNameTheirAxes) {
  form->btErrors->click();
  ui::ErrorView* view = form->ErrorWindow();
  EXPECT_EQ("x", view->SamplesTab().Chart().xAxis->label().toStdString());
  EXPECT_EQ("n", view->SweepTab().Chart().xAxis->label().toStdString());
  for (const chart::TChart* chart : {&view->SamplesTab().Chart(), &view->SweepTab().Chart()}) {
    EXPECT_EQ(QString::fromUtf8("|погрешность|"), chart->yAxis->label());
  }
  EXPECT_TRUE(form->Chart1->xAxis->label().isEmpty());
  EXPECT_TRUE(form->Chart1->yAxis->label().isEmpty());

  chart::TChart bare, titled;
  for (chart::TChart* chart : {&bare, &titled}) {
    chart->resize(600, 400);
    chart->AddSeries().AddXY(1.0, 2.0, QStringLiteral(" "), chart::clDefault);
  }
  ui::SetAxisTitles(titled, QStringLiteral("x"), QString::fromUtf8("|погрешность|"));
  bare.RepaintNow();
  titled.RepaintNow();
  EXPECT_GT(titled.PlotRect().left(), bare.PlotRect().left());
  EXPECT_LT(titled.PlotRect().bottom(), bare.PlotRect().bottom());
}

// The forms' whole errors: off at start, holding no points then; shown by their legend entries,
// with a point of log10 |L − F*| wherever it is not zero, as the exact reference computes it;
// the readout then gives them under the parts.
TEST_F(ErrorWindowCurves, TheWholeErrorsAreTheExactOnesAndShownOnRequest) {
  ui::ErrorView* view = Complete(5, 10);
  chart::TChart& chart = view->SamplesTab().Chart();
  const double x = view->SamplesTab().Series(ui::Curve::MethodError)->XValue(7);
  const QStringList parts = ReadoutAt(chart, x).split(QLatin1Char('\n'));
  ASSERT_EQ(5, parts.size()) << "x and the four parts";
  for (int f = 0; f < 2; ++f) {
    EXPECT_FALSE(view->SamplesTab().Series(kWholeErrors[f])->IsVisible()) << "off at start";
    EXPECT_EQ(0, view->SamplesTab().Series(kWholeErrors[f])->Count());
    ClickLegendEntry(chart, 4 + f);
    EXPECT_TRUE(view->SamplesTab().Series(kWholeErrors[f])->IsVisible());
  }
  const core::ExactReference reference(5);
  const core::Build build = core::BuildOfDegree(5, 10);
  for (int f = 0; f < 2; ++f) {
    SCOPED_TRACE(f + 1);
    const chart::TLineSeries& series = *view->SamplesTab().Series(kWholeErrors[f]);
    std::map<double, double> points;
    for (int p = 0; p < series.Count(); ++p) points[series.XValue(p)] = series.YValue(p);
    int nonzero = 0;
    for (int k = 0; k <= 50; ++k) {
      const core::Extended at = build.Sample(k).x;
      const core::SampleErrors e =
          reference.Errors(at, core::Lagrange1(5, at), core::Lagrange2(5, at));
      const core::UnboundedDouble total = f == 0 ? e.total1 : e.total2;
      const auto found = points.find(static_cast<double>(at));
      if (total.IsZero()) {
        EXPECT_EQ(points.end(), found) << "k " << k;
        continue;
      }
      ++nonzero;
      ASSERT_NE(points.end(), found) << "k " << k;
      EXPECT_DOUBLE_EQ(std::log10(std::abs(total.ToDouble())), found->second) << "k " << k;
    }
    EXPECT_EQ(nonzero, series.Count());
    EXPECT_GT(nonzero, 40);
  }
  const QStringList all = ReadoutAt(chart, x).split(QLatin1Char('\n'));
  ASSERT_EQ(7, all.size());
  EXPECT_EQ(parts, all.mid(0, 5));
  EXPECT_TRUE(all[5].startsWith(ui::TitleOf(ui::Curve::Form1Total) + QStringLiteral(" = ")));
  EXPECT_TRUE(all[6].startsWith(ui::TitleOf(ui::Curve::Form2Total) + QStringLiteral(" = ")));
  ClickLegendEntry(chart, 4);
  EXPECT_EQ(0, view->SamplesTab().Series(ui::Curve::Form1Total)->Count())
      << "hidden again, without its points";
  // The legend's choice holds through the next build, whose series are made anew, and the one
  // shown takes that build's points.
  Complete(5, 10, true);
  EXPECT_FALSE(view->SamplesTab().Series(ui::Curve::Form1Total)->IsVisible());
  EXPECT_TRUE(view->SamplesTab().Series(ui::Curve::Form2Total)->IsVisible());
  EXPECT_GT(view->SamplesTab().Series(ui::Curve::Form2Total)->Count(), 40);
  EXPECT_FALSE(view->SamplesTab().Series(ui::Curve::BarycentricTotal)->IsVisible());
  EXPECT_EQ(0, view->SamplesTab().Series(ui::Curve::BarycentricTotal)->Count());
}

// The saved points are today's file until a whole error is shown, and then the sampler's with
// --totals; hidden again, today's again.
TEST_F(ErrorWindowCurves, AShownWholeErrorIsSavedWithThePoints) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ui::ErrorView* view = Complete(5, 10);
  const auto saved = [&] {
    const QString path = dir.filePath(QStringLiteral("errors.csv"));
    view->SavePoints(path);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
  };
  const std::string plain =
      SamplerOutput({QStringLiteral("--errors"), QStringLiteral("5"), QStringLiteral("10")})
          .toStdString();
  const std::string totals = SamplerOutput({QStringLiteral("--errors"), QStringLiteral("--totals"),
                                            QStringLiteral("5"), QStringLiteral("10")})
                                 .toStdString();
  ASSERT_FALSE(plain.empty());
  ASSERT_FALSE(totals.empty());
  EXPECT_EQ(plain, saved());
  view->SamplesTab().Series(ui::Curve::Form2Total)->SetVisible(true);
  EXPECT_EQ(totals, saved());
  view->SamplesTab().Series(ui::Curve::Form2Total)->SetVisible(false);
  EXPECT_EQ(plain, saved());
}

// Over the sweep's plot: n and the largest sizes of the degree, with the 17 digits the sampler's
// --sweep prints them; a curve hidden in the legend is left out.
TEST_F(ErrorWindowCurves, TheSweepsReadoutGivesTheMaximaOfTheDegreeUnderThePointer) {
  ui::ErrorView* view = Complete(6, 4);
  ASSERT_TRUE(Swept(view));
  QApplication::processEvents();
  const QList<QByteArray> sweep =
      SamplerOutput({QStringLiteral("--sweep"), QStringLiteral("6"), QStringLiteral("4")})
          .split('\n');
  ASSERT_GE(sweep.size(), 7);
  chart::TChart& chart = view->SweepTab().Chart();
  for (const int n : {2, 5}) {
    SCOPED_TRACE(n);
    const QList<QByteArray> fields = sweep[n].split(',');  // n,method,data,form1,form2,forms
    ASSERT_EQ(6, fields.size());
    QStringList expected{QStringLiteral("n = %1").arg(n)};
    for (int i = 0; i < 5; ++i) {
      expected << view->SweepTab().Series(kSweepParts[i])->Title() + QStringLiteral(" = ") +
                      QString::fromLatin1(fields[1 + i]);
    }
    EXPECT_EQ(expected.join(QLatin1Char('\n')).toStdString(), ReadoutAt(chart, n).toStdString());
    EXPECT_TRUE(chart.ReadoutMarker()->visible());
    ClickLegendEntry(chart, 1);
    expected.removeAt(2);
    EXPECT_EQ(expected.join(QLatin1Char('\n')).toStdString(), ReadoutAt(chart, n).toStdString());
    ClickLegendEntry(chart, 1);
  }
}

}  // namespace
