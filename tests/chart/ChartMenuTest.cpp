// The menu of a right click, and the picture it saves and copies.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <QXmlStreamReader>

#include "chart/ChartPicture.h"
#include "chart/SaveFolder.h"
#include "tests/support/ChartFixture.h"
#include "tests/support/TemporaryHome.h"

namespace {

using testing_support::ChartFixture;

// Texts as a window gives them, in a language of its own.
chart::ChartTexts WindowTexts() {
  // The values go by position: save, copy, restore, picture name, then the four file types in the
  // order the dialog lists them. The texts after these, such as those for back, forward, axis
  // limits and the menu hint, are left out on purpose, so that tests can see their English
  // defaults.
  return {QString::fromUtf8("Bild speichern…"),
          QStringLiteral("Bild kopieren"),
          QString::fromUtf8("Ursprünglicher Maßstab"),
          QStringLiteral("kurven.png"),
          {QStringLiteral("PNG-Bild"), QStringLiteral("PNG-Bild, doppelt so groß"),
           QStringLiteral("SVG-Bild"), QStringLiteral("PDF-Dokument")}};
}

class ChartMenu : public ChartFixture {
protected:
  void SetUp() override {
    ChartFixture::SetUp();
    // The folder of the last save lives in QSettings and would outlast a test; removing it keeps
    // one test's save from deciding where the next one's dialog opens.
    QSettings().remove(QLatin1String(chart::kSaveFolderKey));
    FillAll(100, [](double x) { return x * x; });
    Picture();
    chart->SetTexts(WindowTexts());
    // Records what the dialog would have shown before it answers, so a test can check the
    // suggestion and the filters even when chosenPath is empty, which stands for a dialog given
    // up.
    chart->SetSaveFileChooser([this](QWidget*, const QString& suggested, const QString& filters) {
      suggestedPath = suggested;
      offeredFilters = filters;
      return chosenPath;
    });
    // The handler takes no argument: it has to be called while the exception is being handled,
    // since the bare throw rethrows the current one and would end the program if there were none.
    chart->SetErrorHandler([this] {
      try {
        throw;
      } catch (const chart::PictureWriteError& e) {
        errors.push_back(QString::fromUtf8(e.what()));
      } catch (...) {
        // Keeps an exception of another type visible as an entry, so that checks for no errors or
        // for a certain message fail on it.
        errors.push_back(QStringLiteral("(not a PictureWriteError)"));
      }
    });
  }
  void TearDown() override {
    if (QMenu* menu = chart->OpenMenu()) menu->close();
  }

  QPoint Middle() const { return chart->PlotRect().center(); }

  // With release equal to at no move is sent and the press is a plain click; otherwise the pointer
  // moves there in one step before the button goes up.
  void RightClick(QPoint at, QPoint release) {
    QTest::mousePress(chart.get(), Qt::RightButton, Qt::NoModifier, at);
    if (release != at) QTest::mouseMove(chart.get(), release);
    QTest::mouseRelease(chart.get(), Qt::RightButton, Qt::NoModifier, release);
    Picture();
  }

