// The errors window's third tab: the Lebesgue function of the build's nodes, computed while the
// tab is shown, with the Lebesgue constant under the chart, saved as the sampler writes it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <string>

#include "chart/NumberFormat.h"
#include "chart/TChart.h"
#include "core/Build.h"
#include "core/Lebesgue.h"
#include "core/SampleEvaluator.h"
#include "tests/ui/ErrorWindowParts.h"
#include "tests/ui/WindowTestSupport.h"
#include "ui/AxisTitles.h"
#include "ui/ErrorTab.h"
#include "ui/ErrorView.h"
#include "ui/Main.h"
#include "ui/SeriesStyle.h"

namespace {

using testing_support::PartOf;
using testing_support::SamplerOutput;
using testing_support::Tabs;

class ErrorWindowLebesgue : public testing_support::ShownMainWindow {
protected:
  // The window with the Lebesgue function of the build complete.
  ui::ErrorView* Complete(int n, int m, bool chebyshev) {
    Choose(chebyshev, false);
    EXPECT_TRUE(BuildWith(QString::number(n), QString::number(m)).empty());
    form->btErrors->click();
    ui::ErrorView* view = form->ErrorWindow();
    EXPECT_FALSE(view->LebesgueTab().IsComputing()) << "only while the tab is shown";
    Tabs(*view).setCurrentIndex(2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->LebesgueTab().IsComplete(); }, 60000));
    return view;
  }

  static QString Scientific(double value) {
    return chart::FormatScientific(value, 6, QLocale::c());
  }
};

TEST_F(ErrorWindowLebesgue, TheThirdTabDrawsTheFunctionAndNamesItsConstant) {
  ui::ErrorView* view = Complete(20, 10, false);
  ASSERT_EQ(3, Tabs(*view).count());
  EXPECT_EQ(QString::fromUtf8("Функция Лебега"), Tabs(*view).tabText(2));
  ui::ErrorTab& tab = view->LebesgueTab();
  EXPECT_EQ(tab.Chart().parentWidget(), Tabs(*view).widget(2));
  EXPECT_TRUE(tab.Chart().IsLogarithmicLeftAxis());
  ASSERT_EQ(1, tab.Chart().SeriesCount());
  const chart::TLineSeries& series = *tab.Series(ui::Curve::Lebesgue);
  EXPECT_EQ(ui::TitleOf(ui::Curve::Lebesgue), series.Title());
  EXPECT_EQ(ui::StyleOf(ui::Curve::Lebesgue).colour, series.SeriesColor());
  ASSERT_EQ(201, series.Count());
  // Each point the log10 of λ at the sample, 0 at the nodes.
  const core::Build build = core::BuildOfDegree(20, 10);
  const core::LebesgueFunction lambda(20, build.Evaluator().NodeGrid());
  for (const int k : {0, 3, 10, 57, 200}) {
    const core::Extended x = build.Sample(k).x;
    EXPECT_EQ(static_cast<double>(x), series.XValue(k));
    EXPECT_DOUBLE_EQ(std::log10(lambda.At(x)), series.YValue(k)) << k;
  }
  EXPECT_EQ(0.0, series.YValue(10));
  const QLabel& line = PartOf<QLabel>(tab, "maximumLine");
  EXPECT_FALSE(line.isHidden());
  EXPECT_EQ(QString::fromUtf8("Константа Лебега Λ = %1 при x = %2")
                .arg(Scientific(10772.370766704473), Scientific(0.03)),
            line.text());
  EXPECT_TRUE(tab.Caption().contains(line.text()));
  // Ctrl+S on the tab saves its picture under a name of its own.
  Tabs(*view).setCurrentIndex(2);
  view->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(view));
  QString offered;
  tab.Chart().SetSaveFileChooser([&offered](QWidget*, const QString& name, const QString&) {
    offered = name;
    return QString();  // the user gives up
  });
  QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(offered.endsWith(QStringLiteral("lagrange-lebesgue-20-10.png")))
      << offered.toStdString();
}

// On Chebyshev points Λ is small; the saved points are the sampler's, byte for byte, under a name
// with the nodes in it.
TEST_F(ErrorWindowLebesgue, SavesWhatTheSamplerWrites) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ui::ErrorView* view = Complete(30, 7, true);
  Tabs(*view).setCurrentIndex(2);
  ASSERT_TRUE(view->SavePointsAction()->isEnabled());
  EXPECT_TRUE(view->PointsFileName().startsWith(QStringLiteral("lagrange-lebesgue-30-7")))
      << view->PointsFileName().toStdString();
  EXPECT_TRUE(PartOf<QLabel>(view->LebesgueTab(), "maximumLine")
                  .text()
                  .startsWith(QString::fromUtf8("Константа Лебега Λ = 3.")));
  const QString path = dir.filePath(QStringLiteral("lebesgue.csv"));
  view->SavePoints(path);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray expected =
      SamplerOutput({QStringLiteral("--lebesgue"), QStringLiteral("--nodes=chebyshev"),
                     QStringLiteral("30"), QStringLiteral("7")});
  ASSERT_FALSE(expected.isEmpty());
  EXPECT_EQ(expected.toStdString(), file.readAll().toStdString());
}

}  // namespace
