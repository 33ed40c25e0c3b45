// The window's language: Russian unless the locale asks for English, and in English every text
// of the window, its dialogs and its messages from the program's catalogue.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <ostream>
#include <vector>

#include "core/Arithmetics.h"
#include "core/Forms.h"
#include "core/NodeFamilies.h"
#include "tests/support/ModalBoxes.h"
#include "ui/ErrorTab.h"
#include "ui/ErrorView.h"
#include "ui/ExperimentSettings.h"
#include "ui/Main.h"
#include "ui/WindowLanguage.h"

namespace {

using testing_support::AnswerBoxes;
using ui::Language;

// The four strings stand for environment variables and go to LanguageFor as arguments, so a case
// neither reads nor changes the process's own environment. An empty string is how a case leaves a
// variable out.
struct LocaleCase {
  const char* what;
  const char* language;  // LANGUAGE
  const char* lcAll;
  const char* lcMessages;
  const char* lang;
  Language expected;
};

// GoogleTest finds this by argument type and prints the case's description in a failure. The
// descriptions hold spaces and signs that a test name cannot, so the suite below gives no name
// generator and its cases are numbered.
void PrintTo(const LocaleCase& c, std::ostream* out) { *out << c.what; }

class LanguageForLocale : public testing::TestWithParam<LocaleCase> {};

TEST_P(LanguageForLocale, IsEnglishOnlyWhenTheLocaleNamesEnglish) {
  const LocaleCase& c = GetParam();
  EXPECT_EQ(c.expected,
            ui::LanguageFor(QString::fromLatin1(c.language), QString::fromLatin1(c.lcAll),
                            QString::fromLatin1(c.lcMessages), QString::fromLatin1(c.lang)));
}

// The cases fix the order of precedence: LANGUAGE, LC_ALL, LC_MESSAGES, LANG. LANGUAGE is a
// colon-separated list in which the first English or Russian entry decides: "de:en_GB:ru" passes
// over de and stops at en_GB. With "de:fr" no entry decides, so LANG=en_US.UTF-8 does.
// LC_ALL=C.UTF-8 does decide, for Russian, and LANG=en_US.UTF-8 is not reached.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageForLocale,
    testing::Values(
        LocaleCase{"nothing set", "", "", "", "", Language::Russian},
        LocaleCase{"LANG=C", "", "", "", "C", Language::Russian},
        LocaleCase{"LANG=C.UTF-8", "", "", "", "C.UTF-8", Language::Russian},
        LocaleCase{"LANG=POSIX", "", "", "", "POSIX", Language::Russian},
        LocaleCase{"LANG=de_DE.UTF-8", "", "", "", "de_DE.UTF-8", Language::Russian},
        LocaleCase{"LANG=ru_RU.UTF-8", "", "", "", "ru_RU.UTF-8", Language::Russian},
        LocaleCase{"LANG=en_US.UTF-8", "", "", "", "en_US.UTF-8", Language::English},
        LocaleCase{"LANG=en_GB", "", "", "", "en_GB", Language::English},
        LocaleCase{"LANG=en", "", "", "", "en", Language::English},
        LocaleCase{"LANG=eo (not English)", "", "", "", "eo", Language::Russian},
        LocaleCase{"LANGUAGE=en over LANG=C.UTF-8", "en", "", "", "C.UTF-8", Language::English},
        LocaleCase{"LANGUAGE=ru over LANG=en_US", "ru", "", "", "en_US.UTF-8", Language::Russian},
        LocaleCase{"LANGUAGE passes over de", "de:en_GB:ru", "", "", "", Language::English},
        LocaleCase{"LANGUAGE of none of the two", "de:fr", "", "", "en_US.UTF-8",
                   Language::English},
        LocaleCase{"LC_ALL=C.UTF-8 over LANG=en_US", "", "C.UTF-8", "", "en_US.UTF-8",
                   Language::Russian},
        LocaleCase{"LC_MESSAGES=en_US over LANG=ru_RU", "", "", "en_US.UTF-8", "ru_RU.UTF-8",
                   Language::English},
        LocaleCase{"LC_ALL=en_US over LC_MESSAGES=C", "", "en_US.UTF-8", "C", "",
                   Language::English}));

// Qt returns the source text itself when no installed translator has an entry for it. The
// catalogue tests below rely on this to tell a missing translation from a present one.
QString Tr(const char* context, const char* source) {
  return QCoreApplication::translate(context, source);
}

