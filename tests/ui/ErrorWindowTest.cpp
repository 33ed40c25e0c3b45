// The errors window as a user opens it from the main window: the button and F2, its title, its
// four curves against the exact reference, and its worker through new builds and closes.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "chart/MemoryBudget.h"
#include "chart/SafeFile.h"
#include "chart/TChart.h"
#include "core/Build.h"
#include "core/ErrorSweep.h"
#include "core/ExactReference.h"
#include "core/FlintMemory.h"
#include "core/My_types.h"
#include "core/PLag.h"
#include "core/Sampling.h"
#include "rtl/Exceptions.h"
#include "rtl/Extended.h"
#include "tests/support/ChartSeams.h"
#include "tests/support/CoreSeams.h"
#include "tests/support/ModalBoxes.h"
#include "tests/support/UiSeams.h"
#include "tests/ui/ErrorWindowParts.h"
#include "tests/ui/WindowTestSupport.h"
#include "ui/BackgroundJob.h"
#include "ui/ErrorTab.h"
#include "ui/ErrorView.h"
#include "ui/Main.h"
#include "ui/MaximaTable.h"
#include "ui/SeriesStyle.h"

namespace {

using testing_support::AnswerBoxes;
using testing_support::SamplerOutput;

using testing_support::BuildFirstOf;
using testing_support::kErrorParts;
using testing_support::kSweepParts;
using testing_support::MaximaOf;
using testing_support::ProgressOf;
using testing_support::StatusOf;
using testing_support::SweepCancel;
using testing_support::SweepStart;
using testing_support::Tabs;

class ErrorWindow : public testing_support::ShownMainWindow {
protected:
  void Build(int n, int m) {
    ASSERT_TRUE(BuildWith(QString::number(n), QString::number(m)).empty());
  }

  ui::ErrorView* Open() {
    form->btErrors->click();
    return form->ErrorWindow();
  }

  // The lines after the header of `lagrange-sample --sweep n m`, split at the commas.
  static std::vector<QStringList> SamplerSweep(int n, int m) {
    QProcess sampler;
    sampler.start(QStringLiteral(LAGRANGE_SAMPLE_PATH),
                  {QStringLiteral("--sweep"), QString::number(n), QString::number(m)});
    EXPECT_TRUE(sampler.waitForFinished(60000));
    EXPECT_EQ(0, sampler.exitCode());
    QStringList lines = QString::fromUtf8(sampler.readAllStandardOutput())
                            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(QStringLiteral("n,method,data,form1,form2,forms"), lines.value(0));
    std::vector<QStringList> fields;
    for (qsizetype i = 1; i < lines.size(); ++i) fields.push_back(lines[i].split(QLatin1Char(',')));
    return fields;
  }

  // The application's active window is this one; a window and one it owns share activation, so
  // QTest::qWaitForWindowActive would not tell them apart.
  static bool WaitActive(QWidget* window) {
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }, 5000);
  }

  static bool WaitComplete(ui::ErrorView* view) {
    return QTest::qWaitFor([&] { return view->SamplesTab().IsComplete(); }, 60000);
  }

  // Every sample of the build (n, m) against the exact reference: a point of its absolute value
  // where an error is not zero, none where it is. Counts the zeros met per series.
  static void ExpectErrorsOfBuild(ui::ErrorView* view, int n, int m, int zeros[4]) {
    const core::ExactReference reference(n);
    const core::Build build = core::BuildOfDegree(n, m);
    std::map<double, double> points[4];
    for (int i = 0; i < 4; ++i) {
      const chart::TLineSeries& s = *view->SamplesTab().Series(kErrorParts[i]);
      for (int p = 0; p < s.Count(); ++p) points[i][s.XValue(p)] = s.YValue(p);
      EXPECT_EQ(static_cast<std::size_t>(s.Count()), points[i].size()) << "one point per x";
    }
    std::size_t matched[4] = {};
    for (int k = 0; k <= n * m; ++k) {
      const core::Extended x = build.Sample(k).x;
      const core::SampleErrors e =
          reference.Errors(x, core::Lagrange1(n, x), core::Lagrange2(n, x));
      const core::UnboundedDouble values[4] = {e.method, e.data, e.form1, e.form2};
      for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(testing::Message() << "series " << i << ", sample " << k);
        const auto found = points[i].find(static_cast<double>(x));
        // At these degrees every error is a double; the points are their log10.
        ASSERT_TRUE(values[i].IsDouble());
        const double value = values[i].ToDouble();
        if (value == 0.0) {
          ++zeros[i];
          EXPECT_EQ(points[i].end(), found) << "an exact zero has no point";
        } else if (found == points[i].end()) {
          ADD_FAILURE() << "no point for " << value;
        } else {
          EXPECT_DOUBLE_EQ(std::log10(std::abs(value)), found->second);
          ++matched[i];
        }
      }
    }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(points[i].size(), matched[i]) << "series " << i;
  }
};

TEST_F(ErrorWindow, ButtonSitsBelowExitOutOfTheTabChainAndOpensAnEmptyWindowFirst) {
  EXPECT_EQ(QRect(712, 376, 129, 41), form->btErrors->geometry());
  EXPECT_EQ(QString::fromUtf8("Погрешности"), form->btErrors->text());
  EXPECT_EQ(form->btExit->font(), form->btErrors->font());
  EXPECT_EQ(Qt::NoFocus, form->btErrors->focusPolicy());
  ui::ErrorView* view = Open();
  ASSERT_NE(nullptr, view);
  EXPECT_TRUE(view->isVisible());
  EXPECT_EQ(QString::fromUtf8("Погрешности"), view->windowTitle());
  EXPECT_FALSE(view->SamplesTab().IsComputing());
  for (const ui::Curve c : kErrorParts) EXPECT_EQ(0, view->SamplesTab().Series(c)->Count());
  EXPECT_EQ(view, Open()) << "one window";
}

