// The note in the plot's upper-left corner: drawn on screen and in saved pictures, gone again
// with an empty text.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "tests/support/ChartFixture.h"

namespace {

using testing_support::ChartFixture;

class ChartNote : public ChartFixture {
protected:
  void SetUp() override {
    ChartFixture::SetUp();
    FillAll(100, [](double x) { return x * x; });
  }

  // The plot's upper-left corner, where the note stands.
  QRect Corner() const {
    const QRect plot = chart->PlotRect();
    return QRect(plot.topLeft(), QSize(plot.width() / 2, 40));
  }
};

TEST_F(ChartNote, StandsInThePlotsUpperLeftCornerUntilItsTextIsEmpty) {
  const QImage without = Picture();
  EXPECT_TRUE(chart->Note().isEmpty());
  ASSERT_EQ(0, Count(without, Corner(), Qt::white)) << "the plot has no white of its own";

  const QString text = QString::fromUtf8("Построение отменено: точки до x = 0.0903");
  chart->SetNote(text);
  EXPECT_EQ(text, chart->Note());
  const QImage with = Picture();
  const int white = Count(with, Corner(), Qt::white);
  EXPECT_GT(white, 300) << "the note's box";
  EXPECT_GT(Count(with, Corner(), Qt::black), 50) << "its frame and letters";
  const QRect below(chart->PlotRect().topLeft() + QPoint(0, 60), Corner().size());
  EXPECT_EQ(Count(without, below, Qt::white), Count(with, below, Qt::white))
      << "one line, nothing further down";

  // A saved picture shows it as the screen does.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("note.png"));
  chart->SavePicture(path);
  const QImage saved = QImage(path).convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(white, Count(saved, Corner(), Qt::white));

  chart->SetNote(QString());
  EXPECT_TRUE(chart->Note().isEmpty());
  EXPECT_EQ(without, Picture()) << "the picture as before the note";
}

}  // namespace
