// The main window as a user drives it: focus, keys, the build command and its failures.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QRubberBand>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "chart/MemoryBudget.h"
#include "chart/SafeFile.h"
#include "chart/SaveFolder.h"
#include "chart/TChart.h"
#include "core/Funct.h"
#include "core/My_types.h"
#include "core/PLag.h"
#include "core/Sampling.h"
#include "tests/support/ChartSeams.h"
#include "tests/support/ModalBoxes.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TemporaryHome.h"
#include "tests/support/TestSupport.h"
#include "tests/support/UiSeams.h"
#include "tests/ui/WindowTestSupport.h"
#include "ui/BuildProgress.h"
#include "ui/FunctionSettings.h"
#include "ui/LabApplication.h"
#include "ui/Main.h"
#include "ui/Program.h"
#include "ui/SeriesStyle.h"

namespace {

using testing_support::AnswerBoxes;
using testing_support::SeenBox;

class MainWindow : public testing_support::ShownMainWindow {
protected:
  void TearDown() override {
    testing_support::SetProgressDelay(ui::BuildProgress::kDelayMilliseconds);
    testing_support::SteerSystemMemory(std::nullopt);
  }

  std::vector<SeenBox> Build(const QString& n, const QString& m) { return BuildWith(n, m); }

  QWidget* Focused() const { return QApplication::focusWidget(); }
};

TEST_F(MainWindow, StartsInTheMFieldWithItsTextSelected) {
  EXPECT_EQ(form->Edit2, Focused());
  EXPECT_EQ(QStringLiteral("10"), form->Edit2->selectedText());
  EXPECT_TRUE(form->Edit1->text().isEmpty());
  EXPECT_EQ(QString::fromUtf8("Лабораторная работа №1"), form->windowTitle());
}

// F, form 1 and form 2 in this order, violet, rose and yellow.
TEST_F(MainWindow, ChartHoldsTheThreeSeriesWithTheirTitlesAndColours) {
  EXPECT_EQ(QString::fromUtf8(ui::kChartTitle), form->Chart1->TitleText());
  const chart::TLineSeries* const series[] = {form->Series1, form->Series2, form->Series3};
  const QColor colours[] = {{128, 0, 255}, {255, 0, 128}, {255, 255, 0}};
  ASSERT_EQ(3, form->Chart1->SeriesCount());
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(testing::Message() << "series " << i + 1);
    EXPECT_EQ(&form->Chart1->Series(i), series[i]);
    EXPECT_EQ(QString::fromUtf8(ui::kSeriesStyles[i].title), series[i]->Title());
    EXPECT_EQ(ui::kSeriesStyles[i].colour, series[i]->SeriesColor());
    EXPECT_EQ(colours[i], chart::ToQColor(series[i]->SeriesColor()));
  }
}