// Opened by the button or by F2 after the build, and then following a second build.
struct Opening {
  const char* how;
  std::function<void(ui::TForm1&)> open;
};

void PrintTo(const Opening& opening, std::ostream* out) { *out << "opened by " << opening.how; }

class ErrorWindowOpening : public ErrorWindow, public testing::WithParamInterface<Opening> {};

TEST_P(ErrorWindowOpening, ShowsTheErrorsOfTheLastBuildAndFollowsTheNext) {
  Build(5, 10);
  GetParam().open(*form);
  ui::ErrorView* view = form->ErrorWindow();
  ASSERT_NE(nullptr, view);
  EXPECT_EQ(QString::fromUtf8(
                "Погрешности — N = 5, m = 10; равноотстоящие узлы, расширенная, формы 1 и 2"),
            view->windowTitle());
  ASSERT_TRUE(WaitComplete(view));
  ASSERT_EQ(6, view->SamplesTab().Chart().SeriesCount()) << "four errors and two whole ones";
  EXPECT_TRUE(view->SamplesTab().Chart().IsLogarithmicLeftAxis());
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(ui::TitleOf(kErrorParts[i]), view->SamplesTab().Series(kErrorParts[i])->Title());
    EXPECT_EQ(view->SamplesTab().Series(kErrorParts[i]), &view->SamplesTab().Chart().Series(i));
  }
  int zeros[4] = {};
  ExpectErrorsOfBuild(view, 5, 10, zeros);
  EXPECT_GT(zeros[0], 0) << "the method error vanishes at 0 and 2";
  EXPECT_GT(zeros[2], 0) << "form 1 is exact at the nodes";
  EXPECT_GT(view->SamplesTab().Series(ui::Curve::DataError)->Count(), 40);
  EXPECT_NEAR(1.77e-2, MaximaOf(*view).item(0, 1)->text().toDouble(), 0.005e-2);

  Build(7, 3);
  EXPECT_EQ(QString::fromUtf8(
                "Погрешности — N = 7, m = 3; равноотстоящие узлы, расширенная, формы 1 и 2"),
            view->windowTitle());
  ASSERT_TRUE(WaitComplete(view));
  int zeros7[4] = {};
  ExpectErrorsOfBuild(view, 7, 3, zeros7);
  EXPECT_GT(std::abs(MaximaOf(*view).item(0, 1)->text().toDouble() - 1.77e-2), 0.01e-2);
}

INSTANTIATE_TEST_SUITE_P(
    ByButtonAndKey, ErrorWindowOpening,
    testing::Values(Opening{"button", [](ui::TForm1& f) { f.btErrors->click(); }},
                    Opening{"F2", [](ui::TForm1& f) { QTest::keyClick(&f, Qt::Key_F2); }}),
    [](const testing::TestParamInfo<Opening>& p) {
      return std::string(p.param.how) == "F2" ? "F2" : "Button";
    });

// Over the samples tab's plot the readout gives the nearest sample's x and its four errors' sizes
// with 17 significant digits, as the exact reference computes them; a marker stands at x.
TEST_F(ErrorWindow, TheReadoutShowsTheErrorsOfTheSampleUnderThePointer) {
  Build(5, 10);
  ui::ErrorView* view = Open();
  ASSERT_NE(nullptr, view);
  ASSERT_TRUE(WaitComplete(view));
  QApplication::processEvents();  // the repaint that scales the axes to the points
  const core::ExactReference reference(5);
  const core::Build build = core::BuildOfDegree(5, 10);
  for (const int k : {7, 23}) {
    SCOPED_TRACE(k);
    const core::Extended x = build.Sample(k).x;
    const core::SampleErrors e = reference.Errors(x, core::Lagrange1(5, x), core::Lagrange2(5, x));
    const double values[4] = {e.method.ToDouble(), e.data.ToDouble(), e.form1.ToDouble(),
                              e.form2.ToDouble()};
    QString expected = QString::asprintf("x = %.17g", static_cast<double>(x));
    for (int i = 0; i < 4; ++i) {
      expected += QString::fromUtf8("\n%1 = ").arg(ui::TitleOf(kErrorParts[i])) +
                  QString::asprintf("%.17g", std::abs(values[i]));
    }
    chart::TChart& chart = view->SamplesTab().Chart();
    const QPoint at(static_cast<int>(std::lround(chart.BottomToPixel(static_cast<double>(x)))),
                    chart.PlotRect().center().y());
    // Straight to the chart: a move without a button, as the tracking mouse gives it.
    QMouseEvent move(QEvent::MouseMove, QPointF(at), chart.mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&chart, &move);
    EXPECT_EQ(expected.toStdString(), chart.ReadoutText().toStdString());
    EXPECT_TRUE(chart.ReadoutMarker()->visible());
  }
}

// N = 300 takes the worker a moment: a new build cancels it, and the window ends with the new
// build's errors alone.
TEST_F(ErrorWindow, ANewBuildCancelsTheComputationInProgress) {
  Build(300, 10);
  ui::ErrorView* view = Open();
  ASSERT_TRUE(view->SamplesTab().IsComputing());
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return view->SamplesTab().Series(ui::Curve::DataError)->Count() > 0; }, 30000));
  ASSERT_FALSE(view->SamplesTab().IsComplete());
  Build(5, 10);
  ASSERT_TRUE(WaitComplete(view));
  QTest::qWait(50);  // what the cancelled worker handed over late is not taken
  int zeros[4] = {};
  ExpectErrorsOfBuild(view, 5, 10, zeros);
  EXPECT_EQ(QString::fromUtf8(
                "Погрешности — N = 5, m = 10; равноотстоящие узлы, расширенная, формы 1 и 2"),
            view->windowTitle());
}

