// The chart as a person sees it, rendered at its size in the window.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <ostream>
#include <string>

#include "chart/ChartMetrics.h"
#include "chart/ChartPicture.h"
#include "tests/support/ChartFixture.h"

namespace {

using testing_support::ChartFixture;
using testing_support::kRose;
using testing_support::kViolet;
using testing_support::kYellow;

// The tests render the chart with Picture() and look for colours at places mostly taken from the
// chart itself, such as PlotRect() and LegendRect(), so the expectations follow the layout.
// PictureCaption builds on this fixture and compares saved and copied pictures instead.
class ChartPicture : public ChartFixture {
protected:
  // Read from the chart's palette, so the tests hold under whichever button colour is in force.
  QColor Background() const { return chart->palette().color(QPalette::Button); }

  // Pixels darker than mid-grey: text, lines, ticks.
  static int DarkPixels(const QImage& image, const QRect& area) {
    int count = 0;
    // Callers may pass an area that reaches past the image, where reading a pixel is invalid. An
    // empty intersection runs no loop and counts 0.
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
      // The comparison adds 1 or 0. Pure blue has a grey value of 39 and counts as dark, while the
      // bevel's grey of 128 does not.
      for (int x = r.left(); x <= r.right(); ++x) count += qGray(image.pixel(x, y)) < 100;
    }
    return count;
  }
};

TEST_F(ChartPicture, BeforeAnyPointsTitleLegendAndAnEmptyFrame) {
  const QImage image = Picture();
  const QRect plot = chart->PlotRect();

  // The title in blue above the plot, centred over the width left of the legend.
  const QRect titleArea(0, 0, chart->width(), plot.top());
  ASSERT_GT(Count(image, titleArea, QColor(0, 0, 255)), 20);
  // Starting from the opposite ends lets the first blue pixel set both bounds. The assertion above
  // guarantees that there are such pixels.
  int left = image.width(), right = -1;
  for (int y = 0; y < plot.top(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, y) == QColor(0, 0, 255))
        left = std::min(left, x), right = std::max(right, x);
    }
  }
  // The title is centred over this rectangle, not over the whole window. The tolerance of 2
  // absorbs the blank margins of the outer letters and whole-pixel rounding.
  const QRect room = chart->plotLayout()->rect();
  EXPECT_NEAR(room.center().x(), (left + right) / 2.0, 2.0);
  EXPECT_LT(room.right(), chart->LegendRect().left());

  // The plot area is not filled, only framed in black.
  EXPECT_EQ(Background(), image.pixelColor(plot.center()));
  // QRect's right() and bottom() are the last column and row inside the rectangle, so the frame is
  // expected on the plot's own edge pixels and not next to them.
  EXPECT_EQ(QColor(Qt::black), image.pixelColor(plot.center().x(), plot.top()));
  EXPECT_EQ(QColor(Qt::black), image.pixelColor(plot.right(), plot.center().y()));
  EXPECT_EQ(QColor(Qt::black), image.pixelColor(plot.center().x(), plot.bottom()));

  // No labels on either axis.
  EXPECT_EQ(0, DarkPixels(image, QRect(plot.left(), plot.bottom() + 3, plot.width(),
                                       chart->height() - plot.bottom() - 5)));
  // The strip leaves out the window's bevel and the plot's frame, which would count as dark. With
  // the plot starting at column 50 it covers columns 2 to 47.
  EXPECT_EQ(0, DarkPixels(image, QRect(2, plot.top(), plot.left() - 4, plot.height())));
}

TEST_F(ChartPicture, RaisedBevelAndButtonFaceBackground) {
  const QImage image = Picture();
  // Light falls from the upper left: white along the left and top edges, grey along the right and
  // bottom ones. The coordinate 100 is just some point along an edge, away from the corners.
  EXPECT_EQ(QColor(255, 255, 255), image.pixelColor(0, 100));
  EXPECT_EQ(QColor(255, 255, 255), image.pixelColor(100, 0));
  EXPECT_EQ(QColor(128, 128, 128), image.pixelColor(chart->width() - 1, 100));
  EXPECT_EQ(QColor(128, 128, 128), image.pixelColor(100, chart->height() - 1));
  EXPECT_EQ(Background(), image.pixelColor(3, chart->height() / 2));
}