TEST_F(MainWindow, TabAndShiftTabRunThroughTheFieldsAndButtons) {
  // The function's and the interval's fields come between the exit button and N.
  const ui::FunctionSettings& function = *form->Function();
  const std::vector<QWidget*> forward = {
      form->btBuild, form->btExit, function.FormulaBox(), function.LeftEdit(), function.RightEdit(),
      form->Edit1,   form->Edit2};
  for (QWidget* next : forward) {
    QTest::keyClick(Focused(), Qt::Key_Tab);
    EXPECT_EQ(next, Focused()) << next->objectName().toStdString();
  }
  QTest::keyClick(Focused(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(form->Edit1, Focused());
  EXPECT_EQ(form->Edit1->text(), form->Edit1->selectedText());
  for (QWidget* previous :
       {static_cast<QWidget*>(function.RightEdit()), static_cast<QWidget*>(function.LeftEdit()),
        static_cast<QWidget*>(function.FormulaBox()), static_cast<QWidget*>(form->btExit)}) {
    QTest::keyClick(Focused(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(previous, Focused()) << previous->metaObject()->className();
  }
}

TEST_F(MainWindow, EnterOnTheFocusedBuildButtonBuildsAndNothingElsePresses) {
  form->Edit1->setText(QStringLiteral("5"));
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
    AnswerBoxes([&] { QTest::keyClick(form->Edit1, key); });
    AnswerBoxes([&] { QTest::keyClick(form->Edit2, key); });
  }
  EXPECT_EQ(0, form->Series1->Count()) << "keys in the fields press no button";
  EXPECT_TRUE(form->isVisible());
  form->btBuild->setFocus(Qt::TabFocusReason);
  const auto boxes = AnswerBoxes([&] { QTest::keyClick(form->btBuild, Qt::Key_Return); });
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(51, form->Series1->Count());
}

TEST_F(MainWindow, BuildFillsTheSeriesAndARepeatGivesTheSamePoints) {
  ASSERT_TRUE(Build(QStringLiteral("5"), QStringLiteral("10")).empty());
  ASSERT_EQ(51, form->Series1->Count());
  ASSERT_EQ(51, form->Series3->Count());
  for (auto* s : {form->Series1, form->Series2, form->Series3}) {
    for (int i = 0; i < s->Count(); ++i) {
      EXPECT_EQ(QStringLiteral(" "), s->Label(i));
      EXPECT_EQ(s->SeriesColor(), s->ValueColor(i));
    }
  }
  for (int i = 0; i <= 50; i += 10) {
    EXPECT_EQ(form->Series1->YValue(i), form->Series2->YValue(i)) << "node " << i / 10;
  }
  EXPECT_EQ(0.0, form->Series1->XValue(0));
  EXPECT_EQ(2.0, form->Series1->XValue(50));
  std::vector<std::pair<double, double>> before;
  for (int i = 0; i < 51; ++i)
    before.emplace_back(form->Series2->XValue(i), form->Series2->YValue(i));
  ASSERT_TRUE(Build(QStringLiteral("5"), QStringLiteral("10")).empty());
  ASSERT_EQ(51, form->Series2->Count()) << "replaced, not added to";
  for (int i = 0; i < 51; ++i) {
    EXPECT_EQ(before[static_cast<std::size_t>(i)],
              std::make_pair(form->Series2->XValue(i), form->Series2->YValue(i)));
  }
}

// Each row: the fields, the message shown, and the build the chart shows and the points the series
// hold afterwards. Every row starts from a build of N = 3, m = 2 (7 points a series), which stays
// shown unless the new build starts.
TEST_F(MainWindow, FailuresLeaveTheStateTheyReach) {
  struct Case {
    const char* n;
    const char* m;
    const char* message;  // "" for no box
    int shownN;
    int shownM;
    int pointsAfter;
  };
  const Case cases[] = {
      {"5", "abc", "'abc' is not a valid integer value.", 3, 2, 7},
      {"5", "7 ", "'7 ' is not a valid integer value.", 3, 2, 7},
      {"", "10", "'' is not a valid integer value.", 3, 2, 7},
      {"1.5", "4", "'1.5' is not a valid integer value.", 3, 2, 7},
      {"0", "10", "Floating point division by zero.", 3, 2, 7},
      {"5", "0", "Floating point division by zero.", 3, 2, 7},
      {"5", "-1", "", 5, -1, 0},
      {"1001", "1", "N = 1001 is out of range: N must be between 1 and 1000.", 3, 2, 7},
      {"-4", "1", "N = -4 is out of range: N must be between 1 and 1000.", 3, 2, 7},
      {"1000", "3000000",
       "N*m = 1000*3000000 = 3000000000 is out of range: N*m must be between -2147483648 and "
       "2147483647.",
       3, 2, 7},
      {"$4", "x2", "", 4, 2, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "N '" << c.n << "', m '" << c.m << "'");
    ASSERT_TRUE(Build(QStringLiteral("3"), QStringLiteral("2")).empty());
    const auto boxes = Build(QString::fromUtf8(c.n), QString::fromUtf8(c.m));
    if (*c.message == '\0') {
      EXPECT_TRUE(boxes.empty());
    } else {
      ASSERT_EQ(1u, boxes.size());
      EXPECT_EQ(QString::fromUtf8(c.message), boxes[0].text);
      EXPECT_EQ(ui::LabApplication::Instance()->Title(), boxes[0].caption);
      EXPECT_EQ(QMessageBox::Critical, boxes[0].icon);
      EXPECT_EQ(1, boxes[0].buttons);
    }
    ASSERT_TRUE(form->ShownBuild().has_value());
    EXPECT_EQ(c.shownN, form->ShownBuild()->degree);
    EXPECT_EQ(c.shownM, form->ShownBuild()->pointsPerInterval);
    EXPECT_TRUE(form->ShownBuildIsComplete());
    EXPECT_EQ(c.pointsAfter, form->Series1->Count());
    EXPECT_EQ(c.pointsAfter, form->Series3->Count());
  }
}

// On a machine of 1 MiB the series may hold 512 KiB together, about 7000 points of the 30003 that
// N = 1000, m = 10 gives: the chart refuses the next block, and the build stops with the message
// and keeps the points it had.
TEST_F(MainWindow, ABuildThatRunsOutOfMemoryStopsWithTheMessageAndKeepsItsPoints) {
  testing_support::SteerSystemMemory(
      chart::MemoryFigures{std::size_t{1} << 20, std::size_t{1} << 40});
  const auto boxes = Build(QStringLiteral("1000"), QStringLiteral("10"));
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ(QStringLiteral("Out of memory."), boxes[0].text);
  EXPECT_EQ(QMessageBox::Critical, boxes[0].icon);
  const int points = form->Series1->Count();
  EXPECT_GT(points, 1000);
  EXPECT_LT(points, 10001);
  EXPECT_GE(form->Series3->Count(), points - 1);
}

// Texts longer than Qt's default limit of 32767 characters stay whole, set or pasted, and
// the build reads all of them. The text ends in a digit of its own, which a cut would lose.
TEST_F(MainWindow, FieldsKeepLongTextsWhole) {
  const QString text = QLatin1Char('1') + QString(39998, QLatin1Char('2')) + QLatin1Char('9');
  const std::pair<const char*, std::function<void(QLineEdit*)>> ways[] = {
      {"set", [&](QLineEdit* edit) { edit->setText(text); }},
      {"pasted",
       [&](QLineEdit* edit) {
         QGuiApplication::clipboard()->setText(text);
         edit->clear();
         edit->paste();
       }},
  };
  for (QLineEdit* edit : {form->Edit1, form->Edit2}) {
    for (const auto& [way, enter] : ways) {
      SCOPED_TRACE(testing::Message() << edit->objectName().toStdString() << ", " << way);
      enter(edit);
      EXPECT_EQ(text.size(), edit->text().size());
      EXPECT_TRUE(edit->text() == text);
    }
  }
  const auto boxes = Build(text, QStringLiteral("10"));
  ASSERT_EQ(1u, boxes.size());
  EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("'122"))) << boxes[0].text.toStdString();
  EXPECT_TRUE(boxes[0].text.endsWith(QStringLiteral("229' is not a valid integer value.")))
      << boxes[0].text.toStdString();
}

TEST_F(MainWindow, AfterAnErrorTheFocusIsBackAndTheNextBuildWorks) {
  form->Edit1->setFocus(Qt::MouseFocusReason);
  ASSERT_EQ(1u, Build(QStringLiteral("0"), QStringLiteral("10")).size());
  EXPECT_TRUE(QTest::qWaitFor([&] { return Focused() == form->Edit1; }, 2000));
  EXPECT_TRUE(Build(QStringLiteral("4"), QStringLiteral("1")).empty());
  EXPECT_EQ(5, form->Series1->Count());
}

TEST_F(MainWindow, ACancelledLongBuildKeepsItsPointsAndShowsNoMessage) {
  testing_support::SetProgressDelay(0);
  form->Edit1->setText(QStringLiteral("1000"));
  form->Edit2->setText(QStringLiteral("10"));
  bool dialogSeen = false;
  QTimer cancel;
  cancel.setInterval(20);
  QObject::connect(&cancel, &QTimer::timeout, [&] {
    if (QProgressDialog* dialog = ui::BuildProgress::CurrentDialog()) {
      dialogSeen = dialog->isVisible();
      dialog->cancel();
    }
  });
  cancel.start();
  const auto boxes = AnswerBoxes([&] { form->btBuild->click(); });
  cancel.stop();
  EXPECT_TRUE(dialogSeen);
  EXPECT_TRUE(boxes.empty());
  const int points = form->Series1->Count();
  EXPECT_GT(points, 0);
  EXPECT_LT(points, 10001);
  EXPECT_GE(form->Series3->Count(), points - 1);
  EXPECT_EQ(nullptr, ui::BuildProgress::CurrentDialog());
}

// A cancelled build says so in the chart, with the last sample its three curves reached; a build
// that finishes has no note, and the next build clears it.
TEST_F(MainWindow, ACancelledBuildIsNotedInTheChartUntilTheNextBuild) {
  EXPECT_TRUE(form->Chart1->Note().isEmpty());
  ASSERT_TRUE(Build(QStringLiteral("5"), QStringLiteral("10")).empty());
  EXPECT_TRUE(form->Chart1->Note().isEmpty()) << "a finished build";

  {
    const testing_support::BuildCanceller canceller;
    EXPECT_TRUE(Build(QStringLiteral("1000"), QStringLiteral("10")).empty());
  }
  const int complete = form->Series3->Count();
  ASSERT_GT(complete, 0);
  ASSERT_LT(complete, 10001) << "cancelled";
  const int k = complete - 1;
  // h = 2/(N·m) = 0.0002: sample k lies at x = 2k/10000, which four decimals show exactly.
  EXPECT_EQ(QString::fromUtf8("Построение отменено: точки до x = %1 (k = %2 из 10001)")
                .arg(QString::number(2 * k / 10000.0, 'f', 4))
                .arg(k)
                .toStdString(),
            form->Chart1->Note().toStdString());

  ASSERT_EQ(1u, Build(QStringLiteral("5"), QStringLiteral("x")).size());
  EXPECT_FALSE(form->Chart1->Note().isEmpty()) << "the cancelled points are still shown";
  ASSERT_TRUE(Build(QStringLiteral("5"), QStringLiteral("10")).empty());
  EXPECT_TRUE(form->Chart1->Note().isEmpty()) << "the next build";
}

// While the progress window is up, clicks and keys meant for the main window do nothing, and
// the progress window's own Cancel button still works.
TEST_F(MainWindow, DuringALongBuildOnlyTheProgressWindowTakesInput) {
  testing_support::SetProgressDelay(0);
  form->Edit1->setText(QStringLiteral("1000"));
  form->Edit2->setText(QStringLiteral("10"));
  bool tried = false;
  QTimer user;
  user.setInterval(20);
  QObject::connect(&user, &QTimer::timeout, [&] {
    QProgressDialog* dialog = ui::BuildProgress::CurrentDialog();
    if (tried || dialog == nullptr || !dialog->isVisible()) return;
    tried = true;
    QTest::mouseClick(form->btExit, Qt::LeftButton);
    QTest::mouseClick(form->btBuild, Qt::LeftButton);
    QTest::keyClicks(form->Edit2, QStringLiteral("77"));
    auto* cancel = dialog->findChild<QPushButton*>();
    ASSERT_NE(nullptr, cancel);
    QTest::mouseClick(cancel, Qt::LeftButton);
  });
  user.start();
  const auto boxes = AnswerBoxes([&] { form->btBuild->click(); });
  user.stop();
  EXPECT_TRUE(tried);
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(QStringLiteral("10"), form->Edit2->text());
  EXPECT_LT(form->Series1->Count(), 10001) << "cancelled";
}

TEST_F(MainWindow, OpensAtItsPlaceAndSizeAndScrollsRatherThanMovingControls) {
  QTest::qWait(150);  // the outer size is settled once the frame is known
  EXPECT_EQ(QPoint(148, 156), form->frameGeometry().topLeft());
  EXPECT_EQ(QSize(870, 640), form->frameGeometry().size());
  const QRect chartAt = form->Chart1->geometry();
  const QRect buildAt = form->btBuild->geometry();
  EXPECT_EQ(QRect(16, 40, 681, 521), chartAt);
  EXPECT_EQ(QRect(712, 232, 129, 49), buildAt);
  auto* area = form->findChild<QScrollArea*>();
  ASSERT_NE(nullptr, area);
  form->resize(1200, 900);
  QApplication::processEvents();
  EXPECT_EQ(chartAt, form->Chart1->geometry());
  EXPECT_EQ(buildAt, form->btBuild->geometry());
  EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
  form->resize(400, 300);
  QApplication::processEvents();
  EXPECT_EQ(buildAt, form->btBuild->geometry());
  EXPECT_TRUE(area->horizontalScrollBar()->isVisible());
  EXPECT_TRUE(area->verticalScrollBar()->isVisible());
}

// The error box blocks the window, which ends a zoom drag in the chart: releasing the button
// afterwards zooms nothing. So also after a long build, whose progress window is not modal.
TEST_F(MainWindow, AnErrorEndsAZoomDragInProgress) {
  struct Case {
    const char* what;
    const char* n;
    int progressDelay;
    std::size_t machineBytes;  // 0: the machine's own memory
  };
  const Case cases[] = {
      {"division by zero", "0", 500, 0},
      {"out of memory in a long build", "1000", 0, std::size_t{1} << 20},
  };
  const auto* rubberBand = form->Chart1->findChild<QRubberBand*>();
  ASSERT_NE(nullptr, rubberBand);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Build(QStringLiteral("5"), QStringLiteral("10")).empty());
    QApplication::processEvents();
    const QRect plot = form->Chart1->PlotRect();
    QTest::mousePress(form->Chart1, Qt::LeftButton, Qt::NoModifier,
                      plot.topLeft() + QPoint(20, 20));
    QTest::mouseMove(form->Chart1, plot.center());
    ASSERT_TRUE(rubberBand->isVisible());
    testing_support::SetProgressDelay(c.progressDelay);
    if (c.machineBytes != 0) {
      testing_support::SteerSystemMemory(
          chart::MemoryFigures{c.machineBytes, std::size_t{1} << 40});
    }
    const auto boxes = Build(QString::fromUtf8(c.n), QStringLiteral("10"));
    testing_support::SetProgressDelay(ui::BuildProgress::kDelayMilliseconds);
    testing_support::SteerSystemMemory(std::nullopt);
    ASSERT_EQ(1u, boxes.size());
    EXPECT_FALSE(rubberBand->isVisible());
    QTest::mouseRelease(form->Chart1, Qt::LeftButton, Qt::NoModifier, plot.center());
    EXPECT_TRUE(form->Chart1->IsAutomaticScaling());
  }
}

