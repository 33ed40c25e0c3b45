/*
 * Works out the tick positions and labels each time QCustomPlot calls generate on one of the two
 * tickers. The left one ignores the range it is passed and uses the one stored by SetLogicalRange,
 * while the bottom one turns the passed range back into true values and walks the points given by
 * SetSource. So both depend on those setters having been called with the current data and scale.
 * Each clears its outputs, notes the plot size it worked with, computes in true values and hands
 * positions over through AxisScale.
 */
#include "chart/AxisTickers.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>

#include "chart/ChartMetrics.h"
#include "chart/LabelSpacing.h"
#include "chart/LogTicks.h"
#include "chart/NumberFormat.h"
#include "chart/RoundLabels.h"
#include "chart/TLineSeries.h"
#include "chart/TickStep.h"

namespace chart {

void LeftTicker::generate(const QCPRange&, const QLocale& locale, QChar, int,
                          QVector<double>& ticks, QVector<double>* subTicks,
                          QVector<QString>* tickLabels) {
  ticks.clear();
  if (subTicks) subTicks->clear();
  if (tickLabels) tickLabels->clear();
  const int height = axis_.axisRect()->height();
  heightUsed_ = height;
  // Negating the comparison also turns away a range with a NaN bound, besides an empty or reversed
  // one. The outputs are already cleared by now, so the axis shows no ticks.
  if (!hasPoints_ || !(logical_.lower < logical_.upper)) return;

  // The range covers only the upper 99 % of the plot, so spacing is judged on that length: 200
  // pixels of height count as 198. The floor of 1 keeps a collapsed plot from giving zero pixels.
  const double pixels = std::max(1.0, metrics::kLeftAxisEnd * height);
  if (logarithmic_) {
    GenerateLogarithmic(pixels, locale, ticks, subTicks, tickLabels);
    return;
  }
  const double step = RoundStep(logical_.lower, logical_.upper, pixels, metrics::kLeftLabelSpacing);
  // One tick beyond each end, so that the minor ticks reach the ends of the range.
  const QVector<double> all = MultiplesOf(step, logical_.lower, logical_.upper, true);
  const auto inside = [&](double v) { return v >= logical_.lower && v <= logical_.upper; };
  QVector<double> shown;
  for (const double t : all) {
    if (inside(t)) shown.push_back(t);
  }
  if (subTicks) {
    const int parts = metrics::kLeftMinorTicks + 1;
    for (qsizetype i = 1; i < all.size(); ++i) {
      for (int s = 1; s < parts; ++s) {
        // With four minor ticks the gap is cut into five: majors at 10 and 20 give 12, 14, 16 and
        // 18. Those next to the outer majors can lie outside the range, hence the test.
        const double sub = all[i - 1] + s * ((all[i] - all[i - 1]) / parts);
        if (inside(sub)) subTicks->push_back(scale_.ToAxis(sub));
      }
    }
  }
  // Labels are made from the true values; the scaled positions would read as other numbers.
  if (tickLabels) *tickLabels = FormatAxisLabels(shown, step, locale);
  for (const double t : shown) ticks.push_back(scale_.ToAxis(t));
}

void LeftTicker::GenerateLogarithmic(double pixels, const QLocale& locale, QVector<double>& ticks,
                                     QVector<double>* subTicks,
                                     QVector<QString>* tickLabels) const {
  const int labelHeight = QFontMetrics(axis_.tickLabelFont()).height();
  const LogTicks log =
      LogarithmicTicks(logical_.lower, logical_.upper, pixels, labelHeight, locale);
  for (const double t : log.major) ticks.push_back(scale_.ToAxis(t));
  if (tickLabels) *tickLabels = log.labels;
  if (subTicks) {
    for (const double t : log.minor) subTicks->push_back(scale_.ToAxis(t));
  }
}

namespace {

QString BottomLabel(double x, const QLocale& locale) {
  return BrokenAtBlanks(FormatAxisNumber(x, locale));
}

}  // namespace

QString BottomTicker::Label(const QString& sharedPart) const {
  if (title_.isEmpty()) return sharedPart;
  if (sharedPart.isEmpty()) return title_;
  return title_ + QStringLiteral(" = ") + sharedPart;
}

void BottomTicker::generate(const QCPRange& range, const QLocale& locale, QChar, int,
                            QVector<double>& ticks, QVector<double>* subTicks,
                            QVector<QString>* tickLabels) {
  ticks.clear();
  if (subTicks) subTicks->clear();
  if (tickLabels) tickLabels->clear();
  const QCPAxisRect* rect = axis_.axisRect();
  widthUsed_ = rect->width();
  // Even with nothing to label, the axis label is set again, so that a shared part from an earlier
  // deep zoom does not stay behind.
  if (source_ == nullptr || source_->Count() == 0 || rect->width() <= 0) {
    axis_.setLabel(Label(QString()));
    return;
  }

  const auto& points = source_->Points();
  const QFontMetrics fm(font_);
  const double blank = fm.horizontalAdvance(QLatin1Char(' '));
  const QCPRange logical = scale_.FromAxis(range);
  const double left = rect->left();
  const double scale = rect->width() / range.size();
  // With a lower bound of 0, 50 pixels to a unit and the plot's left edge at 40, an axis value of
  // 3 lands on pixel 190. valueAt is the inverse.
  const auto pixelOf = [&](double x) { return left + (scale_.ToAxis(x) - range.lower) * scale; };
  const auto valueAt = [&](double pixel) {
    return scale_.FromAxis(range.lower + (pixel - left) / scale);
  };
  // A binary search, so the points must be in ascending order of x. It starts at `from`, which may
  // equal the count of points; the result is then that count, which ends the loop.
  const auto firstAtOrAfter = [&](std::size_t from, double x) {
    return static_cast<std::size_t>(
        std::lower_bound(points.begin() + static_cast<std::ptrdiff_t>(from), points.end(), x,
                         [](const TLineSeries::Point& p, double v) { return p.x < v; }) -
        points.begin());
  };

  QString lastText;
  int lastWidth = 0;
  double lastRight = 0.0;
  std::size_t i = firstAtOrAfter(0, logical.lower);
  while (i < points.size() && points[i].x <= logical.upper) {
    const double x = points[i].x;
    const double px = pixelOf(x);
    const QString text = BottomLabel(x, locale);
    const int width = LabelWidth(fm, text);
    double nextPixel = std::floor(px) + 1.0;
    const double gap = LabelGap(width, lastWidth, blank);
    // The first point in view always gets its label. Later ones are centred on their pixel: after
    // a label ending at 100, one 30 wide with a gap of 3 needs its point at 118 or beyond.
    if (ticks.isEmpty() || (px - width / 2.0 >= lastRight + gap && text != lastText)) {
      ticks.push_back(scale_.ToAxis(x));
      if (tickLabels) tickLabels->push_back(text);
      lastText = text;
      lastWidth = width;
      lastRight = px + width / 2.0;
      // No point left of the last label's right edge could pass the test above, so the search may
      // jump straight there.
      nextPixel = std::max(nextPixel, lastRight);
    }
    // Starting at i + 1 guarantees progress even where rounding in valueAt gives back x or less.
    i = firstAtOrAfter(i + 1, std::max(x, valueAt(nextPixel)));
  }
  // Zoomed in between the points: round values take their place, with the part they share
  // under them where that is what keeps them apart.
  QString caption;
  if (ticks.size() < 2) {
    RoundLabels round = RoundLabelsAcross(logical.lower, logical.upper, rect->width(), fm, locale);
    // Round values must outnumber the point labels to replace them, so a lone point label stays
    // when only one round value fits.
    if (round.values.size() > ticks.size()) {
      ticks.clear();
      for (const double x : round.values) ticks.push_back(scale_.ToAxis(x));
      if (tickLabels) *tickLabels = std::move(round.texts);
      caption = std::move(round.caption);
    }
  }
  axis_.setLabel(Label(caption));

  if (subTicks) {
    for (qsizetype t = 1; t < ticks.size(); ++t) {
      // The ticks are already in axis values here, so no scaling follows. Ticks at 0 and 8 get
      // minor ones at 2, 4 and 6; none stand outside the outermost ticks.
      const double step = (ticks[t] - ticks[t - 1]) / (metrics::kBottomMinorTicks + 1);
      for (int s = 1; s <= metrics::kBottomMinorTicks; ++s) {
        subTicks->push_back(ticks[t - 1] + s * step);
      }
    }
  }
}

}  // namespace chart
