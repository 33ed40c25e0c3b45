// A chart set up as the program's window sets it up, rendered offscreen, with helpers to look
// at its pixels and curves shaped as the window's builds.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <iomanip>
#include <memory>
#include <numbers>
#include <ostream>
#include <vector>

#include "chart/TChart.h"

// Axis ranges in failure messages as their bounds rather than their bytes (found by argument
// lookup, so in QCPRange's namespace).
inline void PrintTo(const QCPRange& range, std::ostream* os) {
  *os << std::setprecision(17) << "[" << range.lower << ", " << range.upper << "]";
}

namespace testing_support {

// The window's chart: its title, and the titles and colours of F and the two forms.
inline constexpr char kChartTitle[] = "Графики";
inline constexpr char kFunctionTitle[] = " F:=x*sqrt(x)/((1+x*x)*sqrt(1+10*x*x));";
inline constexpr char kForm1Title[] = "интерполяц. мн-н 1";
inline constexpr char kForm2Title[] = "Интерполяц. мн-н 2";
inline constexpr chart::TColor kFunctionColour = 16711808;      // RGB(128, 0, 255)
inline constexpr chart::TColor kForm1Colour = 8388863;          // RGB(255, 0, 128)
inline constexpr chart::TColor kForm2Colour = chart::clYellow;  // RGB(255, 255, 0)

// The series' colours as the picture shows them.
inline const QColor kViolet = chart::ToQColor(kFunctionColour);
inline const QColor kRose = chart::ToQColor(kForm1Colour);
inline const QColor kYellow = chart::ToQColor(kForm2Colour);

// The test function F(x) = x·√x / ((1 + x²)·√(1 + 10x²)).
inline double TestFunction(double x) {
  return x * std::sqrt(x) / ((1 + x * x) * std::sqrt(1 + 10 * x * x));
}

class ChartFixture : public testing::Test {
protected:
  void SetUp() override {
    chart = std::make_unique<chart::TChart>();
    chart->resize(681, 521);
    chart->SetTitleText(QString::fromUtf8(kChartTitle));
    series1 = &chart->AddSeries();
    series1->SetTitle(QString::fromUtf8(kFunctionTitle));
    series1->SetSeriesColor(kFunctionColour);
    series2 = &chart->AddSeries();
    series2->SetTitle(QString::fromUtf8(kForm1Title));
    series2->SetSeriesColor(kForm1Colour);
    series3 = &chart->AddSeries();
    series3->SetTitle(QString::fromUtf8(kForm2Title));
    series3->SetSeriesColor(kForm2Colour);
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

  // Three curves shaped as those of a build of degree n with m points per grid interval: F at the
  // n·m + 1 equidistant points of [0, 2], and the two forms of its interpolant, which meet F at
  // the n + 1 nodes and swing away from it between them. The swings grow toward both ends as the
  // node polynomial does, by 2^n from the middle to an end, up to a build's peaks: the error of
  // interpolation for a low degree (0.018 at n = 5), rounding errors grown by 2^n for a high one
  // (10^22 at n = 150, 5·10^277 at n = 1000). The rounding part of the second form swings up
  // only, so the forms part where it dominates, as a build's do.
  void FillLikeBuild(int n, int m) {
    for (auto* s : {series1, series2, series3}) s->Clear();
    const int samples = n * m;
    const auto xLogX = [](double x) { return x > 0 ? x * std::log(x) : 0.0; };
    std::vector<double> swing(static_cast<std::size_t>(samples) + 1);
    double largest = 0;
    for (int k = 0; k <= samples; ++k) {
      const double x = 2.0 * k / samples;
      const double sign = (k / m) % 2 == 0 ? 1.0 : -1.0;
      const double growth = std::exp(0.5 * n * (xLogX(x) + xLogX(2 - x) - 2 * std::numbers::ln2));
      swing[static_cast<std::size_t>(k)] = sign * std::sin(std::numbers::pi * (k % m) / m) * growth;
      largest = std::max(largest, std::abs(swing[static_cast<std::size_t>(k)]));
    }
    const double interpolation = 0.0385 * std::pow(0.856, n);
    const double rounding = std::ldexp(5e-24, n);
    for (int k = 0; k <= samples; ++k) {
      const double x = 2.0 * k / samples;
      const double w = swing[static_cast<std::size_t>(k)] / largest;
      const double f = TestFunction(x);
      series1->AddXY(x, f, QStringLiteral(" "), chart::clDefault);
      series2->AddXY(x, f + (interpolation + rounding) * w, QStringLiteral(" "), chart::clDefault);
      series3->AddXY(x, f + interpolation * w + rounding * std::abs(w), QStringLiteral(" "),
                     chart::clDefault);
    }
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