TEST_F(MainWindow, ExitClosesTheWindow) {
  form->btExit->click();
  EXPECT_FALSE(form->isVisible());
}

// The window system's close of the main window during a long build ends the build as Cancel
// does, with no message, and then the program, with exit status 0. The close is sent to the
// window as the window system's arrives; Qt would drop that one for a window that a modal one
// blocks, so no window may be modal during the build.
TEST(MainWindowClose, DuringALongBuildEndsTheBuildAndThenTheProgram) {
  testing_support::SetProgressDelay(0);
  ui::TForm1* window = nullptr;
  bool closeSent = false;
  QObject context;
  QTimer windowSystem;
  windowSystem.setInterval(20);
  QObject::connect(&windowSystem, &QTimer::timeout, &context, [&] {
    QProgressDialog* dialog = ui::BuildProgress::CurrentDialog();
    if (closeSent || dialog == nullptr || !dialog->isVisible()) return;
    closeSent = true;
    EXPECT_EQ(nullptr, QGuiApplication::modalWindow());
    QCloseEvent close;
    QApplication::sendEvent(window->windowHandle(), &close);
  });
  bool buildRunningAtClose = true;
  QObject::connect(qApp, &QGuiApplication::lastWindowClosed, &context,
                   [&] { buildRunningAtClose = ui::BuildProgress::CurrentDialog() != nullptr; });
  int pointsAtQuit = -1;
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, &context,
                   [&] { pointsAtQuit = window->Series1->Count(); });
  QTimer::singleShot(0, &context, [&] {
    window->Edit1->setText(QStringLiteral("1000"));
    window->Edit2->setText(QStringLiteral("10"));
    windowSystem.start();
    window->btBuild->click();
  });
  // A lost close would leave the program running.
  QTimer::singleShot(120000, &context, [] { QCoreApplication::exit(99); });
  int status = -1;
  const auto boxes = AnswerBoxes([&] {
    status = ui::RunProgram(*ui::LabApplication::Instance(), [&] {
      window = new ui::TForm1();
      return window;
    });
  });
  testing_support::SetProgressDelay(ui::BuildProgress::kDelayMilliseconds);
  EXPECT_TRUE(closeSent);
  EXPECT_EQ(0, status);
  EXPECT_TRUE(boxes.empty());
  EXPECT_FALSE(buildRunningAtClose) << "the window closes once the build has ended";
  EXPECT_GT(pointsAtQuit, 0);
  EXPECT_LT(pointsAtQuit, 10001) << "the build was cancelled";
}

}  // namespace

