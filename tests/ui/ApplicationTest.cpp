#include <gtest/gtest.h>

#include <QFileInfo>
#include <QFontMetrics>
#include <QWidget>

#include "rtl/Exceptions.h"
#include "tests/support/ModalBoxes.h"
#include "ui/ApplicationTitle.h"
#include "ui/ErrorText.h"
#include "ui/LabApplication.h"
#include "ui/Program.h"

namespace {

using testing_support::AnswerBoxes;

TEST(ApplicationTitle, IsTheFileNameBeforeItsFirstDotCapitalisedLikeAName) {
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
  EXPECT_EQ(QStringLiteral("ends!"), ui::FittedText(QStringLiteral("ends!"), fm, 800, 20));
  const QString pasted = QString(1 << 20, QLatin1Char('7'));
  const QString message = QStringLiteral("'%1' is not a valid integer value").arg(pasted);
  const QString shown = ui::FittedText(message, fm, 800, 20);
  EXPECT_LE(fm.horizontalAdvance(shown), 800);
  EXPECT_TRUE(shown.startsWith(QStringLiteral("'777")));
  EXPECT_TRUE(shown.endsWith(QStringLiteral("valid integer value.")));
}

TEST(ErrorText, OutOfMemoryHasItsOwnMessage) {
  EXPECT_EQ(QStringLiteral("Out of memory"), ui::MessageOf(std::bad_alloc()));
  EXPECT_EQ(QStringLiteral("Floating point overflow"), ui::MessageOf(rtl::EOverflow()));
}

TEST(RunProgram, AFailureWhileCreatingTheWindowIsReportedAndExitsWithOne) {
  int status = -1;
  const auto boxes = AnswerBoxes([&] {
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
  for (QWidget* window : QApplication::topLevelWidgets()) {
    EXPECT_FALSE(window->isVisible() && qobject_cast<QMessageBox*>(window) == nullptr);
  }
}

TEST(LabApplication, ErrorsThatReachTheEventDispatchAreShownNotPropagated) {
  class Throwing : public QObject {
  public:
    bool event(QEvent* e) override {
      if (e->type() == QEvent::User) throw rtl::EZeroDivide();
      return QObject::event(e);
    }
  } throwing;
  const auto boxes = AnswerBoxes([&] {
    QEvent event(QEvent::User);
    QApplication::sendEvent(&throwing, &event);
  });
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ(QStringLiteral("Floating point division by zero."), boxes[0].text);
}

}  // namespace
