// Windows the program opens lie within the screen's available area: the rule over a table of
// frames and screens, and the errors window and the boxes it opens on the test's own screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <ostream>
#include <string>

#include "chart/TChart.h"
#include "tests/ui/WindowTestSupport.h"
#include "ui/ErrorTab.h"
#include "ui/ErrorView.h"
#include "ui/Main.h"
#include "ui/ScreenFit.h"

namespace {

struct FitCase {
  const char* name;
  QRect frame;
  QRect available;
  QRect expected;
};

void PrintTo(const FitCase& c, std::ostream* out) { *out << c.name; }

class FitIntoScreen : public testing::TestWithParam<FitCase> {};

TEST_P(FitIntoScreen, MovesTheFrameInByTheLeastAndShrinksItToTheScreen) {
  const FitCase& c = GetParam();
  const QRect fitted = ui::FitIntoScreen(c.frame, c.available);
  EXPECT_EQ(c.expected, fitted) << fitted.x() << "," << fitted.y() << " " << fitted.width() << "x"
                                << fitted.height();
  if (c.available.isValid()) {
    EXPECT_TRUE(c.available.contains(fitted));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FitIntoScreen,
    testing::Values(
        FitCase{"Inside", {100, 100, 400, 300}, {0, 0, 1280, 1000}, {100, 100, 400, 300}},
        FitCase{"Filling", {0, 0, 1280, 1000}, {0, 0, 1280, 1000}, {0, 0, 1280, 1000}},
        // The errors window as a window manager once put it, 15 pixels below the bottom.
        FitCase{"BelowTheBottom", {400, 389, 864, 626}, {0, 0, 1280, 1000}, {400, 374, 864, 626}},
        FitCase{"RightOfTheEdge", {1000, 100, 400, 300}, {0, 0, 1280, 1000}, {880, 100, 400, 300}},
        FitCase{"AboveAndLeft", {-50, -20, 400, 300}, {0, 0, 1280, 1000}, {0, 0, 400, 300}},
        FitCase{"LargerThanTheScreen", {10, 10, 900, 700}, {0, 0, 800, 600}, {0, 0, 800, 600}},
        FitCase{"WiderOnly", {300, 50, 900, 300}, {0, 0, 800, 600}, {0, 50, 800, 300}},
        // A second screen right of the first, with a panel along its top.
        FitCase{"SecondScreenUnderItsPanel",
                {3700, 900, 400, 300},
                {1920, 30, 1920, 1050},
                {3440, 780, 400, 300}},
        FitCase{"NoScreen", {10, 10, 900, 700}, QRect(), {10, 10, 900, 700}}),
    [](const testing::TestParamInfo<FitCase>& p) { return std::string(p.param.name); });

// The test's screen is smaller than the errors window's size: the window opens within it all the
// same, and so do the boxes and dialogs opened from it.
class OpenedWindows : public testing_support::ShownMainWindow {
protected:
  ui::ErrorView* Open() {
    form->btErrors->click();
    ui::ErrorView* view = form->ErrorWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(view));
    return view;
  }

  static QRect Available(const QWidget& window) { return window.screen()->availableGeometry(); }
};

TEST_F(OpenedWindows, TheErrorsWindowOpensWithinTheScreen) {
  ASSERT_TRUE(BuildWith(QStringLiteral("5"), QStringLiteral("10")).empty());
  ui::ErrorView* view = Open();
  const QRect available = Available(*view);
  ASSERT_TRUE(available.isValid());
  ASSERT_LT(available.width(), 860) << "a screen smaller than the window";
  EXPECT_TRUE(available.contains(view->frameGeometry()))
      << view->frameGeometry().x() << "," << view->frameGeometry().y() << " "
      << view->frameGeometry().width() << "x" << view->frameGeometry().height();
  QTest::qWait(200);  // the second look, with the window's own frame
  EXPECT_TRUE(available.contains(view->frameGeometry()));
  // Moved away by the user, it stays where it was put when shown again.
  view->close();
  view->move(available.topLeft() + QPoint(5, 5));
  const QPoint moved = view->pos();
  Open();
  EXPECT_EQ(moved, view->pos());
}

// What a modal window that the errors window opens covers, answered with Escape.
QRect ModalFrame(const std::function<void()>& open) {
  QRect frame;
  QTimer::singleShot(0, [&frame] {
    if (!QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 5000)) return;
    QWidget* modal = QApplication::activeModalWidget();
    frame = modal->frameGeometry();
    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
  });
  open();
  return frame;
}

TEST_F(OpenedWindows, BoxesAndDialogsOfTheErrorsWindowOpenWithinTheScreen) {
  ASSERT_TRUE(BuildWith(QStringLiteral("5"), QStringLiteral("10")).empty());
  ui::ErrorView* view = Open();
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->SamplesTab().IsComplete(); }, 60000));
  view->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(view));
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  view->SetSaveFileChooser([&](QWidget*, const QString&, const QString&) {
    return dir.filePath(QStringLiteral("no such folder/points.csv"));
  });
  const QRect box = ModalFrame([&] { view->SavePointsAction()->trigger(); });
  const QRect limits =
      ModalFrame([&] { view->SamplesTab().Chart().AxisLimitsAction()->trigger(); });
  for (const QRect& frame : {box, limits}) {
    ASSERT_FALSE(frame.isEmpty());
    EXPECT_TRUE(Available(*view).contains(frame))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
  }
}

}  // namespace
