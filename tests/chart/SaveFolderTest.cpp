// The save dialogs' folder: that of the last save while it exists, else the system's default.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <ostream>

#include "chart/SaveFolder.h"

namespace {

enum class Remembered { Nothing, AFolder, ARemovedFolder, AFolderThatIsAFile };

struct FolderCase {
  const char* what;
  Remembered remembered;
  QStandardPaths::StandardLocation otherwise;
  bool inRemembered;  // else in `otherwise`
};

void PrintTo(const FolderCase& c, std::ostream* out) { *out << c.what; }

class SaveFolder : public testing::TestWithParam<FolderCase> {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    QSettings().remove(QLatin1String(chart::kSaveFolderKey));
  }
  void TearDown() override { QSettings().remove(QLatin1String(chart::kSaveFolderKey)); }

  QTemporaryDir dir;
};

TEST_P(SaveFolder, SuggestsTheNameInTheLastFolderWhileItExists) {
  const FolderCase& c = GetParam();
  const QString folder = dir.filePath(QStringLiteral("saved here"));
  switch (c.remembered) {
    case Remembered::Nothing:
      break;
    case Remembered::AFolder:
      ASSERT_TRUE(QDir().mkpath(folder));
      chart::RememberSaveFolder(folder + QStringLiteral("/old.png"));
      break;
    case Remembered::ARemovedFolder:
      ASSERT_TRUE(QDir().mkpath(folder));
      chart::RememberSaveFolder(folder + QStringLiteral("/old.png"));
      ASSERT_TRUE(QDir(folder).removeRecursively());
      break;
    case Remembered::AFolderThatIsAFile: {
      chart::RememberSaveFolder(folder + QStringLiteral("/old.png"));
      QFile file(folder);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      break;
    }
  }
  const QString expected =
      c.inRemembered ? folder + QStringLiteral("/lagrange-5-10.png")
                     : QStandardPaths::writableLocation(c.otherwise) +
                           QStringLiteral("/lagrange-5-10.png");
  EXPECT_EQ(expected, chart::SuggestedSavePath(QStringLiteral("lagrange-5-10.png"), c.otherwise));
}

const FolderCase kFolderCases[] = {
    {"first pictures go to Pictures", Remembered::Nothing, QStandardPaths::PicturesLocation,
     false},
    {"first points go to Documents", Remembered::Nothing, QStandardPaths::DocumentsLocation,
     false},
    {"a picture after a save", Remembered::AFolder, QStandardPaths::PicturesLocation, true},
    {"points after a save", Remembered::AFolder, QStandardPaths::DocumentsLocation, true},
    {"the folder removed since", Remembered::ARemovedFolder, QStandardPaths::PicturesLocation,
     false},
    {"a file now where the folder was", Remembered::AFolderThatIsAFile,
     QStandardPaths::DocumentsLocation, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, SaveFolder, testing::ValuesIn(kFolderCases));

// The folder is kept in the settings, so that the next start of the program finds it.
TEST(SaveFolderSettings, TheFolderIsKeptUnderItsKey) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  chart::RememberSaveFolder(dir.filePath(QStringLiteral("chart.svg")));
  EXPECT_EQ(dir.path(), QSettings().value(QStringLiteral("saveFolder")).toString());
  QSettings().remove(QLatin1String(chart::kSaveFolderKey));
}

}  // namespace