namespace {

QString chosenPoints;
QString suggestedPoints;

QString ChoosePointsFile(QWidget*, const QString& suggested, const QString&) {
  suggestedPoints = suggested;
  return chosenPoints;
}

// The output of `lagrange-sample n m`, through a folder of this call's own: tests run side by side.
QByteArray SamplerOutput(const char* n, const char* m) {
  const QTemporaryDir dir;
  if (!dir.isValid()) return {};
  const QString path = dir.filePath(QStringLiteral("sampler.csv"));
  const std::string command = std::string("'" LAGRANGE_SAMPLE_PATH "' ") + n + " " + m + " >'" +
                              path.toStdString() + "' 2>/dev/null </dev/null";
  if (std::system(command.c_str()) != 0) return {};
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  file.remove();
  return bytes;
}

// "Сохранить точки…" in the chart's menu and under Ctrl+Shift+S writes what `lagrange-sample N m`
// writes; a write that fails shows the reason and leaves nothing under the name. Ctrl+S saves
// the picture under lagrange-N-m.png.
TEST_F(MainWindow, SavesThePointsAsTheSamplerWritesThemAndThePictureUnderCtrlS) {
  form->SetSaveFileChooser(&ChoosePointsFile);  // the dialog's stand-in, for points and picture
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  EXPECT_FALSE(form->SavePointsAction()->isEnabled()) << "nothing to save before a build";
  ASSERT_TRUE(Build(QStringLiteral("7"), QStringLiteral("13")).empty());
  ASSERT_TRUE(form->SavePointsAction()->isEnabled());
  const QPoint middle = form->Chart1->PlotRect().center();
  QTest::mousePress(form->Chart1, Qt::RightButton, Qt::NoModifier, middle);
  QTest::mouseRelease(form->Chart1, Qt::RightButton, Qt::NoModifier, middle);
  QMenu* menu = form->Chart1->OpenMenu();
  ASSERT_NE(nullptr, menu);
  QStringList entries;
  for (QAction* a : menu->actions()) {
    if (!a->isSeparator()) entries << a->text() + QLatin1Char('|') + a->shortcut().toString();
  }
  menu->close();
  EXPECT_EQ(
      (QStringList{
          QString::fromUtf8("Сохранить рисунок…|Ctrl+S"), QString::fromUtf8("Копировать рисунок|"),
          QString::fromUtf8("Назад|Alt+Left"), QString::fromUtf8("Вперёд|Alt+Right"),
          QString::fromUtf8("Исходный масштаб|Ctrl+0"), QString::fromUtf8("Масштаб по F|Ctrl+F"),
          QString::fromUtf8("Границы осей…|"), QString::fromUtf8("Сохранить точки…|Ctrl+Shift+S")}),
      entries);

  chosenPoints = dir.filePath(QStringLiteral("points.csv"));
  EXPECT_TRUE(AnswerBoxes([&] {
                QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
              }).empty());
  EXPECT_TRUE(suggestedPoints.endsWith(QStringLiteral("/lagrange-7-13.csv")))
      << suggestedPoints.toStdString();
  QFile saved(chosenPoints);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const QByteArray expected = SamplerOutput("7", "13");
  ASSERT_FALSE(expected.isEmpty());
  EXPECT_EQ(expected, saved.readAll());

  chosenPoints = dir.filePath(QStringLiteral("picture.png"));
  EXPECT_TRUE(
      AnswerBoxes([&] { QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier); }).empty());
  EXPECT_TRUE(suggestedPoints.endsWith(QStringLiteral("/lagrange-7-13.png")))
      << suggestedPoints.toStdString();
  // The chart's width, and taller by the caption that names the build.
  const QSize pictureSize = QImageReader(chosenPoints).size();
  EXPECT_EQ(form->Chart1->width(), pictureSize.width());
  EXPECT_GT(pictureSize.height(), form->Chart1->height());
  EXPECT_EQ(QStringList{QString::fromUtf8(
                "N = 7, m = 13; равноотстоящие узлы, расширенная, формы 1 и 2")},
            form->Chart1->PictureCaption());