  // Gives an empty list when no menu is open, so one comparison covers both the entries and the
  // absence of a menu.
  QStringList MenuTexts() const {
    QStringList texts;
    if (QMenu* menu = chart->OpenMenu()) {
      for (QAction* a : menu->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    }
    return texts;
  }

  QString chosenPath;  // what the dialog's stand-in answers
  QString suggestedPath;
  QString offeredFilters;
  std::vector<QString> errors;
};

TEST_F(ChartMenu, ARightClickOpensTheMenuAndARightDragScrollsInstead) {
  struct Case {
    const char* what;
    QPoint move;
    bool menu;
  };
  // The drag's Manhattan length is 30 + 20 = 50 pixels.
  const Case cases[] = {{"still", {0, 0}, true}, {"a drag", {30, 20}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RightClick(Middle(), Middle() + c.move);
    // The entries the window gave no text for keep their English ones.
    const QStringList expected = {QString::fromUtf8("Bild speichern…"),
                                  QStringLiteral("Bild kopieren"),
                                  QStringLiteral("Back"),
                                  QStringLiteral("Forward"),
                                  QString::fromUtf8("Ursprünglicher Maßstab"),
                                  QString::fromUtf8("Axis Limits…")};
    // "Fit to Series" is not among the expected entries, as no series has been offered for it
    // here.
    EXPECT_EQ(c.menu ? expected : QStringList(), MenuTexts());
    // The same flag serves twice: a click leaves the scaling automatic, while a scroll sets ranges
    // of its own and ends it.
    EXPECT_EQ(c.menu, chart->IsAutomaticScaling());
    if (QMenu* menu = chart->OpenMenu()) menu->close();
  }
}

// The chart writes no text of a program's own: English ones until the window gives its own,
// which take the place of the old ones even in a menu that has been open.
TEST_F(ChartMenu, TheMenuAndThePictureNameAreTheTextsGiven) {
  const chart::TChart plain;
  EXPECT_EQ((QStringList{QString::fromUtf8("Save Picture…"), QStringLiteral("Copy Picture"),
                         QStringLiteral("Back"), QStringLiteral("Forward"),
                         QStringLiteral("Original Scale"), QStringLiteral("Fit to Series"),
                         QString::fromUtf8("Axis Limits…")}),
            (QStringList{plain.SavePictureAction()->text(), plain.CopyPictureAction()->text(),
                         plain.BackAction()->text(), plain.ForwardAction()->text(),
                         plain.RestoreScalingAction()->text(), plain.FitLeftAction()->text(),
                         plain.AxisLimitsAction()->text()}));

  RightClick(Middle(), Middle());
  ASSERT_EQ(6, MenuTexts().size());
  // The window's texts hold no hint, so the tooltip is still the English default.
  EXPECT_EQ(QStringLiteral("A drag with the right button scrolls the chart").toStdString(),
            chart->OpenMenu()->toolTip().toStdString());
  chart->OpenMenu()->close();
  // The names of the file types are not set below, so the filters checked at the end fall back to
  // English, although the German ones were in use before.
  chart::ChartTexts other;
  other.savePicture = QStringLiteral("Save");
  other.copyPicture = QStringLiteral("Copy");
  other.restoreScaling = QStringLiteral("Restore");
  other.pictureName = QStringLiteral("other.png");
  other.fitLeft = QStringLiteral("Fit");
  other.axisLimits = QStringLiteral("Limits");
  other.back = QStringLiteral("Previous");
  other.forward = QStringLiteral("Next");
  other.menuHint = QStringLiteral("Right drag: scroll");
  chart->SetTexts(other);
  // Brings in the seventh entry; without this call the menu would have six, as above.
  chart->OfferFitLeftToSeries(0);
  RightClick(Middle(), Middle());
  EXPECT_EQ((QStringList{QStringLiteral("Save"), QStringLiteral("Copy"), QStringLiteral("Previous"),
                         QStringLiteral("Next"), QStringLiteral("Restore"), QStringLiteral("Fit"),
                         QStringLiteral("Limits")}),
            MenuTexts());
  EXPECT_EQ("Right drag: scroll", chart->OpenMenu()->toolTip().toStdString());
  chart->OpenMenu()->close();
  chosenPath.clear();  // the user gives up
  chart->SavePictureAction()->trigger();
  // Only the end is compared, because the folder before it depends on the machine.
  EXPECT_TRUE(suggestedPath.endsWith(QStringLiteral("/other.png"))) << suggestedPath.toStdString();
  EXPECT_EQ(QStringLiteral("PNG (*.png);;PNG, twice the size (*@2x.png);;SVG (*.svg);;PDF (*.pdf)"),
            offeredFilters);
  EXPECT_TRUE(errors.empty());
}

TEST_F(ChartMenu, RestoringTheScaleUndoesAZoom) {
  const QCPRange x = chart->BottomRange();
  const QCPRange y = chart->LeftRange();
  // An angle delta of 120 is one notch of a usual wheel, here upwards.
  QWheelEvent wheel(Middle(), chart->mapToGlobal(Middle()), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(chart.get(), &wheel);
  // Without a zoom in effect the checks after the restore would pass trivially.
  ASSERT_FALSE(chart->IsAutomaticScaling());
  RightClick(Middle(), Middle());
  ASSERT_NE(nullptr, chart->OpenMenu());
  chart->RestoreScalingAction()->trigger();
  EXPECT_TRUE(chart->IsAutomaticScaling());
  EXPECT_EQ(x, chart->BottomRange());
  EXPECT_EQ(y, chart->LeftRange());
}

// The picture goes to the chosen file by its type (PNG, SVG, PDF); the dialog offers the name the
// window gave.
TEST_F(ChartMenu, SavesThePictureAsPngOrPdf) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const char* name : {"chart.png", "chart@2x.png", "chart.svg", "chart.pdf"}) {
    SCOPED_TRACE(name);
    chosenPath = dir.filePath(QString::fromLatin1(name));
    chart->SavePictureAction()->trigger();
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(suggestedPath.endsWith(QStringLiteral("/kurven.png")))
        << suggestedPath.toStdString();
    QFile file(chosenPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    if (chosenPath.endsWith(QStringLiteral(".png"))) {
      QImageReader reader(&file);
      EXPECT_EQ("png", reader.format().toStdString());
      const QImage image = reader.read();
      const int scale = chosenPath.endsWith(QStringLiteral("@2x.png")) ? 2 : 1;
      EXPECT_EQ(chart->size() * scale, image.size());
      // The least count grows with the scale and not with its square, 100 and then 200, as a curve
      // gains pixels mainly along its length.
      EXPECT_GT(Count(image.convertToFormat(QImage::Format_RGB32), image.rect(),
                      testing_support::kYellow),
                100 * scale);
    } else if (chosenPath.endsWith(QStringLiteral(".svg"))) {
      QXmlStreamReader xml(&file);
      ASSERT_TRUE(xml.readNextStartElement());
      EXPECT_EQ(QStringLiteral("svg"), xml.name().toString());
      while (!xml.atEnd()) xml.readNext();
      // The loop also stops at a parse error, so this check is what tells a complete document from
      // a broken or cut one.
      EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    } else {
      EXPECT_TRUE(file.read(5).startsWith("%PDF-"));
    }
    // Only the file itself: no temporary one is left beside it.
    EXPECT_EQ(QStringList{QString::fromLatin1(name)}, QDir(dir.path()).entryList(QDir::Files));
    // The folder must be empty again, as the next name's listing is expected to hold that one file
    // alone.
    QFile::remove(chosenPath);
  }
}

// The dialog names the file types in the window's language, with the patterns the picture's
// format is told by.
TEST_F(ChartMenu, TheDialogOffersTheFileTypesByTheNamesGiven) {
  chosenPath.clear();
  chart->SavePictureAction()->trigger();
  EXPECT_EQ(QString::fromUtf8("PNG-Bild (*.png);;PNG-Bild, doppelt so groß (*@2x.png);;"
                              "SVG-Bild (*.svg);;PDF-Dokument (*.pdf)"),
            offeredFilters);
}

// The dialog opens in the pictures folder at first, then where the last picture went; a dialog
// given up or a save that failed leaves the folder as it was.
TEST_F(ChartMenu, TheDialogOpensWhereTheLastPictureWasSaved) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const testing_support::TemporaryHome home;
  ASSERT_TRUE(home.IsValid());
  ASSERT_TRUE(home.Make(QStringLiteral("Pictures")));
  const QString pictures = home.Path(QStringLiteral("Pictures"));
  const QString first = dir.filePath(QStringLiteral("first"));
  const QString second = dir.filePath(QStringLiteral("second"));
  ASSERT_TRUE(QDir().mkpath(first));
  ASSERT_TRUE(QDir().mkpath(second));
  struct Step {
    const char* what;
    QString chosen;
    QString suggestedFolder;  // of the dialog this step answers
  };
  // The order matters, as each suggested folder follows from the rows before it. Saving a.png
  // makes it "first"; the dialog given up and the failed save leave it so, hence "first" three
  // times; saving c.svg moves it to "second", which the last dialog shows.
  const Step steps[] = {
      {"the first save", first + QStringLiteral("/a.png"), pictures},
      {"a dialog given up", QString(), first},
      {"a failed save", QStringLiteral("/etc/passwd/b.png"), first},
      {"another folder", second + QStringLiteral("/c.svg"), first},
      {"after it", QString(), second},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    chosenPath = step.chosen;
    chart->SavePictureAction()->trigger();
    EXPECT_EQ(step.suggestedFolder + QStringLiteral("/kurven.png"), suggestedPath);
  }
  // The two dialogs given up must not count as errors.
  EXPECT_EQ(1u, errors.size()) << "the failed save";
  EXPECT_TRUE(QFile::exists(first + QStringLiteral("/a.png")));
  EXPECT_TRUE(QFile::exists(second + QStringLiteral("/c.svg")));
}

TEST_F(ChartMenu, AFailedSaveReportsTheReasonAndLeavesNoFile) {
  chosenPath = QStringLiteral("/etc/passwd/chart.png");  // a file's name for a folder
  chart->SavePictureAction()->trigger();
  // An assertion and not an expectation, since errors[0] is read next.
  ASSERT_EQ(1u, errors.size());
  EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Cannot write /etc/passwd/chart.png: ")))
      << errors[0].toStdString();
  // Some reason has to follow the colon; its wording is left open.
  EXPECT_GT(errors[0].size(), QStringLiteral("Cannot write /etc/passwd/chart.png: ").size());
  EXPECT_FALSE(QFile::exists(chosenPath));
}

TEST_F(ChartMenu, CopiesThePictureToTheClipboard) {
  // Emptied first, so that a picture already there cannot pass for the one copied.
  QGuiApplication::clipboard()->clear();
  chart->CopyPictureAction()->trigger();
  const QImage image = QGuiApplication::clipboard()->image();
  // The copy has the chart's own size, not the doubled one; an empty clipboard would give a null
  // image of size 0 by 0 and fail here.
  EXPECT_EQ(chart->size(), image.size());
  EXPECT_GT(
      Count(image.convertToFormat(QImage::Format_RGB32), image.rect(), testing_support::kYellow),
      100);
}

}  // namespace