// Closing the window stops the worker at once; opening it again computes the errors anew, and
// deleting the main window meanwhile ends the worker too.
TEST_F(ErrorWindow, ClosingTheWindowEndsTheComputation) {
  Build(300, 10);
  ui::ErrorView* view = Open();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return view->SamplesTab().Series(ui::Curve::DataError)->Count() > 0; }, 30000));
  view->close();
  EXPECT_FALSE(view->SamplesTab().IsComputing());
  EXPECT_FALSE(view->SamplesTab().IsComplete());
  EXPECT_FALSE(ProgressOf(view->SamplesTab()).isVisible());
  EXPECT_EQ(view, Open());
  EXPECT_TRUE(view->SamplesTab().IsComputing());
  EXPECT_EQ(0, view->SamplesTab().Series(ui::Curve::MethodError)->Count()) << "computed anew";
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return view->SamplesTab().Series(ui::Curve::DataError)->Count() > 0; }, 30000));
  form.reset();
}

// The second tab: the sweep over the degrees, on request only, equal to the core's maxima for
// every degree n = 1 .. N, with exact zeros left out.
TEST_F(ErrorWindow, TheSecondTabSweepsTheDegreesOnRequest) {
  Build(6, 4);
  ui::ErrorView* view = Open();
  ASSERT_EQ(3, Tabs(*view).count());
  EXPECT_EQ(view->SamplesTab().Chart().parentWidget(), Tabs(*view).widget(0));
  EXPECT_EQ(QString::fromUtf8("По степеням"), Tabs(*view).tabText(1));
  EXPECT_EQ(view->SweepTab().Chart().parentWidget(), Tabs(*view).widget(1));
  EXPECT_EQ(QString::fromUtf8("Построить"), SweepStart(*view).text());
  EXPECT_EQ(QString::fromUtf8("Отмена"), SweepCancel(*view).text());
  EXPECT_TRUE(view->SweepTab().Chart().IsLogarithmicLeftAxis());
  ASSERT_EQ(5, view->SweepTab().Chart().SeriesCount());
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(ui::TitleOf(kErrorParts[i]), view->SweepTab().Series(kSweepParts[i])->Title());
  }
  EXPECT_EQ(QString::fromUtf8("разность мн-нов 1 и 2"),
            view->SweepTab().Series(ui::Curve::FormsDifference)->Title());
  ASSERT_TRUE(WaitComplete(view));
  EXPECT_FALSE(view->SweepTab().IsComputing()) << "not started by itself";
  for (const ui::Curve c : kSweepParts) EXPECT_EQ(0, view->SweepTab().Series(c)->Count());

  Tabs(*view).setCurrentIndex(1);
  SweepStart(*view).click();
  EXPECT_TRUE(view->SweepTab().IsComputing());
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->SweepTab().IsComplete(); }, 60000));
  EXPECT_FALSE(view->SweepTab().IsComputing());
  EXPECT_FALSE(ProgressOf(view->SweepTab()).isVisible());
  // The sampler's sweep, run as a process: one line per degree, method,data,form1,form2,forms.
  const std::vector<QStringList> sweep = SamplerSweep(6, 4);
  ASSERT_EQ(6u, sweep.size());
  int zeros = 0;
  for (int i = 0; i < 5; ++i) {
    const chart::TLineSeries& s = *view->SweepTab().Series(kSweepParts[i]);
    std::map<double, double> points;
    for (int p = 0; p < s.Count(); ++p) points[s.XValue(p)] = s.YValue(p);
    EXPECT_EQ(static_cast<std::size_t>(s.Count()), points.size());
    std::size_t matched = 0;
    for (int n = 1; n <= 6; ++n) {
      SCOPED_TRACE(testing::Message() << "series " << i << ", n = " << n);
      const QStringList& line = sweep[static_cast<std::size_t>(n - 1)];
      ASSERT_EQ(6, line.size());
      ASSERT_EQ(QString::number(n), line[0]);
      const double expected = line[1 + i].toDouble();
      const auto found = points.find(n);
      if (expected == 0.0) {
        ++zeros;
        EXPECT_EQ(points.end(), found);
      } else {
        ASSERT_NE(points.end(), found);
        EXPECT_DOUBLE_EQ(std::log10(expected), found->second) << "the log10 of the value";
        ++matched;
      }
    }
    EXPECT_EQ(points.size(), matched);
    if (i < 4) {
      EXPECT_EQ(6, s.Count()) << "series " << i;
    }
  }
  EXPECT_EQ(2, zeros) << "L1 = L2 everywhere at n = 1 and 2";
  // Two values from lagrange-sample --sweep 6 4.
  EXPECT_DOUBLE_EQ(std::log10(0.12909948398872159),
                   view->SweepTab().Series(ui::Curve::MethodError)->YValue(0));
  EXPECT_DOUBLE_EQ(std::log10(4.0657581468206416e-20),
                   view->SweepTab().Series(ui::Curve::FormsDifference)->YValue(3));

  Build(5, 10);
  for (const ui::Curve c : kSweepParts)
    EXPECT_EQ(0, view->SweepTab().Series(c)->Count()) << "a new build";
  EXPECT_FALSE(view->SweepTab().IsComplete());
}