  struct Case {
    const char* what;
    QAction* action;
    QString path;
  };
  const Case cases[] = {
      {"points", form->SavePointsAction(), QStringLiteral("/etc/passwd/points.csv")},
      {"picture", form->Chart1->SavePictureAction(), QStringLiteral("/etc/passwd/picture.png")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    chosenPoints = c.path;
    const auto boxes = AnswerBoxes([&] { c.action->trigger(); });
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(QString::fromUtf8("Не удалось сохранить «%1»: нет такой папки.").arg(c.path),
              boxes[0].text);
    EXPECT_FALSE(QFile::exists(c.path));
  }
}

// The save dialogs name their file types in Russian and open in the folder of the last save,
// whether points or a picture went there: before the first, Documents for points and Pictures
// for pictures, or home where that folder is missing.
TEST_F(MainWindow, SaveDialogsNameTheirTypesInRussianAndOpenWhereTheLastFileWent) {
  QSettings().remove(QLatin1String(chart::kSaveFolderKey));
  QString chosen, suggested, filters;
  form->SetSaveFileChooser([&](QWidget*, const QString& offered, const QString& types) {
    suggested = offered;
    filters = types;
    return chosen;
  });
  ASSERT_TRUE(Build(QStringLiteral("7"), QStringLiteral("13")).empty());
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString points = QString::fromUtf8("Точки CSV (*.csv)");
  const QString pictures = QString::fromUtf8(
      "Рисунок PNG (*.png);;Рисунок PNG, вдвое крупнее (*@2x.png);;Рисунок SVG (*.svg);;"
      "Рисунок PDF (*.pdf)");
  // Documents alone exists at home: the first picture goes to the home folder itself.
  const testing_support::TemporaryHome home;
  ASSERT_TRUE(home.IsValid());
  ASSERT_TRUE(home.Make(QStringLiteral("Documents")));
  const QString documentsFolder = home.Path(QStringLiteral("Documents"));
  const QString picturesFolder = home.Path();
  const QString sub = dir.filePath(QStringLiteral("points"));
  ASSERT_TRUE(QDir().mkpath(sub));
  struct Step {
    const char* what;
    QAction* action;
    QString chosen;
    QString suggested;
    const QString& filters;
  };
  const Step steps[] = {
      {"the first points", form->SavePointsAction(), QString(),
       documentsFolder + QStringLiteral("/lagrange-7-13.csv"), points},
      {"the first picture", form->Chart1->SavePictureAction(),
       dir.filePath(QStringLiteral("a.png")), picturesFolder + QStringLiteral("/lagrange-7-13.png"),
       pictures},
      {"points after the picture", form->SavePointsAction(), sub + QStringLiteral("/b.csv"),
       dir.filePath(QStringLiteral("lagrange-7-13.csv")), points},
      {"a picture after the points", form->Chart1->SavePictureAction(), QString(),
       sub + QStringLiteral("/lagrange-7-13.png"), pictures},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    chosen = step.chosen;
    EXPECT_TRUE(AnswerBoxes([&] { step.action->trigger(); }).empty());
    EXPECT_EQ(step.suggested, suggested);
    EXPECT_EQ(step.filters, filters);
    if (!step.chosen.isEmpty()) {
      EXPECT_TRUE(QFile::exists(step.chosen));
    }
  }
  QSettings().remove(QLatin1String(chart::kSaveFolderKey));
}

// The points saved with a step of the writing failing, a new name and over a file, small and
// large: the old file keeps its bytes, a new name gets no file, no temporary is left, and the error
// box names the system's reason in the window's words.
struct PointsFailure {
  bool existing;
  bool large;
  testing_support::FileFailure failure;
  const char* reason;  // as the window words it
};

const char* CallName(testing_support::FileCall call) {
  static const char* const kCalls[] = {"open", "write", "fsync", "close", "rename"};
  return kCalls[static_cast<int>(call)];
}

void PrintTo(const PointsFailure& f, std::ostream* out) {
  *out << (f.existing ? "over a file" : "new") << (f.large ? ", large" : ", small") << ", "
       << CallName(f.failure.call) << " #" << f.failure.nth << " fails: " << f.reason;
}

const QByteArray kOldPoints = QByteArray("k,x,F,P1,P2\n").repeated(100);

class PointsSave : public MainWindow {
protected:
  void TearDown() override {
    testing_support::FailFileCall(std::nullopt);
    MainWindow::TearDown();
  }