TEST_F(ChartPicture, LegendListsTheSeriesInOrderInAWhiteBoxWithAShadow) {
  const QImage image = Picture();
  const QRect box = chart->LegendRect();
  // Whole-number division: a chart 405 pixels high puts the legend's top at row 40.
  EXPECT_EQ(chart->height() / 10, box.top());
  EXPECT_GT(box.left(), chart->PlotRect().right());
  // The shadow reaches 3 pixels past the box and must still end before the bevel in the last
  // column.
  EXPECT_LT(box.right() + 3, chart->width() - 1);
  EXPECT_EQ(QColor(Qt::black), image.pixelColor(box.topLeft()));
  EXPECT_EQ(QColor(Qt::black), image.pixelColor(box.bottomRight()));
  EXPECT_EQ(QColor(Qt::white), image.pixelColor(box.left() + 2, box.bottom() - 2));
  // Shadow: 3 pixels to the lower right, not under the box's left part.
  EXPECT_EQ(QColor(Qt::black), image.pixelColor(box.right() + 3, box.top() + 3));
  EXPECT_EQ(QColor(Qt::black), image.pixelColor(box.left() + 3, box.bottom() + 3));
  // The shadow is the box moved by 3 pixels both ways, so it starts at column left + 3 and row top
  // + 3. Points closer to the box's lower-left and upper-right corners still show the background.
  EXPECT_EQ(Background(), image.pixelColor(box.left() + 1, box.bottom() + 2));
  EXPECT_EQ(Background(), image.pixelColor(box.right() + 2, box.top() + 1));

  const auto violet = RowSpan(image, box, kViolet);
  const auto rose = RowSpan(image, box, kRose);
  const auto yellow = RowSpan(image, box, kYellow);
  // Without these stops a missing colour could slip through the order checks below with a negative
  // row.
  ASSERT_GE(violet.first, 0);
  ASSERT_GE(rose.first, 0);
  ASSERT_GE(yellow.first, 0);
  // The span holds the first and last row of the colour, so three rows such as 50, 51 and 52
  // differ by 2.
  EXPECT_EQ(2, violet.second - violet.first) << "a 3-pixel line sample";
  EXPECT_LT(violet.second, rose.first);
  EXPECT_LT(rose.second, yellow.first);
  // Every title is inside the box, in black text.
  const QFontMetrics fm(chart::metrics::LabelFont());
  for (int i = 0; i < chart->SeriesCount(); ++i) {
    // Measured in the font of the labels; the 20 pixels are the least that must remain beside the
    // text for the line sample and margins.
    EXPECT_LT(fm.horizontalAdvance(chart->Series(i).Title()), box.width() - 20);
  }
  // The area skips the 30 columns on the left, where the samples stand, and the frame, so that the
  // dark pixels counted are those of the titles.
  EXPECT_GT(DarkPixels(image, box.adjusted(30, 2, -2, -2)), 300);
}

TEST_F(ChartPicture, SeriesAreDrawnInTheirColoursWithTheLastOnTop) {
  Fill(*series1, 100, [](double x) { return x; });
  Fill(*series2, 100, [](double x) { return 2 - x; });
  // All three lines meet at x = 1, where x, 2 - x and 1 are equal. The term 0 * x only puts the
  // parameter to use.
  Fill(*series3, 100, [](double x) { return 1 + 0 * x; });
  QImage image = Picture();
  const QRect plot = chart->PlotRect().adjusted(2, 2, -2, -2);
  EXPECT_GT(Count(image, plot, kViolet), 500);
  EXPECT_GT(Count(image, plot, kRose), 500);
  EXPECT_GT(Count(image, plot, kYellow), 500);
  // Where the three cross, yellow is on top.
  const QPoint crossing(static_cast<int>(chart->xAxis->coordToPixel(1.0)),
                        static_cast<int>(chart->yAxis->coordToPixel(1.0)));
  EXPECT_EQ(kYellow, image.pixelColor(crossing));

  // The crossing lines have to go first, so that the three series share one curve and nothing
  // else.
  for (auto* s : {series1, series2, series3}) s->Clear();
  FillAll(100, [](double x) { return x * x; });
  image = Picture();
  // Exactly 0 is required: the same points must cover the same pixels in each series, with no
  // fringe of a lower colour showing.
  EXPECT_EQ(0, Count(image, plot, kViolet)) << "hidden under the yellow curve";
  EXPECT_EQ(0, Count(image, plot, kRose)) << "hidden under the yellow curve";
  EXPECT_GT(Count(image, plot, kYellow), 500);
}