// Cancel stops a long sweep at once and keeps what it had; nothing comes after it, and a new
// build stops a running sweep too.
TEST_F(ErrorWindow, CancelStopsTheSweep) {
  Build(300, 10);
  ui::ErrorView* view = Open();
  Tabs(*view).setCurrentIndex(1);
  SweepStart(*view).click();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return view->SweepTab().Series(ui::Curve::MethodError)->Count() >= 3; }, 30000));
  EXPECT_TRUE(SweepCancel(*view).isEnabled());
  EXPECT_FALSE(SweepStart(*view).isEnabled());
  SweepCancel(*view).click();
  EXPECT_FALSE(view->SweepTab().IsComputing());
  EXPECT_FALSE(view->SweepTab().IsComplete());
  EXPECT_TRUE(SweepStart(*view).isEnabled());
  EXPECT_FALSE(SweepCancel(*view).isEnabled());
  EXPECT_FALSE(ProgressOf(view->SweepTab()).isVisible());
  const int count = view->SweepTab().Series(ui::Curve::MethodError)->Count();
  QTest::qWait(100);
  EXPECT_EQ(count, view->SweepTab().Series(ui::Curve::MethodError)->Count())
      << "nothing after the cancel";
  EXPECT_LT(count, 300);
  EXPECT_GE(count, 3);

  SweepStart(*view).click();
  ASSERT_TRUE(view->SweepTab().IsComputing());
  EXPECT_EQ(0, view->SweepTab().Series(ui::Curve::MethodError)->Count()) << "started anew";
  Build(5, 10);
  EXPECT_FALSE(view->SweepTab().IsComputing());
  QTest::qWait(50);
  for (const ui::Curve c : kSweepParts) EXPECT_EQ(0, view->SweepTab().Series(c)->Count());
}

// A build whose samples fault from sample 1 on (the step −1 puts it at x = −1): the window keeps
// what came before, which is all zeros here, and says where the computation ended.
TEST_F(ErrorWindow, ASampleThatFaultsEndsTheErrorsThere) {
  ui::ErrorView* view = Open();
  view->SetBuild(core::MakeBuild(5, 10, rtl::ToExtended(-1)));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !view->SamplesTab().IsComputing(); }, 30000));
  EXPECT_FALSE(view->SamplesTab().IsComplete());
  EXPECT_FALSE(ProgressOf(view->SamplesTab()).isVisible());
  for (const ui::Curve c : kErrorParts) EXPECT_EQ(0, view->SamplesTab().Series(c)->Count());
  EXPECT_EQ(QString::fromUtf8("при k = 1 вычисление прервано сбоем арифметики"),
            view->SamplesTab().Status());
  EXPECT_FALSE(StatusOf(view->SamplesTab()).isHidden());
  EXPECT_TRUE(view->SamplesTab().Caption().contains(view->SamplesTab().Status()));
  Build(5, 10);
  ASSERT_TRUE(WaitComplete(view));
  EXPECT_TRUE(view->SamplesTab().Status().isEmpty());
  EXPECT_TRUE(StatusOf(view->SamplesTab()).isHidden());
}

// A degree that faults ends the sweep with the degrees before it drawn and a message.
TEST_F(ErrorWindow, ADegreeThatFaultsEndsTheSweepThere) {
  Build(5, 4);
  ui::ErrorView* view = Open();
  Tabs(*view).setCurrentIndex(1);
  testing_support::FaultSweepDegree(3);
  SweepStart(*view).click();
  const bool ended = QTest::qWaitFor([&] { return !view->SweepTab().IsComputing(); }, 30000);
  testing_support::FaultSweepDegree(0);
  ASSERT_TRUE(ended);
  EXPECT_FALSE(view->SweepTab().IsComplete());
  EXPECT_EQ(QString::fromUtf8("при n = 3 вычисление прервано сбоем арифметики"),
            view->SweepTab().Status());
  EXPECT_EQ(2, view->SweepTab().Series(ui::Curve::MethodError)->Count());
  EXPECT_TRUE(SweepStart(*view).isEnabled());
  EXPECT_FALSE(SweepCancel(*view).isEnabled());
  EXPECT_FALSE(ProgressOf(view->SweepTab()).isVisible());
}

// Where no thread can be started the errors are computed on the window's thread: slower, but
// complete and the same.
TEST_F(ErrorWindow, WithoutAThreadTheErrorsAreComputedAllTheSame) {
  Build(5, 10);
  testing_support::FailThreadStart(true);
  ui::ErrorView* view = Open();
  const bool complete = WaitComplete(view);
  Tabs(*view).setCurrentIndex(1);
  SweepStart(*view).click();
  const bool swept = QTest::qWaitFor([&] { return view->SweepTab().IsComplete(); }, 60000);
  testing_support::FailThreadStart(false);
  ASSERT_TRUE(complete);
  int zeros[4] = {};
  ExpectErrorsOfBuild(view, 5, 10, zeros);
  ASSERT_TRUE(swept);
  EXPECT_EQ(5, view->SweepTab().Series(ui::Curve::MethodError)->Count());
}

// Memory running out in the exact reference, in the errors and in the sweep, on every thread (one
// out of memory beside others leaves its work to them), is reported as the program's "Out of
// memory." and ends that computation alone: the window goes on, and the next build's errors are
// computed in full.
TEST_F(ErrorWindow, MemoryRunningOutInTheReferenceIsReportedAndTheWindowGoesOn) {
  constexpr std::int64_t kEveryAllocation = std::numeric_limits<std::int64_t>::max();
  Build(5, 10);
  ui::ErrorView* view = nullptr;
  bool samplesEnded = false;
  bool sweepEnded = false;
  const std::vector<testing_support::SeenBox> boxes = AnswerBoxes([&] {
    testing_support::FailFlintAllocations(1, kEveryAllocation);
    view = Open();
    samplesEnded = QTest::qWaitFor([&] { return !view->SamplesTab().IsComputing(); }, 30000);
    testing_support::FailFlintAllocations(1, kEveryAllocation);
    Tabs(*view).setCurrentIndex(1);
    SweepStart(*view).click();
    sweepEnded = QTest::qWaitFor([&] { return !view->SweepTab().IsComputing(); }, 30000);
    QTest::qWait(100);  // the box of the second failure
  });
  testing_support::FailFlintAllocations(0);
  ASSERT_TRUE(samplesEnded);
  ASSERT_TRUE(sweepEnded);
  ASSERT_EQ(2u, boxes.size());
  for (const testing_support::SeenBox& box : boxes) {
    EXPECT_EQ(QStringLiteral("Out of memory."), box.text);
  }
  EXPECT_FALSE(view->SamplesTab().IsComplete());
  EXPECT_FALSE(view->SweepTab().IsComplete());
  EXPECT_TRUE(SweepStart(*view).isEnabled());
  Build(5, 10);
  ASSERT_TRUE(WaitComplete(view));
  int zeros[4] = {};
  ExpectErrorsOfBuild(view, 5, 10, zeros);
}