  // The error boxes of saving the points under `path` through the menu's command.
  std::vector<SeenBox> Save(const QString& path) {
    form->SetSaveFileChooser([path](QWidget*, const QString&, const QString&) { return path; });
    return AnswerBoxes([&] { form->SavePointsAction()->trigger(); });
  }

  static void WriteOld(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(kOldPoints.size(), file.write(kOldPoints));
  }
  static QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(cannot read)");
  }
  static QStringList Files(const QTemporaryDir& dir) {
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  }

  QTemporaryDir dir;
};

class PointsSaveFailure : public PointsSave, public testing::WithParamInterface<PointsFailure> {};

TEST_P(PointsSaveFailure, KeepsTheOldFileAndNamesTheReason) {
  const PointsFailure& f = GetParam();
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("points.csv"));
  ASSERT_TRUE(
      Build(QStringLiteral("20"), f.large ? QStringLiteral("300") : QStringLiteral("1")).empty());
  if (f.large) {
    // A save that goes through writes more than one piece; else the second write is never made.
    ASSERT_TRUE(Save(path).empty());
    ASSERT_GT(QFileInfo(path).size(), 1 << 16);
    QFile::remove(path);
  }
  if (f.existing) WriteOld(path);

  testing_support::FailFileCall(f.failure);
  const auto boxes = Save(path);
  testing_support::FailFileCall(std::nullopt);
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ(
      QString::fromUtf8("Не удалось сохранить «%1»: %2.").arg(path, QString::fromUtf8(f.reason)),
      boxes[0].text);
  EXPECT_EQ(f.existing ? QStringList{QStringLiteral("points.csv")} : QStringList{}, Files(dir));
  if (f.existing) {
    EXPECT_EQ(kOldPoints, Contents(path));
  }
}

std::vector<PointsFailure> PointsFailures() {
  using testing_support::FileCall;
  const PointsFailure steps[] = {
      {false, false, {FileCall::kOpen, 1, EROFS}, "диск только для чтения"},
      {false, false, {FileCall::kOpen, 1, EACCES}, "нет доступа"},
      {false, false, {FileCall::kWrite, 1, ENOSPC}, "на диске нет места"},
      {false, false, {FileCall::kFsync, 1, ENOSPC}, "на диске нет места"},
      {false, false, {FileCall::kRename, 1, EROFS}, "диск только для чтения"},
      {false, true, {FileCall::kWrite, 2, ENOSPC}, "на диске нет места"},
      {false, true, {FileCall::kClose, 1, EIO}, "ошибка ввода-вывода"},
      {false, false, {FileCall::kOpen, 1, ELOOP}, "Too many levels of symbolic links"},
  };
  std::vector<PointsFailure> all;
  for (const bool existing : {false, true}) {
    for (PointsFailure s : steps) {
      s.existing = existing;
      all.push_back(s);
    }
  }
  return all;
}

