// Qt's own texts in Russian from its translations, and English where the files are missing.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <ostream>

#include "ui/QtRussianTexts.h"

namespace {

// Texts of Qt's that the program's dialogs show, in English and as Debian's translation has them.
struct QtText {
  // Qt looks a text up by this context together with the English source text, so both must match
  // Qt's own strings exactly.
  const char* context;
  const char* english;
  // UTF-8 bytes, which the test decodes with fromUtf8 before comparing.
  const char* russian;
};

const QtText kTexts[] = {
    {"QFileDialog", "Save As", "Сохранить как"},       {"QFileDialog", "Look in:", "Перейти к:"},
    {"QFileDialog", "Files of type:", "Типы файлов:"}, {"QPlatformTheme", "Cancel", "Отмена"},
    {"QPlatformTheme", "Save", "Сохранить"},
};

enum class Folder { Qts, Empty, Missing };

struct TranslationCase {
  const char* what;
  Folder folder;
};

// GoogleTest finds this by argument-dependent lookup and names a failing case by its description
// instead of dumping the struct's bytes.
void PrintTo(const TranslationCase& c, std::ostream* out) { *out << c.what; }

// translate() gives back the English source text when no installed translator knows it, so the
// same call serves both expectations.
QString Translated(const QtText& text) {
  return QCoreApplication::translate(text.context, text.english);
}

// Builds a new box on each call, so the button takes its text from the translators installed at
// that moment.
QString CancelButtonText() {
  const QDialogButtonBox box(QDialogButtonBox::Cancel);
  return box.button(QDialogButtonBox::Cancel)->text();
}

class QtRussianTextsTest : public testing::TestWithParam<TranslationCase> {};

// Installed, the texts are Russian; without the files, and once the object is gone, English.
TEST_P(QtRussianTextsTest, AreRussianWhereTheFilesAreAndEnglishElse) {
  const TranslationCase& c = GetParam();
  const QString system = ui::QtRussianTexts::SystemFolder();
  // Only the case that needs the real files can be skipped; the other two run without them.
  if (c.folder == Folder::Qts && !QFileInfo::exists(system + QStringLiteral("/qtbase_ru.qm"))) {
    GTEST_SKIP() << "Qt's Russian translation is not installed: " << system.toStdString()
                 << "/qtbase_ru.qm (Debian: qt6-translations-l10n)";
  }
  QTemporaryDir empty;
  ASSERT_TRUE(empty.isValid());
  const QString folder = c.folder == Folder::Qts     ? system
                         : c.folder == Folder::Empty ? empty.path()
                                                     : empty.filePath(QStringLiteral("none"));
  const bool russian = c.folder == Folder::Qts;
  {
    // The block ends this object's life before the second round of checks, which expects English
    // again in all three cases.
    const ui::QtRussianTexts texts(folder);
    EXPECT_EQ(russian, texts.IsInstalled());
    for (const QtText& text : kTexts) {
      EXPECT_EQ(QString::fromUtf8(russian ? text.russian : text.english), Translated(text))
          << text.context << " " << text.english;
    }
    EXPECT_EQ(QString::fromUtf8(russian ? "Отмена" : "Cancel"), CancelButtonText());
  }
  for (const QtText& text : kTexts) {
    EXPECT_EQ(QString::fromUtf8(text.english), Translated(text)) << "removed: " << text.english;
  }
  EXPECT_EQ(QStringLiteral("Cancel"), CancelButtonText());
}

const TranslationCase kCases[] = {
    {"Qt's translations folder", Folder::Qts},
    {"a folder without them", Folder::Empty},
    {"a folder that does not exist", Folder::Missing},
};

INSTANTIATE_TEST_SUITE_P(Folders, QtRussianTextsTest, testing::ValuesIn(kCases));

}  // namespace