// Charts that can take no more points end the samples' run with one message, keeping what they
// show; the next build computes again.
TEST_F(ErrorWindow, ChartsOutOfMemoryEndTheRunWithOneMessage) {
  Build(5, 2000);
  // Less than the main chart already holds: no error series can grow.
  testing_support::SteerSystemMemory(
      chart::MemoryFigures{std::size_t{1} << 20, std::size_t{1} << 40});
  ui::ErrorView* view = nullptr;
  bool ended = false;
  const std::vector<testing_support::SeenBox> boxes = AnswerBoxes([&] {
    view = Open();
    ended = QTest::qWaitFor([&] { return !view->SamplesTab().IsComputing(); }, 30000);
    QTest::qWait(200);  // a box of any block that came after
  });
  testing_support::SteerSystemMemory(std::nullopt);
  ASSERT_TRUE(ended);
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ(QStringLiteral("Out of memory."), boxes[0].text);
  EXPECT_FALSE(view->SamplesTab().IsComplete());
  Build(5, 10);
  ASSERT_TRUE(WaitComplete(view));
  int zeros[4] = {};
  ExpectErrorsOfBuild(view, 5, 10, zeros);
}

// Likewise the sweep's chart: the sweep ends with one message and its buttons as after any end,
// and the next sweep, with the memory back, draws every degree.
TEST_F(ErrorWindow, ChartsOutOfMemoryEndTheSweepWithOneMessage) {
  Build(5, 2000);
  ui::ErrorView* view = Open();
  ASSERT_TRUE(WaitComplete(view));
  Tabs(*view).setCurrentIndex(1);
  ui::ErrorTab& sweep = view->SweepTab();
  bool ended = false;
  const std::vector<testing_support::SeenBox> boxes = AnswerBoxes([&] {
    testing_support::SteerSystemMemory(
        chart::MemoryFigures{std::size_t{1} << 20, std::size_t{1} << 40});
    SweepStart(*view).click();
    ended = QTest::qWaitFor([&] { return !sweep.IsComputing(); }, 30000);
    QTest::qWait(200);  // a box of any degree that came after
  });
  testing_support::SteerSystemMemory(std::nullopt);
  ASSERT_TRUE(ended);
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ(QStringLiteral("Out of memory."), boxes[0].text);
  EXPECT_FALSE(sweep.IsComplete());
  EXPECT_LT(sweep.Series(ui::Curve::MethodError)->Count(), 5);
  EXPECT_TRUE(SweepStart(*view).isEnabled());
  EXPECT_FALSE(SweepCancel(*view).isEnabled());
  EXPECT_FALSE(ProgressOf(sweep).isVisible());
  EXPECT_FALSE(view->SavePointsAction()->isEnabled());

  SweepStart(*view).click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return sweep.IsComplete(); }, 30000));
  for (const ui::Curve c : kSweepParts) {
    if (c != ui::Curve::FormsDifference) {
      EXPECT_EQ(5, sweep.Series(c)->Count());
    }
  }
  EXPECT_TRUE(view->SavePointsAction()->isEnabled());
}

// "Сохранить точки…" on either tab: what the sampler writes for the tab, under its name.
struct PointsTab {
  const char* name;
  int tab;
  int n, m;
  const char* option;  // the sampler's
  const char* file;    // the name the dialog offers
};

void PrintTo(const PointsTab& t, std::ostream* out) {
  *out << t.name << ": " << t.option << " " << t.n << " " << t.m;
}

class ErrorWindowPoints : public ErrorWindow, public testing::WithParamInterface<PointsTab> {
protected:
  // The window with the tab's result complete.
  ui::ErrorView* Complete() {
    const PointsTab& t = GetParam();
    Build(t.n, t.m);
    ui::ErrorView* view = Open();
    Tabs(*view).setCurrentIndex(t.tab);
    EXPECT_TRUE(WaitComplete(view));
    if (t.tab == 2) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return view->LebesgueTab().IsComplete(); }, 60000));
    }
    if (t.tab == 1) {
      EXPECT_FALSE(view->SavePointsAction()->isEnabled()) << "no sweep yet";
      SweepStart(*view).click();
      EXPECT_TRUE(QTest::qWaitFor([&] { return view->SweepTab().IsComplete(); }, 60000));
    }
    return view;
  }

  QTemporaryDir dir;
};