std::string NameOf(const testing::TestParamInfo<PointsFailure>& info) {
  const PointsFailure& f = info.param;
  std::string name = std::string(f.existing ? "Existing" : "New") +
                     (f.large ? "_Large_" : "_Small_") + CallName(f.failure.call) +
                     std::to_string(f.failure.nth) + "_";
  for (const char* c = std::strerror(f.failure.error); *c; ++c) {
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(EveryStep, PointsSaveFailure, testing::ValuesIn(PointsFailures()),
                         &NameOf);

// A real disk of 64 KiB, filled to the brim or made read-only after the file was put there.
class PointsSaveOnSmallDisk : public PointsSave, public testing::WithParamInterface<bool> {
protected:
  void TearDown() override {
    disk.Unmount();
    PointsSave::TearDown();
  }
  testing_support::SmallDisk disk;
};

TEST_P(PointsSaveOnSmallDisk, KeepsTheOldFileAndNamesTheReason) {
  const bool readOnly = GetParam();
  ASSERT_TRUE(dir.isValid());
  if (const std::string why = disk.Mount(dir.path()); !why.empty()) GTEST_SKIP() << why;
  const QString path = dir.filePath(QStringLiteral("points.csv"));
  WriteOld(path);
  ASSERT_TRUE(readOnly ? disk.MakeReadOnly() : disk.Fill());
  ASSERT_TRUE(Build(QStringLiteral("5"), QStringLiteral("10")).empty());

  const auto boxes = Save(path);
  ASSERT_EQ(1u, boxes.size());
  const QString reason =
      QString::fromUtf8(readOnly ? "диск только для чтения" : "на диске нет места");
  EXPECT_EQ(QString::fromUtf8("Не удалось сохранить «%1»: %2.").arg(path, reason), boxes[0].text);
  EXPECT_EQ(kOldPoints, Contents(path));
  EXPECT_EQ(readOnly ? QStringList{QStringLiteral("points.csv")}
                     : (QStringList{QStringLiteral("fill"), QStringLiteral("points.csv")}),
            Files(dir));
}

INSTANTIATE_TEST_SUITE_P(FullAndReadOnly, PointsSaveOnSmallDisk, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& p) {
                           return std::string(p.param ? "ReadOnly" : "Full");
                         });

// The text after "label = " on its line of the readout.
QString ReadoutValue(const QString& readout, const QString& label) {
  for (const QString& line : readout.split(QLatin1Char('\n'))) {
    if (line.startsWith(label + QStringLiteral(" = "))) return line.mid(label.size() + 3);
  }
  return QStringLiteral("(no %1)").arg(label);
}

// The unit in the last place of a finite nonzero extended value, in extended arithmetic alone.
core::Extended UlpOf(core::Extended value) {
  const core::Extended one = rtl::ToExtended(1);
  const core::Extended two = rtl::ToExtended(2);
  core::Extended size = value < rtl::ToExtended(0) ? -value : value;
  core::Extended power = one;
  while (power * two <= size) power = power * two;
  while (power > size) power = power / two;
  for (int i = 0; i < 63; ++i) power = power / two;
  return power;
}

// The readout of every sample after a build N = 7, m = 13 gives the texts `lagrange-sample 7 13`
// writes for x, F and both forms, and form 1 - form 2 as a number and in ulps of the larger of
// the extended values, which the test computes with the literal algorithms. The mouse over the
// plot shows the readout of the nearest sample.
TEST_F(MainWindow, ReadoutShowsTheSampleAsTheSamplerWritesItAndTheDifferenceInUlps) {
  EXPECT_TRUE(form->SampleReadout(0).isEmpty()) << "no readout before a build";
  ASSERT_TRUE(Build(QStringLiteral("7"), QStringLiteral("13")).empty());
  const QByteArray csv = SamplerOutput("7", "13");
  const QList<QByteArray> lines = csv.split('\n');
  ASSERT_EQ(1 + 3 * 92 + 1, lines.size());  // the header, three lines a sample, the last newline
  const core::Build build = core::BuildOfDegree(7, 13);
  int differing = 0;
  for (int k = 0; k < 92; ++k) {
    SCOPED_TRACE(k);
    const QString readout = form->SampleReadout(k);
    EXPECT_EQ(QString::number(k), ReadoutValue(readout, QStringLiteral("k")));
    const char* const labels[] = {"F", "мн-н 1", "мн-н 2"};
    for (int curve = 1; curve <= 3; ++curve) {
      const QList<QByteArray> fields = lines[1 + 3 * k + curve - 1].split(',');
      ASSERT_EQ(4, fields.size());
      ASSERT_EQ(QByteArray::number(k), fields[0]);
      ASSERT_EQ(QByteArray::number(curve), fields[1]);
      EXPECT_EQ(QString::fromLatin1(fields[2]), ReadoutValue(readout, QStringLiteral("x")));
      EXPECT_EQ(QString::fromLatin1(fields[3]),
                ReadoutValue(readout, QString::fromUtf8(labels[curve - 1])));
    }
    const core::Extended x = build.Sample(k).x;
    const core::Extended form1 = core::Lagrange1(7, x);
    const core::Extended form2 = core::Lagrange2(7, x);
    // Both near the same value, their difference is exact in the extended format.
    const core::Extended difference = form1 - form2;
    EXPECT_EQ(static_cast<double>(difference),
              ReadoutValue(readout, QString::fromUtf8("мн-н 1 − мн-н 2")).toDouble());
    const core::Extended larger = (form1 < rtl::ToExtended(0) ? -form1 : form1) <
                                          (form2 < rtl::ToExtended(0) ? -form2 : form2)
                                      ? form2
                                      : form1;
    const double ulps =
        larger == rtl::ToExtended(0) ? 0.0 : static_cast<double>(difference / UlpOf(larger));
    bool read = false;
    const double shown = ReadoutValue(readout, QString::fromUtf8("в ulp")).toDouble(&read);
    ASSERT_TRUE(read) << readout.toStdString();
    EXPECT_NEAR(ulps, shown, 0.05);
    if (ulps != 0.0) ++differing;
  }
  EXPECT_GT(differing, 0) << "some sample where the forms differ";
  EXPECT_TRUE(form->SampleReadout(92).isEmpty());

  // The mouse over the plot: the nearest sample's readout and the marker; gone on leaving.
  chart::TChart& chart = *form->Chart1;
  QApplication::processEvents();  // the repaint that scales the axes to the points
  const QRect plot = chart.PlotRect();
  const int k = 40;
  const QPoint at(static_cast<int>(std::lround(chart.BottomToPixel(form->Series1->XValue(k)))),
                  plot.center().y());
  QTest::mouseMove(&chart, at);
  ASSERT_EQ(k, chart.ReadoutIndex());
  EXPECT_EQ(form->SampleReadout(k), chart.ReadoutText());
  EXPECT_TRUE(chart.ReadoutMarker()->visible());
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&chart, &leave);
  EXPECT_FALSE(chart.ReadoutMarker()->visible());
}

// Ctrl+F, also from a field, scales the left axis to F of the build, far inside the forms' swings
// at a high degree; the bottom axis stays, and the up-left drag restores the automatic scaling.
TEST_F(MainWindow, CtrlFScalesTheLeftAxisToF) {
  ASSERT_TRUE(Build(QStringLiteral("150"), QStringLiteral("10")).empty());
  chart::TChart& chart = *form->Chart1;
  QApplication::processEvents();  // the repaint that scales the axes to the points
  const QCPRange x = chart.BottomRange();
  const QCPRange y = chart.LeftRange();
  const chart::TLineSeries::Bounds f = form->Series1->PointBounds();
  ASSERT_GT(y.upper - y.lower, 1e6 * (f.maxY - f.minY)) << "the forms dwarf F";

  form->Edit2->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(form->Edit2, Qt::Key_F, Qt::ControlModifier);
  EXPECT_FALSE(chart.IsAutomaticScaling());
  EXPECT_EQ(x, chart.BottomRange());
  const QCPRange fitted = chart.LeftRange();
  EXPECT_LT(fitted.lower, f.minY);
  EXPECT_GT(fitted.upper, f.maxY);
  EXPECT_LT(fitted.upper - fitted.lower, 1.2 * (f.maxY - f.minY));
  EXPECT_EQ(QStringLiteral("10"), form->Edit2->text()) << "the key is not typed into the field";

  const QRect plot = chart.PlotRect();
  QTest::mousePress(&chart, Qt::LeftButton, Qt::NoModifier, plot.center());
  QTest::mouseMove(&chart, plot.center() - QPoint(60, 60));
  QTest::mouseRelease(&chart, Qt::LeftButton, Qt::NoModifier, plot.center() - QPoint(60, 60));
  EXPECT_TRUE(chart.IsAutomaticScaling());
  EXPECT_EQ(x, chart.BottomRange());
  EXPECT_EQ(y, chart.LeftRange());
}

