// A save that fails is reported in the window's language: the system's reason worded in Russian
// for the common errors, its own text for the others; the main window's picture on a full or
// read-only disk says so, with the old file kept.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>

#include "chart/TChart.h"
#include "tests/support/ModalBoxes.h"
#include "tests/support/SmallDisk.h"
#include "tests/ui/WindowTestSupport.h"
#include "ui/ErrorBoxText.h"
#include "ui/Main.h"
#include "ui/SaveFailureText.h"

namespace {

using testing_support::AnswerBoxes;

struct Reason {
  const char* name;
  int error;
  const char* text;  // nullptr: the system's own
};

void PrintTo(const Reason& r, std::ostream* out) { *out << r.name; }

class SaveFailureReason : public testing::TestWithParam<Reason> {};

TEST_P(SaveFailureReason, IsWordedInRussian) {
  const Reason& r = GetParam();
  const QString system = QString::fromLocal8Bit(std::strerror(r.error));
  const QString reason = r.text ? QString::fromUtf8(r.text) : system;
  EXPECT_EQ(reason, ui::SaveFailureReason(r.error, system));
  EXPECT_EQ(QString::fromUtf8("Не удалось сохранить «/x/y.png»: ") + reason,
            ui::SaveFailureText(QStringLiteral("/x/y.png"), r.error, system));
}

INSTANTIATE_TEST_SUITE_P(Errors, SaveFailureReason,
                         testing::Values(Reason{"NoSpace", ENOSPC, "на диске нет места"},
                                         Reason{"Quota", EDQUOT, "исчерпана дисковая квота"},
                                         Reason{"Access", EACCES, "нет доступа"},
                                         Reason{"NotPermitted", EPERM, "нет доступа"},
                                         Reason{"NoFolder", ENOENT, "нет такой папки"},
                                         Reason{"NotAFolder", ENOTDIR, "нет такой папки"},
                                         Reason{"ReadOnly", EROFS, "диск только для чтения"},
                                         Reason{"InputOutput", EIO, "ошибка ввода-вывода"},
                                         Reason{"OtherErrorsInTheSystemsWords", ELOOP, nullptr},
                                         Reason{"NotDrawn", 0, "рисунок не удалось нарисовать"}),
                         [](const testing::TestParamInfo<Reason>& p) {
                           return std::string(p.param.name);
                         });

// The error box's text of a picture that could not be written; the chart's own message stays
// English for a program that gives it no words of its own.
TEST(SaveFailureText, IsTheMessageOfAPictureWriteError) {
  const chart::PictureWriteError error(QStringLiteral("/x/y.svg"), ENOSPC,
                                       QStringLiteral("No space left on device"));
  EXPECT_EQ(QString::fromUtf8("Не удалось сохранить «/x/y.svg»: на диске нет места"),
            ui::MessageOf(error));
  EXPECT_STREQ("Cannot write /x/y.svg: No space left on device", error.what());
}

// The main window's picture saved onto a real disk of 64 KiB, full or made read-only.
class PictureSaveOnSmallDisk : public testing_support::ShownMainWindow,
                               public testing::WithParamInterface<bool> {
protected:
  void TearDown() override { disk.Unmount(); }

  QTemporaryDir dir;
  testing_support::SmallDisk disk;
};

TEST_P(PictureSaveOnSmallDisk, SaysWhyInRussianAndKeepsTheOldFile) {
  const bool readOnly = GetParam();
  ASSERT_TRUE(dir.isValid());
  if (const std::string why = disk.Mount(dir.path()); !why.empty()) GTEST_SKIP() << why;
  const QString path = dir.filePath(QStringLiteral("chart.png"));
  const QByteArray old("the picture before\n");
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(old.size(), file.write(old));
  }
  ASSERT_TRUE(readOnly ? disk.MakeReadOnly() : disk.Fill());
  ASSERT_TRUE(BuildWith(QStringLiteral("5"), QStringLiteral("10")).empty());

  form->SetSaveFileChooser([path](QWidget*, const QString&, const QString&) { return path; });
  const auto boxes = AnswerBoxes([&] { form->Chart1->SavePictureAction()->trigger(); });
  ASSERT_EQ(1u, boxes.size());
  const char* reason = readOnly ? "диск только для чтения" : "на диске нет места";
  EXPECT_EQ(
      QString::fromUtf8("Не удалось сохранить «%1»: %2.").arg(path, QString::fromUtf8(reason)),
      boxes[0].text);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(old, file.readAll());
}

INSTANTIATE_TEST_SUITE_P(FullAndReadOnly, PictureSaveOnSmallDisk, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& p) {
                           return std::string(p.param ? "ReadOnly" : "Full");
                         });

}  // namespace
