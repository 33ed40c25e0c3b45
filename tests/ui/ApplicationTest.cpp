/*
 * Checks how the program names itself and how its errors reach the user, from caption and message
 * text up to a whole failed start. The text tests call the ui functions directly, while the box
 * tests run their action inside AnswerBoxes and then examine the boxes it returns. The title bar
 * rules are shared by those box tests through one helper. Fonts, widgets and event delivery all
 * need a live application object, so one must exist before these tests run.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QFontMetrics>
#include <QWidget>

#include "rtl/Exceptions.h"
#include "tests/support/ModalBoxes.h"
#include "ui/ApplicationTitle.h"
#include "ui/ErrorBoxText.h"
#include "ui/LabApplication.h"
#include "ui/MessageBoxFrame.h"
#include "ui/Program.h"

namespace {

using testing_support::AnswerBoxes;
using testing_support::SeenBox;

// A message box's title bar: a dialog's, with the caption and the close button, and no
// minimise or maximise button; the hints are the whole set (CustomizeWindowHint), so the window
// manager adds none of its own. The box is wide enough for the caption in bold with room for
// the window icon, the close button and the frame.
void ExpectMessageBoxTitleBar(const SeenBox& box) {
  // The window type and the hints share one flags value, so the mask strips the hint bits before
  // the equality check.
  EXPECT_EQ(Qt::Dialog, box.flags & Qt::WindowType_Mask);
  EXPECT_TRUE(box.flags.testFlag(Qt::CustomizeWindowHint));
  EXPECT_TRUE(box.flags.testFlag(Qt::WindowTitleHint));
  EXPECT_TRUE(box.flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(box.flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(box.flags.testFlag(Qt::WindowMaximizeButtonHint));
  QFont bold = QApplication::font();
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  EXPECT_GE(box.width, metrics.horizontalAdvance(box.caption) + 3 * metrics.height())
      << box.caption.toStdString();
}

TEST(ApplicationTitle, IsTheFileNameBeforeItsFirstDotCapitalisedLikeAName) {
  // Directories go first, then everything from the first dot, so "lab.work.exe" gives "lab" and
  // ".hidden" gives an empty title. Of these names, only the ones wholly in capitals change case:
  // "LAB1" becomes "Lab1", but "Mixed" and "lagrange-lab" stay as they are.
  const std::pair<const char*, const char*> cases[] = {
      {"LAB1.EXE", "Lab1"},
      {"C:/work/LAB1.EXE", "Lab1"},
      {"/usr/bin/lagrange-lab", "lagrange-lab"},
      {"lab.work.exe", "lab"},
      {"Mixed.Case", "Mixed"},
      {"ЛАБА.exe", "Лаба"},
      {".hidden", ""},
  };
  for (const auto& [path, title] : cases) {
    EXPECT_EQ(QString::fromUtf8(title), ui::ApplicationTitle(QString::fromUtf8(path))) << path;
  }
}

TEST(ErrorText, ShortMessagesGetTheirFullStopAndLongOnesAreShortenedInTheMiddle) {
  const QFontMetrics fm(QApplication::font());
  EXPECT_EQ(QStringLiteral("'' is not a valid integer value."),
            ui::FittedText(QStringLiteral("'' is not a valid integer value"), fm, 800, 20));
  // Text that already ends in an exclamation mark gets no full stop after it.
  EXPECT_EQ(QStringLiteral("ends!"), ui::FittedText(QStringLiteral("ends!"), fm, 800, 20));
  // Over a million digits cannot fit in 800 pixels, so the cut must fall inside the number and
  // leave both the opening quote and the closing words readable.
  const QString pasted = QString(1 << 20, QLatin1Char('7'));
  const QString message = QStringLiteral("'%1' is not a valid integer value").arg(pasted);
  const QString shown = ui::FittedText(message, fm, 800, 20);
  EXPECT_LE(fm.horizontalAdvance(shown), 800);
  EXPECT_TRUE(shown.startsWith(QStringLiteral("'777")));
  EXPECT_TRUE(shown.endsWith(QStringLiteral("valid integer value.")));
}

TEST(ErrorText, OutOfMemoryHasItsOwnMessage) {
  EXPECT_EQ(QStringLiteral("Out of memory"), ui::MessageOf(std::bad_alloc()));
  // MessageOf returns the text without a closing full stop.
  EXPECT_EQ(QStringLiteral("Floating point overflow"), ui::MessageOf(rtl::EOverflow()));
}

// Short and long captions over short and long messages: however narrow the message, the caption
// has room.
TEST(MessageBoxFrame, GivesTheCloseButtonAloneAndRoomForTheWholeCaption) {
  const char* const captions[] = {
      "lagrange-lab",
      "Lab1",
      "Лабораторная работа №1: интерполяция многочленом Лагранжа на равноотстоящих узлах",
  };
  const char* const texts[] = {
      "Out of memory.",
      "N = 1001 is out of range: N must be between 1 and 1000.",
  };
  for (const char* caption : captions) {
    for (const char* text : texts) {
      SCOPED_TRACE(testing::Message() << caption << " / " << text);
      QMessageBox box(QMessageBox::Critical, QString::fromUtf8(caption), QString::fromUtf8(text),
                      QMessageBox::Ok);
      ui::FrameMessageBox(box);
      // exec blocks in its own event loop until the box closes, so it has to run inside the
      // callback.
      const auto seen = AnswerBoxes([&] { box.exec(); });
      ASSERT_EQ(1u, seen.size());
      EXPECT_EQ(QString::fromUtf8(text), seen[0].text);
      ExpectMessageBoxTitleBar(seen[0]);
    }
  }
}

TEST(RunProgram, AFailureWhileCreatingTheWindowIsReportedAndExitsWithOne) {
  // Neither success nor the expected 1, so the check below passes only if RunProgram really
  // returned.
  int status = -1;
  const auto boxes = AnswerBoxes([&] {
    // The return type is spelled out because a body that only throws would be deduced as void.
    status = ui::RunProgram(*ui::LabApplication::Instance(), []() -> QWidget* {
      throw rtl::EConvertError("'x' is not a valid integer value");
    });
  });
  EXPECT_EQ(1, status);
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ(QStringLiteral("Application Error"), boxes[0].caption);
  EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("EConvertError")));
  EXPECT_TRUE(boxes[0].text.contains(QFileInfo(QApplication::applicationFilePath()).fileName()));
  EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("'x' is not a valid integer value.")));
  ExpectMessageBoxTitleBar(boxes[0]);
  // No window other than a message box may be left visible after the failed start.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    EXPECT_FALSE(window->isVisible() && qobject_cast<QMessageBox*>(window) == nullptr);
  }
}

TEST(LabApplication, ErrorsThatReachTheEventDispatchAreShownNotPropagated) {
  class Throwing : public QObject {
  public:
    bool event(QEvent* e) override {
      // Only the User event throws; other events get the normal QObject handling.
      if (e->type() == QEvent::User) throw rtl::EZeroDivide();
      return QObject::event(e);
    }
  } throwing;
  const auto boxes = AnswerBoxes([&] {
    QEvent event(QEvent::User);
    // sendEvent delivers at once, so the exception must already have become a box when it returns.
    // It does not take ownership, which lets the event live on the stack.
    QApplication::sendEvent(&throwing, &event);
  });
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ(QStringLiteral("Floating point division by zero."), boxes[0].text);
  ExpectMessageBoxTitleBar(boxes[0]);
}

}  // namespace