// Alt+Left and Alt+Right step through the chart's views and Ctrl+0 restores its scale, also
// from a field, whose text they leave alone; the menu's tooltip tells of the right drag.
TEST_F(MainWindow, TheChartsHistoryKeysWorkFromAField) {
  ASSERT_TRUE(Build(QStringLiteral("7"), QStringLiteral("13")).empty());
  chart::TChart& chart = *form->Chart1;
  QApplication::processEvents();
  const QCPRange automatic = chart.BottomRange();
  form->Edit1->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(form->Edit1, Qt::Key_F, Qt::ControlModifier);  // a step: F's scale
  ASSERT_FALSE(chart.IsAutomaticScaling());
  const QCPRange fitted = chart.LeftRange();
  QTest::keyClick(form->Edit1, Qt::Key_Left, Qt::AltModifier);
  EXPECT_TRUE(chart.IsAutomaticScaling());
  EXPECT_EQ(automatic, chart.BottomRange());
  QTest::keyClick(form->Edit1, Qt::Key_Right, Qt::AltModifier);
  EXPECT_FALSE(chart.IsAutomaticScaling());
  EXPECT_EQ(fitted, chart.LeftRange());
  QTest::keyClick(form->Edit1, Qt::Key_0, Qt::ControlModifier);
  EXPECT_TRUE(chart.IsAutomaticScaling());
  EXPECT_EQ(QStringLiteral("7"), form->Edit1->text());

  // The menu says what a right drag does.
  const QPoint middle = chart.PlotRect().center();
  QTest::mousePress(&chart, Qt::RightButton, Qt::NoModifier, middle);
  QTest::mouseRelease(&chart, Qt::RightButton, Qt::NoModifier, middle);
  QMenu* menu = chart.OpenMenu();
  ASSERT_NE(nullptr, menu);
  EXPECT_EQ(QString::fromUtf8("Правая кнопка с перетаскиванием сдвигает график"), menu->toolTip());
  menu->close();
}

// The readout's lines whose labels are in `kept`, in their order.
QString KeptLines(const QString& readout, const QStringList& kept) {
  QStringList lines;
  for (const QString& line : readout.split(QLatin1Char('\n'))) {
    if (kept.contains(line.section(QStringLiteral(" = "), 0, 0))) lines << line;
  }
  return lines.join(QLatin1Char('\n'));
}

// Which of F, form 1 and form 2 the user has hidden by their legend entries, and the readout's
// lines that stay: a hidden series' own, and the difference's two unless both forms are shown.
struct HiddenCase {
  const char* name;
  bool hidden[3];
  const char* kept;  // labels, separated by '|'
};

void PrintTo(const HiddenCase& c, std::ostream* os) { *os << c.name << ": keeps " << c.kept; }

class MainWindowHidden : public MainWindow, public testing::WithParamInterface<HiddenCase> {};

TEST_P(MainWindowHidden, TheReadoutLeavesOutHiddenSeriesAndANewBuildKeepsThemHidden) {
  const HiddenCase& c = GetParam();
  ASSERT_TRUE(Build(QStringLiteral("7"), QStringLiteral("13")).empty());
  const int k = 40;
  const QString all = form->SampleReadout(k);
  ASSERT_EQ(7, all.count(QLatin1Char('\n')) + 1);
  chart::TChart& chart = *form->Chart1;
  for (int i = 0; i < 3; ++i) {
    if (c.hidden[i]) {
      QTest::mouseClick(&chart, Qt::LeftButton, Qt::NoModifier, chart.LegendEntryRect(i).center());
    }
  }
  const QString expected =
      KeptLines(all, QString::fromUtf8(c.kept).split(QLatin1Char('|'), Qt::SkipEmptyParts));
  EXPECT_EQ(expected.toStdString(), form->SampleReadout(k).toStdString());
  ASSERT_TRUE(Build(QStringLiteral("7"), QStringLiteral("13")).empty());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(!c.hidden[i], chart.Series(i).IsVisible()) << i;
  EXPECT_EQ(expected.toStdString(), form->SampleReadout(k).toStdString());

  // Over the plot: the same text, taken at a point of the first series shown.
  QApplication::processEvents();
  const chart::TLineSeries* first = chart.FirstVisibleSeries();
  ASSERT_NE(nullptr, first);
  chart.UpdateReadout(QPoint(static_cast<int>(std::lround(chart.BottomToPixel(first->XValue(k)))),
                             chart.PlotRect().center().y()));
  ASSERT_EQ(k, chart.ReadoutIndex());
  EXPECT_EQ(expected.toStdString(), chart.ReadoutText().toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Series, MainWindowHidden,
    testing::Values(HiddenCase{"NoneHidden",
                               {false, false, false},
                               "k|x|F|мн-н 1|мн-н 2|мн-н 1 − мн-н 2|в ulp"},
                    HiddenCase{"FunctionHidden",
                               {true, false, false},
                               "k|x|мн-н 1|мн-н 2|мн-н 1 − мн-н 2|в ulp"},
                    HiddenCase{"Form1Hidden", {false, true, false}, "k|x|F|мн-н 2"},
                    HiddenCase{"Form2Hidden", {false, false, true}, "k|x|F|мн-н 1"},
                    HiddenCase{"BothFormsHidden", {false, true, true}, "k|x|F"}),
    [](const testing::TestParamInfo<HiddenCase>& param) { return std::string(param.param.name); });

}  // namespace