// A save into a folder that is not there: the message box's text.
QString SaveIntoMissingFolder(ui::TForm1& form, const QTemporaryDir& dir) {
  // Static, so that the chooser can use it without a capture and it still exists while the chooser
  // stays set on the form after this function returns. It is assigned separately because an
  // initializer would run on the first call only and keep that call's folder.
  static QString target;
  target = dir.filePath(QStringLiteral("none/points.csv"));
  form.SetSaveFileChooser([](QWidget*, const QString&, const QString&) { return target; });
  const auto boxes = AnswerBoxes([&] { form.SavePointsAction()->trigger(); });
  // No box, or more than one, gives an empty string, which cannot equal the failure text the
  // caller expects.
  return boxes.size() == 1 ? boxes.front().text : QString();
}

struct WindowTexts {
  Language language;
  const char* title;
  const char* build;
  // Compared twice: with the button's text and with the title of the window of errors.
  const char* errors;
  const char* nodes;  // the first entry of the nodes' box
  const char* savePoints;
  const char* saveFailure;  // "%1" the path
  const char* errorsTab;
};

void PrintTo(const WindowTexts& c, std::ostream* out) {
  *out << (c.language == Language::English ? "English" : "Russian");
}

class WindowInLanguage : public testing::TestWithParam<WindowTexts> {};

// The main window, a message box and the errors window, with the language installed as the
// program's start installs it.
TEST_P(WindowInLanguage, ShowsItsTextsInTheLanguage) {
  const WindowTexts& c = GetParam();
  // Installed before the form is built, so that texts looked up during construction find the
  // catalogue, and destroyed after both windows, being declared first.
  const ui::WindowLanguage language(c.language);
  // The sources' own texts are Russian, so only English needs a catalogue to be installed.
  ASSERT_TRUE(c.language == Language::Russian || language.IsInstalled())
      << ui::WindowLanguage::EnglishCatalogue().toStdString();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  auto form = std::make_unique<ui::TForm1>();
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  EXPECT_EQ(QString::fromUtf8(c.title), form->windowTitle());
  EXPECT_EQ(QString::fromUtf8(c.build), form->btBuild->text());
  EXPECT_EQ(QString::fromUtf8(c.errors), form->btErrors->text());
  EXPECT_EQ(QString::fromUtf8(c.nodes), form->Settings()->NodesBox()->itemText(0));
  EXPECT_EQ(QString::fromUtf8(c.savePoints), form->SavePointsAction()->text());

  // A small build that ends without a message box comes first, so that the save below has points
  // to write.
  form->Edit1->setText(QStringLiteral("5"));
  form->Edit2->setText(QStringLiteral("10"));
  ASSERT_TRUE(AnswerBoxes([&] { form->btBuild->click(); }).empty());
  // Must be the same path that SaveIntoMissingFolder offers, since the message quotes it in place
  // of %1. The folder "none" is never created inside the temporary one, which is what makes the
  // save fail.
  const QString path = dir.filePath(QStringLiteral("none/points.csv"));
  EXPECT_EQ(QString::fromUtf8(c.saveFailure).arg(path), SaveIntoMissingFolder(*form, dir));

  // On the stack although it has a parent: declared after the form, it is destroyed first and
  // leaves the parent's children. In the other order the form would delete it as well.
  ui::ErrorView errors(form.get());
  EXPECT_EQ(QString::fromUtf8(c.errors), errors.windowTitle());
  auto* tabs = errors.findChild<QTabWidget*>();
  ASSERT_NE(nullptr, tabs);
  EXPECT_EQ(QString::fromUtf8(c.errorsTab), tabs->tabText(0));
}

INSTANTIATE_TEST_SUITE_P(
    Languages, WindowInLanguage,
    testing::Values(WindowTexts{Language::Russian, "Лабораторная работа №1", "Построить графики",
                                "Погрешности", "равноотстоящие", "Сохранить точки…",
                                "Не удалось сохранить «%1»: нет такой папки.", "По точкам"},
                    WindowTexts{Language::English, "Laboratory Work No. 1", "Plot Graphs", "Errors",
                                "equidistant", "Save Points…",
                                "Could not save “%1”: no such folder.", "By Point"}));

