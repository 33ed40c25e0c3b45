// A chart set up as the program's window sets it up, rendered offscreen, with helpers to look
// at its pixels.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTest>
#include <functional>
#include <iomanip>
#include <memory>
#include <ostream>

#include "chart/TChart.h"
#include "core/Sampling.h"
#include "ui/SeriesStyle.h"

// Axis ranges in failure messages as their bounds rather than their bytes (found by argument
// lookup, so in QCPRange's namespace).
inline void PrintTo(const QCPRange& range, std::ostream* os) {
  *os << std::setprecision(17) << "[" << range.lower << ", " << range.upper << "]";
}

namespace testing_support {

// The series' colours as the picture shows them.
inline const QColor kViolet = chart::ToQColor(ui::kFunctionColour);
inline const QColor kRose = chart::ToQColor(ui::kForm1Colour);
inline const QColor kYellow = chart::ToQColor(ui::kForm2Colour);

class ChartFixture : public testing::Test {
protected:
  void SetUp() override {
    chart = std::make_unique<chart::TChart>();
    chart->resize(681, 521);
    chart->SetTitleText(QString::fromUtf8(ui::kChartTitle));
    series1 = &chart->AddSeries();
    series1->SetTitle(QString::fromUtf8(ui::kFunctionTitle));
    series1->SetSeriesColor(ui::kFunctionColour);
    series2 = &chart->AddSeries();
    series2->SetTitle(QString::fromUtf8(ui::kForm1Title));
    series2->SetSeriesColor(ui::kForm1Colour);
    series3 = &chart->AddSeries();
    series3->SetTitle(QString::fromUtf8(ui::kForm2Title));
    series3->SetSeriesColor(ui::kForm2Colour);
    chart->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(chart.get()));
  }

  // Appends y = f(x) at n + 1 equidistant x on [0, 2] to all three series.
  void FillAll(int n, const std::function<double(double)>& f) {
    for (auto* s : {series1, series2, series3}) Fill(*s, n, f);
  }

  static void Fill(chart::TLineSeries& s, int n, const std::function<double(double)>& f) {
    for (int i = 0; i <= n; ++i) {
      const double x = 2.0 * i / n;
      s.AddXY(x, f(x), QStringLiteral(" "), chart::clDefault);
    }
  }

  // The three curves of a real build with degree n and m points per grid interval.
  void FillFromBuild(int n, int m) {
    class Receiver : public core::TSampleReceiver {
    public:
      explicit Receiver(ChartFixture& f) : f_(f) {}
      void ReceivePoint(int curve, double x, double y) override {
        chart::TLineSeries* s[] = {f_.series1, f_.series2, f_.series3};
        s[curve - 1]->AddXY(x, y, QStringLiteral(" "), chart::clDefault);
      }

    private:
      ChartFixture& f_;
    } receiver(*this);
    for (auto* s : {series1, series2, series3}) s->Clear();
    const auto h = core::PrepareSampling(n, m);
    core::SampleCurves(n, m, h, receiver);
  }

  // The picture as the user sees it once the event loop has run. With CHART_SHOTS set to a
  // folder, each picture is kept there under the test's name, for a person to look at.
  QImage Picture() {
    QApplication::processEvents();
    QImage image = chart->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (const QByteArray folder = qgetenv("CHART_SHOTS"); !folder.isEmpty()) {
      const auto* info = testing::UnitTest::GetInstance()->current_test_info();
      QString name =
          QStringLiteral("%1.%2-%3")
              .arg(QString::fromUtf8(info->test_suite_name()), QString::fromUtf8(info->name()))
              .arg(++shots_, 2, 10, QLatin1Char('0'));
      name.replace(QLatin1Char('/'), QLatin1Char('_'));
      QDir().mkpath(QString::fromLocal8Bit(folder));
      image.save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
    return image;
  }

  static int Count(const QImage& image, const QRect& area, const QColor& colour) {
    int count = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
      for (int x = r.left(); x <= r.right(); ++x) count += image.pixelColor(x, y) == colour;
    }
    return count;
  }

  // Rows (or columns) of the area that hold the colour: the first and the last, or -1.
  static std::pair<int, int> RowSpan(const QImage& image, const QRect& area, const QColor& colour) {
    int first = -1, last = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) {
        if (image.pixelColor(x, y) == colour) {
          if (first < 0) first = y;
          last = y;
          break;
        }
      }
    }
    return {first, last};
  }

  std::unique_ptr<chart::TChart> chart;
  chart::TLineSeries* series1 = nullptr;
  chart::TLineSeries* series2 = nullptr;
  chart::TLineSeries* series3 = nullptr;

private:
  int shots_ = 0;
};

}  // namespace testing_support
