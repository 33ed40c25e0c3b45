// The save dialogs' folder: that of the last save while it exists, else the standard folder of
// the kind of file, else the home folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <ostream>

#include "chart/SaveFolder.h"
#include "tests/support/TemporaryHome.h"

namespace {

// Each state past Nothing builds on the one before: the folder is made and remembered, then
// removed, then replaced by a file of the same path.
enum class Remembered { Nothing, AFolder, ARemovedFolder, AFileWhereTheFolderWas };
enum class Where { Remembered, Standard, Home };

struct FolderCase {
  const char* what;
  Remembered remembered;
  QStandardPaths::StandardLocation otherwise;
  bool standardExists;  // <home>/Pictures or <home>/Documents
  Where where;
};

void PrintTo(const FolderCase& c, std::ostream* out) { *out << c.what; }

class SaveFolder : public testing::TestWithParam<FolderCase> {
protected:
  // QSettings outlives a test, so the key is cleared both before and after each case; a folder
  // left over from one row would make Remembered::Nothing untrue in the next.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(home.IsValid());
    QSettings().remove(QLatin1String(chart::kSaveFolderKey));
  }
  void TearDown() override { QSettings().remove(QLatin1String(chart::kSaveFolderKey)); }

  QTemporaryDir dir;
  testing_support::TemporaryHome home;
};

TEST_P(SaveFolder, SuggestsTheNameInTheFirstFolderThatExists) {
  const FolderCase& c = GetParam();
  // The table uses only the two locations, so whatever is not Pictures counts as Documents here; a
  // row with a third location would need a name of its own.
  const QString standard =
      QLatin1String(c.otherwise == QStandardPaths::PicturesLocation ? "Pictures" : "Documents");
  if (c.standardExists) {
    ASSERT_TRUE(home.Make(standard));
  }
  const QString folder = dir.filePath(QStringLiteral("saved here"));
  // RememberSaveFolder gets the path of a saved file and keeps the folder of it. The file old.png
  // itself is never written; only its folder has to be there.
  if (c.remembered != Remembered::Nothing) {
    ASSERT_TRUE(QDir().mkpath(folder));
    chart::RememberSaveFolder(folder + QStringLiteral("/old.png"));
  }
  // The removal comes after the remembering, so the setting holds a path that was good when it was
  // stored. The file case needs it too, since a file cannot be created where a folder stands.
  if (c.remembered == Remembered::ARemovedFolder ||
      c.remembered == Remembered::AFileWhereTheFolderWas) {
    ASSERT_TRUE(QDir(folder).removeRecursively());
  }
  // Opening for writing creates the file, so the remembered path exists again but is no folder. A
  // check for mere existence would wrongly suggest a path inside a file.
  if (c.remembered == Remembered::AFileWhereTheFolderWas) {
    QFile file(folder);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  const QString expected = c.where == Where::Remembered ? folder
                           : c.where == Where::Standard ? home.Path(standard)
                                                        : home.Path();
  EXPECT_EQ(expected + QStringLiteral("/lagrange-5-10.png"),
            chart::SuggestedSavePath(QStringLiteral("lagrange-5-10.png"), c.otherwise));
}

constexpr auto kPictures = QStandardPaths::PicturesLocation;
constexpr auto kDocuments = QStandardPaths::DocumentsLocation;

// One remembered folder serves both kinds of file: after a save it wins over Pictures and
// Documents alike, whether or not the standard folder exists.
const FolderCase kFolderCases[] = {
    {"the first picture", Remembered::Nothing, kPictures, true, Where::Standard},
    {"the first points", Remembered::Nothing, kDocuments, true, Where::Standard},
    {"the first picture, no Pictures folder", Remembered::Nothing, kPictures, false, Where::Home},
    {"a picture after a save", Remembered::AFolder, kPictures, true, Where::Remembered},
    {"points after a save", Remembered::AFolder, kDocuments, false, Where::Remembered},
    {"the folder removed since", Remembered::ARemovedFolder, kPictures, true, Where::Standard},
    {"the folder removed, no Documents folder", Remembered::ARemovedFolder, kDocuments, false,
     Where::Home},
    {"a file now where the folder was", Remembered::AFileWhereTheFolderWas, kDocuments, true,
     Where::Standard},
};

INSTANTIATE_TEST_SUITE_P(Cases, SaveFolder, testing::ValuesIn(kFolderCases));

// The folder is kept in the settings, so that the next start of the program finds it.
TEST(SaveFolderSettings, TheFolderIsKeptUnderItsKey) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  chart::RememberSaveFolder(dir.filePath(QStringLiteral("chart.svg")));
  // The key is spelled out instead of taken from the constant, so a changed constant fails here;
  // with another key, folders already stored would no longer be found.
  EXPECT_EQ(dir.path(), QSettings().value(QStringLiteral("saveFolder")).toString());
  QSettings().remove(QLatin1String(chart::kSaveFolderKey));
}

}  // namespace
