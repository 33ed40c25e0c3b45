#include "chart/RoundLabels.h"

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "chart/AxisRange.h"
#include "chart/ChartMetrics.h"
#include "chart/LabelSpacing.h"
#include "chart/NumberFormat.h"
#include "chart/TickStep.h"

namespace chart {
namespace {

constexpr int kSteps = 16;  // round steps tried, each about twice the one before

struct Candidate {
  RoundLabels labels;
  double step = 0.0;
  bool clear = false;  // the labels keep clear of each other
};

// From the step that gives labels about kLeftLabelSpacing apart (at least three intervals, so
// that even the first step leaves two in view) up to the first whose labels `textsOf` keeps
// clear of each other; the last one with two labels in view where none does.
template <typename TextsOf>
Candidate Widening(double lower, double upper, double pixels, const QFontMetrics& fm,
                   TextsOf textsOf) {
  Candidate chosen;
  const double half = HalfSpan(QCPRange(lower, upper));
  if (!(half > 0.0)) return chosen;
  const double blank = fm.horizontalAdvance(QLatin1Char(' '));
  double step = RoundStep(lower, upper, pixels, std::min(metrics::kLeftLabelSpacing, pixels / 3));
  for (int attempt = 0; attempt < kSteps; ++attempt, step = NextRoundStep(step)) {
    Candidate round;
    round.step = step;
    round.labels.values = MultiplesOf(step, lower, upper, false);
    if (round.labels.values.size() < 2) break;
    int widest = 0;
    for (const QString& text : textsOf(round.labels.values, step)) {
      round.labels.texts.push_back(BrokenAtBlanks(text));
      widest = std::max(widest, LabelWidth(fm, round.labels.texts.back()));
    }
    round.clear = step / 2 / half * pixels >= widest + LabelGap(widest, widest, blank);
    chosen = std::move(round);
    if (chosen.clear) break;
  }
  return chosen;
}

int DecimalExponent(double value) {
  // log10 of a power of ten may come out a hair below the integer.
  return static_cast<int>(std::floor(std::log10(value) + 1e-9));
}

// The value all of [lower, upper] shares: its middle rounded to a multiple of the smallest power
// of ten not below the range's width, and that power's exponent; zero for the widest ranges.
double SharedBase(double lower, double upper, int& exponent) {
  const QCPRange range(lower, upper);
  exponent = static_cast<int>(std::ceil(std::log10(HalfSpan(range)) + std::log10(2.0)));
  const double power = std::pow(10.0, exponent);
  if (!std::isfinite(power) || power == 0.0) return 0.0;
  const double base = std::round(Middle(range) / power) * power;
  // Rounded up beyond the largest double: rounded toward zero instead.
  return std::isfinite(base) ? base : std::trunc(Middle(range) / power) * power;
}

// Labels that read what the ticks do not share: k for base + k·10^e, e the step's exponent.
Candidate Offsets(double lower, double upper, double pixels, const QFontMetrics& fm,
                  const QLocale& locale) {
  int baseExponent = 0;
  const double base = SharedBase(lower, upper, baseExponent);
  Candidate offsets =
      Widening(lower, upper, pixels, fm, [&](const QVector<double>& values, double step) {
        const double unit = std::pow(10.0, DecimalExponent(step));
        QVector<QString> texts;
        for (const double v : values)
          texts.push_back(FormatGrouped(std::round((v - base) / unit), 0, locale));
        return texts;
      });
  if (offsets.labels.values.isEmpty()) return offsets;
  const int exponent = DecimalExponent(offsets.step);
  QString k = QStringLiteral("k");
  if (exponent != 0)
    k += QString::fromUtf8("·") + FormatScientific(std::pow(10.0, exponent), 1, locale);
  offsets.labels.caption =
      base == 0.0 ? k
                  : FormatAxisLabels({base}, std::pow(10.0, baseExponent), locale).front() +
                        QStringLiteral(" + ") + k;
  return offsets;
}

}  // namespace

RoundLabels RoundLabelsAcross(double lower, double upper, double pixels, const QFontMetrics& fm,
                              const QLocale& locale) {
  const Candidate plain =
      Widening(lower, upper, pixels, fm, [&](const QVector<double>& values, double step) {
        return FormatAxisLabels(values, step, locale);
      });
  if (plain.clear || plain.labels.values.isEmpty()) return plain.labels;
  Candidate offsets = Offsets(lower, upper, pixels, fm, locale);
  if (offsets.clear) return std::move(offsets.labels);
  // Not even the offsets fit: the plain label nearest to the middle, alone.
  const double middle = Middle(QCPRange(lower, upper));
  qsizetype nearest = 0;
  for (qsizetype i = 1; i < plain.labels.values.size(); ++i) {
    if (std::abs(plain.labels.values[i] - middle) < std::abs(plain.labels.values[nearest] - middle))
      nearest = i;
  }
  RoundLabels one;
  one.values = {plain.labels.values[nearest]};
  one.texts = {plain.labels.texts[nearest]};
  return one;
}

}  // namespace chart
