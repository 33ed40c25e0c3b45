#include "chart/AxisTickers.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>

#include "chart/AxisRange.h"
#include "chart/ChartMetrics.h"
#include "chart/NumberFormat.h"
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
  if (!hasPoints_ || !(logical_.lower < logical_.upper)) return;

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
        const double sub = all[i - 1] + s * ((all[i] - all[i - 1]) / parts);
        if (inside(sub)) subTicks->push_back(scale_.ToAxis(sub));
      }
    }
  }
  if (tickLabels) *tickLabels = FormatAxisLabels(shown, step, locale);
  for (const double t : shown) ticks.push_back(scale_.ToAxis(t));
}

namespace {

// The label of the whole decade d, 10^d: as FormatScientific writes the value, and where that is
// no double (the errors' charts reach 1E-400 and further), from the decade itself, in the same
// form.
QString DecadeLabel(double decade, const QLocale& locale) {
  const double value = std::pow(10.0, decade);
  if (value != 0.0 && std::isfinite(value)) return FormatScientific(value, 1, locale);
  return QStringLiteral("1E") + QString::number(static_cast<long long>(decade));
}

}  // namespace

void LeftTicker::GenerateLogarithmic(double pixels, const QLocale& locale, QVector<double>& ticks,
                                     QVector<double>* subTicks,
                                     QVector<QString>* tickLabels) const {
  // Whole decades only: 1, 2, 5, 10, 20, ... of them.
  const double step =
      std::max(1.0, RoundStep(logical_.lower, logical_.upper, pixels, metrics::kLeftLabelSpacing));
  const auto inside = [&](double v) { return v >= logical_.lower && v <= logical_.upper; };
  for (const double t : MultiplesOf(step, logical_.lower, logical_.upper, false)) {
    if (!inside(t)) continue;
    ticks.push_back(scale_.ToAxis(t));
    if (tickLabels) tickLabels->push_back(DecadeLabel(t, locale));
  }
  if (subTicks && step == 1.0) {
    for (double decade = std::floor(logical_.lower); decade <= logical_.upper; ++decade) {
      for (int factor = 2; factor <= 9; ++factor) {
        const double sub = decade + std::log10(static_cast<double>(factor));
        if (inside(sub)) subTicks->push_back(scale_.ToAxis(sub));
      }
    }
  }
}

namespace {

QString BrokenAtBlanks(QString text) {
  text.replace(QLatin1Char(' '), QLatin1Char('\n'));  // labels break into lines at blanks
  return text;
}

QString BottomLabel(double x, const QLocale& locale) {
  return BrokenAtBlanks(FormatAxisNumber(x, locale));
}

int TextWidth(const QFontMetrics& fm, const QString& text) {
  int width = 0;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    width = std::max(width, fm.horizontalAdvance(line));
  }
  return width;
}

// The room a label needs on the bottom axis: its width and the gap to its neighbour, a tenth of
// the wider of the two and at least a blank.
double LabelRoom(int width, int neighbourWidth, double blank) {
  return std::max(std::max(width, neighbourWidth) / 10.0, blank);
}

struct RoundLabels {
  QVector<double> values;
  QVector<QString> texts;
};

// Labels at round values across [lower, upper] on `pixels` pixels, for a view in which too few
// points stand: the step the left axis would take (with at least three intervals), or the next
// larger round ones until the labels keep clear of each other, as long as two remain in view.
RoundLabels RoundLabelsAcross(double lower, double upper, double pixels, const QFontMetrics& fm,
                              double blank, const QLocale& locale) {
  RoundLabels chosen;
  const double half = HalfSpan(QCPRange(lower, upper));
  if (!(half > 0.0)) return chosen;
  // At least three intervals, so that even the first step leaves two labels in view.
  double step = RoundStep(lower, upper, pixels, std::min(metrics::kLeftLabelSpacing, pixels / 3));
  for (int attempt = 0; attempt < 16; ++attempt, step = NextRoundStep(step)) {
    RoundLabels round;
    round.values = MultiplesOf(step, lower, upper, false);
    if (round.values.size() < 2) break;
    int widest = 0;
    for (const QString& text : FormatAxisLabels(round.values, step, locale)) {
      round.texts.push_back(BrokenAtBlanks(text));
      widest = std::max(widest, TextWidth(fm, round.texts.back()));
    }
    chosen = std::move(round);
    if (step / 2 / half * pixels >= widest + LabelRoom(widest, widest, blank)) break;
  }
  return chosen;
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
  const double blank = fm.horizontalAdvance(QLatin1Char(' '));
  const QCPRange logical = scale_.FromAxis(range);
  const double left = rect->left();
  const double scale = rect->width() / range.size();
  const auto pixelOf = [&](double x) { return left + (scale_.ToAxis(x) - range.lower) * scale; };
  const auto valueAt = [&](double pixel) {
    return scale_.FromAxis(range.lower + (pixel - left) / scale);
  };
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
    const int width = TextWidth(fm, text);
    double nextPixel = std::floor(px) + 1.0;
    const double gap = LabelRoom(width, lastWidth, blank);
    if (ticks.isEmpty() || (px - width / 2.0 >= lastRight + gap && text != lastText)) {
      ticks.push_back(scale_.ToAxis(x));
      if (tickLabels) tickLabels->push_back(text);
      lastText = text;
      lastWidth = width;
      lastRight = px + width / 2.0;
      nextPixel = std::max(nextPixel, lastRight);
    }
    i = firstAtOrAfter(i + 1, std::max(x, valueAt(nextPixel)));
  }
  // Zoomed in between the points: round values take their place.
  if (ticks.size() < 2) {
    RoundLabels round =
        RoundLabelsAcross(logical.lower, logical.upper, rect->width(), fm, blank, locale);
    if (round.values.size() >= 2) {
      ticks.clear();
      for (const double x : round.values) ticks.push_back(scale_.ToAxis(x));
      if (tickLabels) *tickLabels = std::move(round.texts);
    }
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