TEST_F(ChartPicture, HighestPointAtTheTopAndLowestOnePercentAboveTheBottomAxis) {
  // On [0, 2] the sine passes through both its extremes, at x of about 0.52 and 1.57, so the
  // highest value 4 and the lowest 2 lie inside the curve, not at its ends.
  Fill(*series1, 200, [](double x) { return 3 + std::sin(3 * x); });
  const QImage image = Picture();
  const QRect plot = chart->PlotRect();
  const auto [top, bottom] = RowSpan(image, plot, kViolet);
  EXPECT_EQ(plot.top(), top) << "the 3-pixel line is centred on the top edge and clipped";
  // The lowest violet row is the bottom edge of the 3-pixel line; its centre is one row higher.
  const double lowestCentre = bottom - 1;
  // In a plot 300 pixels high the lowest point belongs 297 pixels below the top, leaving 3 below
  // it. The 1.5 allows for rounding.
  EXPECT_NEAR(plot.top() + 0.99 * plot.height(), lowestCentre, 1.5);
  EXPECT_GE(plot.bottom() - lowestCentre, 0.01 * plot.height() - 1.5);
}

// The labels in two locales: their decimal point, and their thousands separator on the left axis.
struct LabelLocale {
  QLocale locale;
  QVector<QString> bottom;  // of the points 0, 0.5, ..., 2
  QVector<QString> left;    // of 1000 x^2 on [0, 2]
};

// Both entries describe the same numbers, so only the separators differ: a format fixed to one
// locale would fail the other.
const LabelLocale kLabelLocales[] = {
    {QLocale(QLocale::English, QLocale::UnitedStates),
     {"0", "0.5", "1", "1.5", "2"},
     {"0", "1,000", "2,000", "3,000", "4,000"}},
    {QLocale(QLocale::German, QLocale::Germany),
     {"0", "0,5", "1", "1,5", "2"},
     {"0", "1.000", "2.000", "3.000", "4.000"}},
};

TEST_F(ChartPicture, BottomLabelsStandAtThePointsOfTheFirstSeries) {
  // Four steps over [0, 2] give five points, few enough for each one to keep its label.
  FillAll(4, [](double x) { return x * (2 - x); });
  for (const LabelLocale& l : kLabelLocales) {
    SCOPED_TRACE(l.locale.name().toStdString());
    chart->setLocale(l.locale);
    // The axis texts are made when the chart is drawn, so the new locale shows only after a
    // repaint.
    chart->RepaintNow();
    const QImage image = Picture();
    EXPECT_EQ(l.bottom, chart->xAxis->tickVectorLabels());
    EXPECT_EQ((QVector<double>{0, 0.5, 1, 1.5, 2}), chart->xAxis->tickVector());
    const QRect plot = chart->PlotRect();
    for (const double x : {0.0, 1.0, 2.0}) {
      const int px = static_cast<int>(chart->xAxis->coordToPixel(x));
      // Looks for ink in a small box centred under the tick, starting 4 pixels below the plot so
      // that the frame does not count.
      EXPECT_GT(DarkPixels(image, QRect(px - 6, plot.bottom() + 4, 12, 14)), 3) << x;
    }
  }
}

TEST_F(ChartPicture, PointLabelsNeverShowAndOwnColoursPaintTheirSegment) {
  for (int i = 0; i <= 10; ++i) {
    // Eleven points on the diagonal y = x, so a place on the line has the same value on both axes.
    const double x = 0.2 * i;
    // The segment that ends at point 6 is blue; the texts of the points are not drawn anywhere.
    series1->AddXY(x, x, QStringLiteral("label %1").arg(i), i == 6 ? 0x00FF0000 : chart::clDefault);
  }
  const QImage image = Picture();
  for (const QString& label : chart->xAxis->tickVectorLabels()) {
    EXPECT_FALSE(label.contains(QStringLiteral("label")));
  }
  // A point's colour paints the segment leading to it. Point 6 is at 1.2 and point 5 at 1.0, so
  // 1.1 is the middle of the blue segment, while 0.5 lies between points 2 and 3 and keeps the
  // series colour. The blue part of the number is its third byte from the right.
  const QPoint middle(static_cast<int>(chart->xAxis->coordToPixel(1.1)),
                      static_cast<int>(chart->yAxis->coordToPixel(1.1)));
  EXPECT_EQ(QColor(0, 0, 255), image.pixelColor(middle));
  const QPoint before(static_cast<int>(chart->xAxis->coordToPixel(0.5)),
                      static_cast<int>(chart->yAxis->coordToPixel(0.5)));
  EXPECT_EQ(kViolet, image.pixelColor(before));
}