// Under Ctrl+Shift+S in the window, once the tab's result is complete: byte for byte the
// sampler's output, under the name lagrange-errors-N-m.csv or lagrange-sweep-N-m.csv.
TEST_P(ErrorWindowPoints, SavesWhatTheSamplerWritesForTheTab) {
  const PointsTab& t = GetParam();
  ASSERT_TRUE(dir.isValid());
  ui::ErrorView* view = Complete();
  ASSERT_TRUE(view->SavePointsAction()->isEnabled());
  EXPECT_EQ(QString::fromUtf8("Сохранить точки…"), view->SavePointsAction()->text());
  EXPECT_TRUE(view->actions().contains(view->SavePointsAction())) << "a window shortcut";
  EXPECT_EQ(QString::fromLatin1(t.file), view->PointsFileName());
  QString suggested;
  const QString path = dir.filePath(QStringLiteral("points.csv"));
  view->SetSaveFileChooser([&](QWidget*, const QString& offered, const QString&) {
    suggested = offered;
    return path;
  });
  view->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(view));
  QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(suggested.endsWith(QString::fromLatin1(t.file))) << suggested.toStdString();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray expected =
      SamplerOutput({QString::fromLatin1(t.option), QString::number(t.n), QString::number(t.m)});
  ASSERT_FALSE(expected.isEmpty());
  EXPECT_EQ(expected.toStdString(), file.readAll().toStdString());
  // The other tab's result is not there yet: nothing to save while it shows.
  Tabs(*view).setCurrentIndex(t.tab == 1 ? 0 : 1);
  if (t.tab != 1) {
    EXPECT_FALSE(view->SavePointsAction()->isEnabled());
  }
  Tabs(*view).setCurrentIndex(t.tab);
  EXPECT_TRUE(view->SavePointsAction()->isEnabled());
}

// The command stands in the menu of the tab's chart.
TEST_P(ErrorWindowPoints, StandsInTheChartsMenu) {
  ui::ErrorView* view = Complete();
  chart::TChart* chart = GetParam().tab == 0   ? &view->SamplesTab().Chart()
                         : GetParam().tab == 1 ? &view->SweepTab().Chart()
                                               : &view->LebesgueTab().Chart();
  const QPoint middle = chart->PlotRect().center();
  QTest::mousePress(chart, Qt::RightButton, Qt::NoModifier, middle);
  QTest::mouseRelease(chart, Qt::RightButton, Qt::NoModifier, middle);
  QMenu* menu = chart->OpenMenu();
  ASSERT_NE(nullptr, menu);
  const QList<QAction*> entries = menu->actions();
  menu->close();
  EXPECT_TRUE(entries.contains(view->SavePointsAction()));
  EXPECT_EQ(QStringLiteral("Ctrl+Shift+S"), view->SavePointsAction()->shortcut().toString());
}

// A write that fails says why and leaves the file that was there as it was.
TEST_P(ErrorWindowPoints, AFailedWriteLeavesTheFileAsItWas) {
  ASSERT_TRUE(dir.isValid());
  ui::ErrorView* view = Complete();
  const QString path = dir.filePath(QStringLiteral("old.csv"));
  const QByteArray old("k,x\n1,2\n");
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(old.size(), file.write(old));
  }
  testing_support::FailFileCall(
      testing_support::FileFailure{testing_support::FileCall::kWrite, 1, ENOSPC});
  std::string message;
  try {
    view->SavePoints(path);
  } catch (const rtl::Exception& e) {
    message = e.Message();
  }
  testing_support::FailFileCall(std::nullopt);
  EXPECT_EQ(
      QString::fromUtf8("Не удалось сохранить «%1»: на диске нет места").arg(path).toStdString(),
      message);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(old, file.readAll());
}

INSTANTIATE_TEST_SUITE_P(
    Tabs, ErrorWindowPoints,
    testing::Values(PointsTab{"Samples", 0, 5, 10, "--errors", "lagrange-errors-5-10.csv"},
                    PointsTab{"Sweep", 1, 6, 4, "--sweep", "lagrange-sweep-6-4.csv"},
                    PointsTab{"Lebesgue", 2, 20, 10, "--lebesgue", "lagrange-lebesgue-20-10.csv"}),
    [](const testing::TestParamInfo<PointsTab>& p) { return std::string(p.param.name); });

// A click on a legend entry of the samples tab hides that error, and the readout leaves its line
// out; a second click brings both back.
TEST_F(ErrorWindow, TheReadoutLeavesOutTheErrorsHiddenInTheLegend) {
  Build(5, 10);
  ui::ErrorView* view = Open();
  ASSERT_NE(nullptr, view);
  ASSERT_TRUE(WaitComplete(view));
  QApplication::processEvents();
  chart::TChart& chart = view->SamplesTab().Chart();
  const auto readoutAt = [&](double x) {
    chart.UpdateReadout(QPoint(static_cast<int>(std::lround(chart.BottomToPixel(x))),
                               chart.PlotRect().center().y()));
    return chart.ReadoutText();
  };
  const double x = view->SamplesTab().Series(ui::Curve::MethodError)->XValue(23);
  const QStringList all = readoutAt(x).split(QLatin1Char('\n'));
  ASSERT_EQ(5, all.size());
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const QPoint entry = chart.LegendEntryRect(i).center();
    QTest::mouseClick(&chart, Qt::LeftButton, Qt::NoModifier, entry);
    ASSERT_FALSE(view->SamplesTab().Series(kErrorParts[i])->IsVisible());
    QStringList expected = all;
    expected.removeAt(i + 1);
    // With the method error hidden the readout goes by the data error's points, which hold x too.
    EXPECT_EQ(expected.join(QLatin1Char('\n')).toStdString(), readoutAt(x).toStdString());
    QTest::mouseClick(&chart, Qt::LeftButton, Qt::NoModifier, entry);
    EXPECT_EQ(all.join(QLatin1Char('\n')).toStdString(), readoutAt(x).toStdString());
  }
}

// Ctrl+S saves the picture of the tab shown, under a name of the window's build.
struct PictureName {
  int tab;
  bool built;
  const char* name;
};

void PrintTo(const PictureName& p, std::ostream* out) {
  *out << (p.tab == 0 ? "samples tab" : "sweep tab") << (p.built ? " after a build" : " unbuilt")
       << ": " << p.name;
}