// What each text of the main window needs and has: a control's width and the width its text
// asks for, and a box's entries' widths beside the box's.
struct TextRoom {
  QString text;
  int needed;
  int available;
};

// Builds and shows a whole window in the given language and measures it. The rooms come in the
// order of the child widgets, with one element for each entry of a box, so the lists of two
// languages can be compared index by index.
std::vector<TextRoom> MainWindowTextRooms(Language language) {
  const ui::WindowLanguage installed(language);
  ui::TForm1 form;
  form.show();
  std::vector<TextRoom> rooms;
  for (QWidget* widget : form.findChildren<QWidget*>()) {
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      rooms.push_back({button->text(), button->sizeHint().width(), button->width()});
    } else if (auto* label = qobject_cast<QLabel*>(widget); label && !label->wordWrap()) {
      // A label that wraps its words is left out, as its text can take more lines instead of more
      // width.
      rooms.push_back({label->text(), label->sizeHint().width(), label->width()});
    } else if (auto* box = qobject_cast<QComboBox*>(widget)) {
      // The entry's text beside the arrow: the room the box leaves the current entry.
      const QStyleOptionComboBox option = [box] {
        // Takes the box's rectangle, font and state, from which the style works out where the edit
        // field lies.
        QStyleOptionComboBox o;
        o.initFrom(box);
        return o;
      }();
      const int room =
          box->style()
              ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box)
              .width();
      // Every entry is measured, not just the current one, since the user can select any of them.
      for (int i = 0; i < box->count(); ++i) {
        rooms.push_back(
            {box->itemText(i), box->fontMetrics().horizontalAdvance(box->itemText(i)), room});
      }
    }
  }
  return rooms;
}

// The English texts are no wider than their controls wherever the Russian ones fit theirs.
TEST(EnglishWindow, FitsItsControlsWhereverTheRussianOneDoes) {
  const std::vector<TextRoom> russian = MainWindowTextRooms(Language::Russian);
  const std::vector<TextRoom> english = MainWindowTextRooms(Language::English);
  // Elements are paired by index, so lists of different lengths would compare unrelated texts or
  // read past the end.
  ASSERT_EQ(russian.size(), english.size());
  int compared = 0;
  for (std::size_t i = 0; i < russian.size(); ++i) {
    // A Russian text that needs 120 pixels and has 100 is skipped. One that needs 90 of 100 is
    // compared, and its English then passes at 100 and fails at 101.
    if (russian[i].needed > russian[i].available) continue;
    ++compared;
    EXPECT_LE(english[i].needed, english[i].available)
        << english[i].text.toStdString() << " (" << russian[i].text.toStdString() << ")";
  }
  // Keeps the test from passing with nearly everything skipped, for instance under a font too wide
  // for the Russian texts.
  EXPECT_GE(compared, 8);
}

// The names of the experiment's choices come from the core's tables, which know nothing of the
// window's catalogue: each has its English there.
TEST(EnglishCatalogue, NamesEveryChoiceOfTheExperiment) {
  const ui::WindowLanguage language(Language::English);
  ASSERT_TRUE(language.IsInstalled());
  std::vector<const char*> names;
  for (const auto& family : core::kNodeFamilies)
    names.insert(names.end(), {family.label, family.caption});
  for (const auto& arithmetic : core::kArithmetics)
    names.insert(names.end(), {arithmetic.label, arithmetic.toolTip, arithmetic.caption});
  for (const auto& form : core::kForms) names.push_back(form.title);
  for (const char* name : names) {
    const QString english = Tr("Experiment", name);
    // An untranslated name comes back unchanged, so equality means the catalogue has no entry for
    // it.
    EXPECT_NE(QString::fromUtf8(name), english) << name;
    // Catches a translation that differs from its source but still holds Russian letters. The
    // letters ё and Ё are listed apart because they lie outside the ranges а-я and А-Я in Unicode.
    EXPECT_FALSE(english.contains(QRegularExpression(QStringLiteral("[а-яА-ЯёЁ]")))) << name;
  }
}

// Without the catalogue, Russian: the window's texts as its sources have them.
TEST(EnglishCatalogue, IsGoneWithTheLanguage) {
  { const ui::WindowLanguage language(Language::English); }
  // The language object went out of scope above, so the lookup finds no entry and gives back its
  // source.
  EXPECT_EQ(QString::fromUtf8("Погрешности"), Tr("ErrorsWindow", "Погрешности"));
}

}  // namespace