// The gap to the label before is at least a tenth of the wider of the two and never less than
// a blank; neighbours never read alike.
TEST_F(ChartPicture, DenseBottomLabelsAreThinnedSoThatNoneTouchesItsNeighbour) {
  const QFontMetrics fm(chart::metrics::LabelFont());
  const double blank = fm.horizontalAdvance(QLatin1Char(' '));
  // Each lambda has a type of its own; std::function lets them share one array.
  const std::function<void()> fills[] = {
      [this] { FillAll(200000, [](double x) { return std::sin(x); }); },
      [this] { FillLikeBuild(5, 10); },  // "0.92" and "1" once touched
      [this] { FillLikeBuild(1000, 10); },
  };
  for (const auto& fill : fills) {
    for (auto* s : {series1, series2, series3}) s->Clear();
    fill();
    // Called for its effect: drawing settles the ticks and labels that are read next.
    Picture();
    const QVector<double> ticks = chart->BottomTicks();
    const QVector<QString> labels = chart->xAxis->tickVectorLabels();
    // The lower bound keeps thinning from removing nearly everything, the upper one shows that it
    // took place at all, even for 200000 points.
    ASSERT_GE(ticks.size(), 4);
    ASSERT_LT(ticks.size(), 60);
    for (qsizetype i = 1; i < ticks.size(); ++i) {
      SCOPED_TRACE(labels[i - 1].toStdString() + " / " + labels[i].toStdString());
      const double left = chart->BottomToPixel(ticks[i - 1]);
      const double right = chart->BottomToPixel(ticks[i]);
      const int w0 = fm.horizontalAdvance(labels[i - 1]), w1 = fm.horizontalAdvance(labels[i]);
      // Labels are centred on their ticks, so half of each width comes off the distance. Ticks at
      // 100 and 140 with widths 20 and 30 leave 125 - 110 = 15 pixels, where a tenth of the wider
      // one asks for 3 and the blank may ask for more.
      const double gap = (right - w1 / 2.0) - (left + w0 / 2.0);
      EXPECT_GE(gap, std::max(std::max(w0, w1) / 10.0, blank) - 0.5);
      EXPECT_NE(labels[i - 1], labels[i]);
    }
  }
}

TEST_F(ChartPicture, LeftLabelsLieWithinThePointsAndUseTheNumberPattern) {
  FillAll(50, [](double x) { return 1000 * x * x; });
  for (const LabelLocale& l : kLabelLocales) {
    SCOPED_TRACE(l.locale.name().toStdString());
    chart->setLocale(l.locale);
    chart->RepaintNow();
    Picture();
    // The values run from 0 to 4000, so both outermost ticks fall exactly on the ends of the data,
    // and none lies beyond them.
    EXPECT_EQ((QVector<double>{0, 1000, 2000, 3000, 4000}), chart->yAxis->tickVector());
    EXPECT_EQ(l.left, chart->yAxis->tickVectorLabels());
  }
}

// The picture's caption, saved or copied: under the plot, which stays as it was, and never in
// the window.
struct CaptionedPicture {
  const char* what;
  const char* file;  // null: the clipboard
  // Pixels of the picture for each pixel of the chart, in both directions.
  int scale;
};

// GoogleTest finds this overload by the argument's type and prints the parameter with it instead
// of its raw bytes.
void PrintTo(const CaptionedPicture& picture, std::ostream* out) { *out << picture.what; }