class ErrorWindowPictureName : public ErrorWindow,
                               public testing::WithParamInterface<PictureName> {};

TEST_P(ErrorWindowPictureName, CtrlSOffersTheNameOfTheTabAndTheBuild) {
  if (GetParam().built) Build(7, 3);
  ui::ErrorView* view = Open();
  ASSERT_TRUE(WaitActive(view));
  Tabs(*view).setCurrentIndex(GetParam().tab);
  QStringList suggested;
  form->SetSaveFileChooser([&suggested](QWidget*, const QString& name, const QString&) {
    suggested << QStringLiteral("main window:") + name;
    return QString();
  });
  for (chart::TChart* chart : {&view->SamplesTab().Chart(), &view->SweepTab().Chart()}) {
    chart->SetSaveFileChooser([&suggested, chart](QWidget*, const QString& name, const QString&) {
      suggested << QString::number(chart->SeriesCount()) + QLatin1Char(':') + name;
      return QString();  // the user gives up
    });
  }
  QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(1, suggested.size()) << suggested.join(QLatin1Char('|')).toStdString();
  // The samples' chart has six series, the sweep's five.
  EXPECT_TRUE(
      suggested[0].startsWith(GetParam().tab == 0 ? QStringLiteral("6:") : QStringLiteral("5:")));
  const QString name = QString::fromLatin1(GetParam().name);
  EXPECT_TRUE(suggested[0].endsWith(QLatin1Char('/') + name) ||
              suggested[0].endsWith(QLatin1Char(':') + name))
      << suggested[0].toStdString();
}

INSTANTIATE_TEST_SUITE_P(TabsAndBuilds, ErrorWindowPictureName,
                         testing::Values(PictureName{0, false, "lagrange-errors.png"},
                                         PictureName{1, false, "lagrange-sweep.png"},
                                         PictureName{0, true, "lagrange-errors-7-3.png"},
                                         PictureName{1, true, "lagrange-sweep-7-3.png"}),
                         [](const testing::TestParamInfo<PictureName>& p) {
                           return std::string(p.param.tab == 0 ? "Samples" : "Sweep") +
                                  (p.param.built ? "AfterBuild" : "Unbuilt");
                         });

// The maxima's table for a small build: one row per series, the largest size and the first x
// where it lies, as the exact reference gives them over all samples; its rows are the picture's
// caption, under the window's title.
struct SmallBuild {
  int n;
  int m;
};

void PrintTo(const SmallBuild& b, std::ostream* out) { *out << "N = " << b.n << ", m = " << b.m; }

class ErrorWindowMaxima : public ErrorWindow, public testing::WithParamInterface<SmallBuild> {};

TEST_P(ErrorWindowMaxima, TheTableHoldsTheLargestErrorsAndWhereTheyLie) {
  const int n = GetParam().n;
  const int m = GetParam().m;
  Build(n, m);
  ui::ErrorView* view = Open();
  ASSERT_TRUE(WaitComplete(view));
  const core::ExactReference reference(n);
  const core::Build build = core::BuildOfDegree(n, m);
  double largest[4] = {};
  double where[4] = {};
  for (int k = 0; k <= n * m; ++k) {
    const core::Extended x = build.Sample(k).x;
    const core::SampleErrors e = reference.Errors(x, core::Lagrange1(n, x), core::Lagrange2(n, x));
    const double values[4] = {e.method.ToDouble(), e.data.ToDouble(), e.form1.ToDouble(),
                              e.form2.ToDouble()};
    for (int i = 0; i < 4; ++i) {
      if (std::abs(values[i]) > largest[i]) {
        largest[i] = std::abs(values[i]);
        where[i] = static_cast<double>(x);
      }
    }
  }
  const QTableWidget& table = MaximaOf(*view);
  ASSERT_EQ(4, table.rowCount());
  ASSERT_EQ(3, table.columnCount());
  EXPECT_FALSE(table.isHidden());
  QStringList rows;
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ui::TitleOf(kErrorParts[i]), table.item(i, 0)->text());
    ASSERT_GT(largest[i], 0.0);
    bool ok = false;
    const double size = table.item(i, 1)->text().toDouble(&ok);
    EXPECT_TRUE(ok) << table.item(i, 1)->text().toStdString();
    EXPECT_NEAR(largest[i], size, 5e-6 * largest[i]);
    const double x = table.item(i, 2)->text().toDouble(&ok);
    EXPECT_TRUE(ok) << table.item(i, 2)->text().toStdString();
    EXPECT_NEAR(where[i], x, 5e-6 * where[i]);
    // One form for every number: the compact scientific one.
    for (int column = 1; column < 3; ++column) {
      EXPECT_TRUE(table.item(i, column)->text().contains(QLatin1Char('E')))
          << table.item(i, column)->text().toStdString();
    }
    rows << table.item(i, 0)->text() + QLatin1Char('\t') + table.item(i, 1)->text() +
                QLatin1Char('\t') + table.item(i, 2)->text();
  }
  const QStringList caption = view->SamplesTab().Caption();
  ASSERT_EQ(6, caption.size()) << caption.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(view->windowTitle(), caption[0]);
  EXPECT_EQ(ui::MaximaTable::ColumnTitles().join(QLatin1Char('\t')), caption[1]);
  EXPECT_EQ(rows, caption.mid(2));
  EXPECT_EQ(caption, view->SamplesTab().Chart().PictureCaption());
  // Compact: the table is as tall as its rows and header, the chart keeps the rest.
  EXPECT_LT(table.height(), view->SamplesTab().Chart().height() / 2);
}

INSTANTIATE_TEST_SUITE_P(
    SmallBuilds, ErrorWindowMaxima, testing::Values(SmallBuild{5, 10}, SmallBuild{7, 3}),
    [](const testing::TestParamInfo<SmallBuild>& p) {
      return QStringLiteral("N%1m%2").arg(p.param.n).arg(p.param.m).toStdString();
    });

