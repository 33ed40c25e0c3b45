// The menu of a right click, and the picture it saves and copies.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <QXmlStreamReader>

#include "rtl/Exceptions.h"
#include "tests/support/ChartFixture.h"

namespace {

using testing_support::ChartFixture;

QString chosenPath;
QString suggestedPath;

QString ChooseForTest(QWidget*, const QString& suggested, const QString&) {
  suggestedPath = suggested;
  return chosenPath;
}

class ChartMenu : public ChartFixture {
protected:
  void SetUp() override {
    ChartFixture::SetUp();
    FillAll(100, [](double x) { return x * x; });
    Picture();
    previousChooser_ = chart::TChart::chooseSaveFile;
    chart::TChart::chooseSaveFile = &ChooseForTest;
    chart->SetErrorHandler([this] {
      try {
        throw;
      } catch (const rtl::Exception& e) {
        errors.push_back(QString::fromStdString(e.Message()));
      }
    });
  }
  void TearDown() override {
    if (QMenu* menu = chart->OpenMenu()) menu->close();
    chart::TChart::chooseSaveFile = previousChooser_;
  }

  QPoint Middle() const { return chart->PlotRect().center(); }

  void RightClick(QPoint at, QPoint release) {
    QTest::mousePress(chart.get(), Qt::RightButton, Qt::NoModifier, at);
    if (release != at) QTest::mouseMove(chart.get(), release);
    QTest::mouseRelease(chart.get(), Qt::RightButton, Qt::NoModifier, release);
    Picture();
  }

  QStringList MenuTexts() const {
    QStringList texts;
    if (QMenu* menu = chart->OpenMenu()) {
      for (QAction* a : menu->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    }
    return texts;
  }

  std::vector<QString> errors;

private:
  chart::TChart::SaveFileChooser previousChooser_ = nullptr;
};

TEST_F(ChartMenu, ARightClickOpensTheMenuAndARightDragScrollsInstead) {
  struct Case {
    const char* what;
    QPoint move;
    bool menu;
  };
  const Case cases[] = {{"still", {0, 0}, true}, {"a drag", {30, 20}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RightClick(Middle(), Middle() + c.move);
    const QStringList expected = {QString::fromUtf8("Сохранить рисунок…"),
                                  QString::fromUtf8("Копировать рисунок"),
                                  QString::fromUtf8("Исходный масштаб")};
    EXPECT_EQ(c.menu ? expected : QStringList(), MenuTexts());
    EXPECT_EQ(c.menu, chart->IsAutomaticScaling());
    if (QMenu* menu = chart->OpenMenu()) menu->close();
  }
}

TEST_F(ChartMenu, RestoringTheScaleUndoesAZoom) {
  const QCPRange x = chart->BottomRange();
  const QCPRange y = chart->LeftRange();
  QWheelEvent wheel(Middle(), chart->mapToGlobal(Middle()), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(chart.get(), &wheel);
  ASSERT_FALSE(chart->IsAutomaticScaling());
  RightClick(Middle(), Middle());
  ASSERT_NE(nullptr, chart->OpenMenu());
  chart->RestoreScalingAction()->trigger();
  EXPECT_TRUE(chart->IsAutomaticScaling());
  EXPECT_EQ(x, chart->BottomRange());
  EXPECT_EQ(y, chart->LeftRange());
}

// The picture goes to the chosen file by its type (PNG, SVG, PDF); the dialog offers lagrange.png.
TEST_F(ChartMenu, SavesThePictureAsPngOrPdf) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const char* name : {"chart.png", "chart@2x.png", "chart.svg", "chart.pdf"}) {
    SCOPED_TRACE(name);
    chosenPath = dir.filePath(QString::fromLatin1(name));
    chart->SavePictureAction()->trigger();
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(suggestedPath.endsWith(QStringLiteral("/lagrange.png")))
        << suggestedPath.toStdString();
    QFile file(chosenPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    if (chosenPath.endsWith(QStringLiteral(".png"))) {
      QImageReader reader(&file);
      EXPECT_EQ("png", reader.format().toStdString());
      const QImage image = reader.read();
      const int scale = chosenPath.endsWith(QStringLiteral("@2x.png")) ? 2 : 1;
      EXPECT_EQ(chart->size() * scale, image.size());
      EXPECT_GT(Count(image.convertToFormat(QImage::Format_RGB32), image.rect(),
                      testing_support::kYellow),
                100 * scale);
    } else if (chosenPath.endsWith(QStringLiteral(".svg"))) {
      QXmlStreamReader xml(&file);
      ASSERT_TRUE(xml.readNextStartElement());
      EXPECT_EQ(QStringLiteral("svg"), xml.name().toString());
      while (!xml.atEnd()) xml.readNext();
      EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    } else {
      EXPECT_TRUE(file.read(5).startsWith("%PDF-"));
    }
    // Only the file itself: no temporary one is left beside it.
    EXPECT_EQ(QStringList{QString::fromLatin1(name)}, QDir(dir.path()).entryList(QDir::Files));
    QFile::remove(chosenPath);
  }
}

TEST_F(ChartMenu, AFailedSaveReportsTheReasonAndLeavesNoFile) {
  chosenPath = QStringLiteral("/etc/passwd/chart.png");  // a file's name for a folder
  chart->SavePictureAction()->trigger();
  ASSERT_EQ(1u, errors.size());
  EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Cannot write /etc/passwd/chart.png: ")))
      << errors[0].toStdString();
  EXPECT_GT(errors[0].size(), QStringLiteral("Cannot write /etc/passwd/chart.png: ").size());
  EXPECT_FALSE(QFile::exists(chosenPath));
}

TEST_F(ChartMenu, CopiesThePictureToTheClipboard) {
  QGuiApplication::clipboard()->clear();
  chart->CopyPictureAction()->trigger();
  const QImage image = QGuiApplication::clipboard()->image();
  EXPECT_EQ(chart->size(), image.size());
  EXPECT_GT(
      Count(image.convertToFormat(QImage::Format_RGB32), image.rect(), testing_support::kYellow),
      100);
}

}  // namespace
