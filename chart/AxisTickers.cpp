#include "chart/AxisTickers.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>

#include "chart/ChartMetrics.h"
#include "chart/NumberFormat.h"
#include "chart/TLineSeries.h"

namespace chart {

void LeftTicker::generate(const QCPRange&, const QLocale& locale, QChar formatChar, int precision,
                          QVector<double>& ticks, QVector<double>* subTicks,
                          QVector<QString>* tickLabels) {
  if (!hasPoints_) {
    ticks.clear();
    if (subTicks) subTicks->clear();
    if (tickLabels) tickLabels->clear();
    return;
  }
  QCPAxisTicker::generate(logical_, locale, formatChar, precision, ticks, subTicks, tickLabels);
}

int LeftTicker::getSubTickCount(double) { return metrics::kLeftMinorTicks; }

QString LeftTicker::getTickLabel(double tick, const QLocale& locale, QChar, int) {
  return FormatAxisNumber(tick, locale);
}

namespace {

QString BottomLabel(double x, const QLocale& locale) {
  QString text = FormatAxisNumber(x, locale);
  text.replace(QLatin1Char(' '), QLatin1Char('\n'));  // labels break into lines at blanks
  return text;
}

int TextWidth(const QFontMetrics& fm, const QString& text) {
  int width = 0;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    width = std::max(width, fm.horizontalAdvance(line));
  }
  return width;
}

}  // namespace

void BottomTicker::generate(const QCPRange& range, const QLocale& locale, QChar, int,
                            QVector<double>& ticks, QVector<double>* subTicks,
                            QVector<QString>* tickLabels) {
  ticks.clear();
  if (subTicks) subTicks->clear();
  if (tickLabels) tickLabels->clear();
  const QCPAxisRect* rect = axis_.axisRect();
  widthUsed_ = rect->width();
  if (source_ == nullptr || source_->Count() == 0 || rect->width() <= 0) return;

  const auto& points = source_->Points();
  const QFontMetrics fm(font_);
  const double left = rect->left();
  const double scale = rect->width() / range.size();
  const auto pixelOf = [&](double x) { return left + (x - range.lower) * scale; };
  const auto firstAtOrAfter = [&](std::size_t from, double x) {
    return static_cast<std::size_t>(
        std::lower_bound(points.begin() + static_cast<std::ptrdiff_t>(from), points.end(), x,
                         [](const TLineSeries::Point& p, double v) { return p.x < v; }) -
        points.begin());
  };

  bool anyDrawn = false;
  double lastRight = 0.0;
  std::size_t i = firstAtOrAfter(0, range.lower);
  while (i < points.size() && points[i].x <= range.upper) {
    const double x = points[i].x;
    const double px = pixelOf(x);
    const QString text = BottomLabel(x, locale);
    const int width = TextWidth(fm, text);
    double nextPixel = std::floor(px) + 1.0;
    if (!anyDrawn || px - width / 2.0 >= lastRight + width / 10.0) {
      ticks.push_back(x);
      if (tickLabels) tickLabels->push_back(text);
      anyDrawn = true;
      lastRight = px + width / 2.0;
      nextPixel = std::max(nextPixel, lastRight);
    }
    i = firstAtOrAfter(i + 1, range.lower + (nextPixel - left) / scale);
  }

  if (subTicks) {
    for (qsizetype t = 1; t < ticks.size(); ++t) {
      const double step = (ticks[t] - ticks[t - 1]) / (metrics::kBottomMinorTicks + 1);
      for (int s = 1; s <= metrics::kBottomMinorTicks; ++s) {
        subTicks->push_back(ticks[t - 1] + s * step);
      }
    }
  }
}

}  // namespace chart