// A sweep stopped before its end says so, with the last degree it drew, in its status and in its
// picture's caption; one that ends, or starts anew, does not.
TEST_F(ErrorWindow, AStoppedSweepIsMarkedAsCutShort) {
  Build(300, 3);
  ui::ErrorView* view = Open();
  Tabs(*view).setCurrentIndex(1);
  SweepStart(*view).click();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return view->SweepTab().Series(ui::Curve::MethodError)->Count() >= 3; }, 30000));
  SweepCancel(*view).click();
  const chart::TLineSeries& drawn = *view->SweepTab().Series(ui::Curve::MethodError);
  const int last = static_cast<int>(drawn.XValue(drawn.Count() - 1));
  EXPECT_EQ(drawn.Count(), last) << "every degree drawn up to the last";
  const QString mark = QString::fromUtf8("прервано при n = %1 из 300").arg(last);
  EXPECT_EQ(mark, view->SweepTab().Status());
  const QStringList caption = view->SweepTab().Caption();
  EXPECT_EQ(QString::fromUtf8(
                "Погрешности — N = 300, m = 3; равноотстоящие узлы, расширенная, формы 1 и 2"),
            caption.value(0));
  EXPECT_TRUE(caption.contains(mark)) << caption.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(caption, view->SweepTab().Chart().PictureCaption());

  SweepStart(*view).click();
  EXPECT_TRUE(view->SweepTab().Status().isEmpty()) << "started anew";
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return view->SweepTab().Series(ui::Curve::MethodError)->Count() >= 1; }, 30000));
  view->close();
  EXPECT_TRUE(view->SweepTab().Status().startsWith(QString::fromUtf8("прервано при n = ")))
      << "closing the window stops it too";

  Build(4, 3);
  Open();
  SweepStart(*view).click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->SweepTab().IsComplete(); }, 30000));
  EXPECT_TRUE(view->SweepTab().Status().isEmpty());
  EXPECT_EQ(QStringList{QString::fromUtf8(
                "Погрешности — N = 4, m = 3; равноотстоящие узлы, расширенная, формы 1 и 2")},
            view->SweepTab().Caption().mid(0, 1));
  for (const QString& line : view->SweepTab().Caption()) {
    EXPECT_FALSE(line.contains(QString::fromUtf8("прервано"))) << line.toStdString();
  }
}

// The button and F2 bring the window back from minimised, a maximised one staying maximised.
struct Restoring {
  const char* how;
  bool byKey;
  Qt::WindowStates before;
  Qt::WindowStates after;
};

void PrintTo(const Restoring& r, std::ostream* out) {
  *out << "by " << r.how << " from state " << r.before.toInt() << " to " << r.after.toInt();
}

class ErrorWindowRestoring : public ErrorWindow, public testing::WithParamInterface<Restoring> {};

TEST_P(ErrorWindowRestoring, TheButtonAndF2RestoreAMinimisedWindow) {
  Build(5, 10);
  ui::ErrorView* view = Open();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
  view->setWindowState(GetParam().before);
  QApplication::processEvents();
  ASSERT_TRUE(view->isMinimized());
  form->activateWindow();
  ASSERT_TRUE(WaitActive(form.get()));
  if (GetParam().byKey) {
    QTest::keyClick(form.get(), Qt::Key_F2);
  } else {
    form->btErrors->click();
  }
  EXPECT_EQ(GetParam().after, view->windowState());
  EXPECT_TRUE(view->isVisible());
  EXPECT_TRUE(WaitActive(view));
}

INSTANTIATE_TEST_SUITE_P(
    ButtonAndKey, ErrorWindowRestoring,
    testing::Values(
        Restoring{"button", false, Qt::WindowMinimized, Qt::WindowNoState},
        Restoring{"F2", true, Qt::WindowMinimized, Qt::WindowNoState},
        Restoring{"button", false, Qt::WindowMinimized | Qt::WindowMaximized, Qt::WindowMaximized},
        Restoring{"F2", true, Qt::WindowMinimized | Qt::WindowMaximized, Qt::WindowMaximized}),
    [](const testing::TestParamInfo<Restoring>& p) {
      return std::string(p.param.byKey ? "F2" : "Button") +
             (p.param.after == Qt::WindowMaximized ? "KeepsMaximised" : "ToNormal");
    });

// Before any build the window says that a build comes first, in its samples tab, its sweep tab and
// its picture; the first build takes the line away and shows the maxima instead.
TEST_F(ErrorWindow, BeforeAnyBuildTheWindowSaysABuildComesFirst) {
  const QString line =
      QString::fromUtf8("Сначала постройте графики: кнопка «Построить графики» в главном окне.");
  ui::ErrorView* view = Open();
  EXPECT_TRUE(BuildFirstOf(*view).isVisible());
  EXPECT_EQ(line, BuildFirstOf(*view).text());
  EXPECT_TRUE(MaximaOf(*view).isHidden());
  EXPECT_EQ(line, view->SweepTab().Status());
  EXPECT_EQ((QStringList{QString::fromUtf8("Погрешности"), line}), view->SamplesTab().Caption());
  SweepStart(*view).click();
  EXPECT_FALSE(view->SweepTab().IsComputing());

  Build(5, 10);
  EXPECT_FALSE(BuildFirstOf(*view).isVisible());
  EXPECT_TRUE(MaximaOf(*view).isVisible());
  EXPECT_TRUE(view->SweepTab().Status().isEmpty());
  ASSERT_TRUE(WaitComplete(view));
  EXPECT_FALSE(view->SamplesTab().Caption().contains(line));
}

}  // namespace