class PictureCaption : public ChartPicture, public testing::WithParamInterface<CaptionedPicture> {
protected:
  // Takes the picture by the way under test, file or clipboard, and brings it to one pixel format,
  // so that == compares contents.
  QImage Saved() {
    const CaptionedPicture& p = GetParam();
    if (p.file == nullptr) {
      chart->CopyPictureAction()->trigger();
      return QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    }
    const QString path = dir.filePath(QString::fromLatin1(p.file));
    chart->SavePicture(path);
    QImage image(path);
    // The image is already loaded. Removing the file ensures that a second call cannot read the
    // first call's picture if saving fails.
    QFile::remove(path);
    return image.convertToFormat(QImage::Format_RGB32);
  }

  QTemporaryDir dir;
};

TEST_P(PictureCaption, StandsUnderThePlotInThePictureOnly) {
  ASSERT_TRUE(dir.isValid());
  FillAll(50, [](double x) { return x * x; });
  // Taken before the caption is set, as are the plain picture's pixels, to show later that neither
  // changed.
  const QImage window = Picture();
  const QImage plain = Saved();
  chart->SetPictureCaption([] {
    return QStringList{QStringLiteral("N = 5, m = 10"), QStringLiteral("first\t1.5E-2\t0.2"),
                       QStringLiteral("second, longer\t3E1\t1.9")};
  });
  const QImage captioned = Saved();
  const int scale = GetParam().scale;
  EXPECT_EQ(chart->size() * scale, plain.size());
  EXPECT_EQ(plain.width(), captioned.width());
  // Three caption lines of at least 11 pixels each, so more than 33 extra rows, or 66 at twice the
  // size.
  EXPECT_GT(captioned.height(), plain.height() + 3 * 11 * scale);
  EXPECT_EQ(plain, captioned.copy(plain.rect())) << "the plot as it was";
  const QRect below(0, plain.height(), captioned.width(), captioned.height() - plain.height());
  EXPECT_GT(DarkPixels(captioned, below), 150 * scale);
  EXPECT_EQ(window, Picture()) << "the window shows no caption";
}

INSTANTIATE_TEST_SUITE_P(SavedAndCopied, PictureCaption,
                         testing::Values(CaptionedPicture{"PNG", "picture.png", 1},
                                         CaptionedPicture{"PNG at twice the size", "picture@2x.png",
                                                          2},
                                         CaptionedPicture{"clipboard", nullptr, 1}),
                         [](const testing::TestParamInfo<CaptionedPicture>& p) {
                           // Test names may hold only letters, digits and underscores, so the
                           // descriptions with blanks cannot serve. The clipboard is tested first
                           // because its scale of 1 would otherwise name it Png.
                           return std::string(p.param.file == nullptr ? "Clipboard"
                                              : p.param.scale == 2    ? "Png2x"
                                                                      : "Png");
                         });

// Vector pictures carry the caption as text, Cyrillic included, and grow by its height.
TEST_F(ChartPicture, AnSvgPictureHoldsTheCaptionsText) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // A file that cannot be opened gives an empty text, which the checks on the contents then
  // report.
  const auto svgOf = [&](const char* name) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    chart->SavePicture(path);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  };
  const QString caption = QString::fromUtf8("погрешность метода");
  const QString plain = svgOf("plain.svg");
  ASSERT_FALSE(plain.isEmpty());
  EXPECT_FALSE(plain.contains(caption));
  chart->SetPictureCaption([&] { return QStringList{QStringLiteral("N = 5, m = 10"), caption}; });
  const QString captioned = svgOf("captioned.svg");
  EXPECT_TRUE(captioned.contains(QStringLiteral("N = 5, m = 10")));
  EXPECT_TRUE(captioned.contains(caption));
  // Matches whole numbers only; the first group is the width, the second the height.
  const QRegularExpression viewBox(QStringLiteral("viewBox=\"0 0 (\\d+) (\\d+)\""));
  const QRegularExpressionMatch before = viewBox.match(plain);
  const QRegularExpressionMatch after = viewBox.match(captioned);
  ASSERT_TRUE(before.hasMatch());
  ASSERT_TRUE(after.hasMatch());
  EXPECT_EQ(chart->height(), before.captured(2).toInt());
  EXPECT_EQ(before.captured(1), after.captured(1));
  // Two caption lines of at least 11 units each.
  EXPECT_GT(after.captured(2).toInt(), chart->height() + 2 * 11);
}

}  // namespace
