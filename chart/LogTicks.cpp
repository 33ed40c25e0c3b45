#include "chart/LogTicks.h"

#include <algorithm>
#include <cmath>

#include "chart/ChartMetrics.h"
#include "chart/NumberFormat.h"
#include "chart/TickStep.h"

namespace chart {
namespace {

constexpr int kMaxDigits = 17;
constexpr int kSteps = 16;  // round steps tried for the linear kind
// Beyond this many decades the whole powers always give two labels: the other kinds are for
// zooms within a decade or two.
constexpr double kWidestZoom = 3.0;

// mantissa·10^exponent in the compact scientific form, with `digits` significant digits, for
// exponents beyond the doubles' too ("1E-400"): FormatScientific of the mantissa with the
// exponent added to its own.
QString ScaledLabel(double mantissa, int digits, double exponent, const QLocale& locale) {
  const QString text = FormatScientific(mantissa, digits, locale);
  const qsizetype e = text.lastIndexOf(QLatin1Char('E'));
  if (e < 0) return text;
  return text.left(e + 1) +
         QString::number(text.mid(e + 1).toLongLong() + static_cast<long long>(exponent));
}

struct Range {
  double lower, upper;
  bool Inside(double v) const { return v >= lower && v <= upper; }
  // Reaching a hair further, so that a round value typed as a limit (2E-16 and 8E-16) is
  // labelled at the end it stands at, whatever the rounding of its log10.
  Range WithEnds() const {
    const double slack = (upper - lower) * 1e-9;
    return {lower - slack, upper + slack};
  }
};

// Whether neighbouring ticks stand at least `apart` pixels from each other.
bool KeepApart(const QVector<double>& major, const Range& r, double pixels, double apart) {
  for (qsizetype i = 1; i < major.size(); ++i) {
    if ((major[i] - major[i - 1]) / (r.upper - r.lower) * pixels < apart) return false;
  }
  return true;
}

// Whole powers of ten, as the axis has always been labelled.
LogTicks WholeDecades(const Range& r, double pixels, const QLocale& locale) {
  LogTicks ticks;
  const double step =
      std::max(1.0, RoundStep(r.lower, r.upper, pixels, metrics::kLeftLabelSpacing));
  for (const double t : MultiplesOf(step, r.lower, r.upper, false)) {
    if (!r.Inside(t)) continue;
    ticks.major.push_back(t);
    ticks.labels.push_back(ScaledLabel(1.0, 1, t, locale));
  }
  if (step == 1.0) {
    for (double decade = std::floor(r.lower); decade <= r.upper; ++decade) {
      for (int factor = 2; factor <= 9; ++factor) {
        const double sub = decade + std::log10(static_cast<double>(factor));
        if (r.Inside(sub)) ticks.minor.push_back(sub);
      }
    }
  }
  return ticks;
}

// 1, 2 and 5 times each power of ten; minor ticks at the other whole multiples.
LogTicks OneTwoFive(const Range& shown, const QLocale& locale) {
  const Range r = shown.WithEnds();
  LogTicks ticks;
  for (double decade = std::floor(r.lower); decade <= r.upper; ++decade) {
    for (int factor = 1; factor <= 9; ++factor) {
      const double v = decade + std::log10(static_cast<double>(factor));
      if (!r.Inside(v)) continue;
      if (factor == 1 || factor == 2 || factor == 5) {
        ticks.major.push_back(v);
        ticks.labels.push_back(ScaledLabel(factor, 1, decade, locale));
      } else {
        ticks.minor.push_back(v);
      }
    }
  }
  return ticks;
}

// The multiples of a round step of the values, reckoned as mantissas of the lowest decade in
// view so that they stay within the doubles however far beyond them the exponents lie.
LogTicks LinearValues(const Range& shown, double pixels, double apart, const QLocale& locale) {
  const Range r = shown.WithEnds();
  const double decade = std::floor(r.lower);
  const double low = std::pow(10.0, r.lower - decade);
  const double high = std::pow(10.0, r.upper - decade);
  const auto at = [&](double mantissa) { return decade + std::log10(mantissa); };
  double step = RoundStep(low, high, pixels, metrics::kLeftLabelSpacing);
  for (int attempt = 0; attempt < kSteps; ++attempt, step = NextRoundStep(step)) {
    LogTicks ticks;
    QVector<double> mantissas;
    for (const double m : MultiplesOf(step, low, high, false)) {
      if (!r.Inside(at(m))) continue;
      mantissas.push_back(m);
      ticks.major.push_back(at(m));
    }
    if (ticks.major.size() < 2) return {};
    if (!KeepApart(ticks.major, r, pixels, apart)) continue;
    // Digits to the step's last one, more where binary noise makes neighbours read alike.
    const int stepExponent = static_cast<int>(std::floor(std::log10(step) + 1e-9));
    const int top = static_cast<int>(std::floor(std::log10(mantissas.back()) + 1e-9));
    for (int digits = std::clamp(top - stepExponent + 1, 1, kMaxDigits); digits <= kMaxDigits;
         ++digits) {
      ticks.labels.clear();
      for (const double m : mantissas)
        ticks.labels.push_back(ScaledLabel(m, digits, decade, locale));
      if (std::adjacent_find(ticks.labels.begin(), ticks.labels.end()) == ticks.labels.end()) break;
    }
    const QVector<double> all = MultiplesOf(step, low, high, true);
    const int parts = metrics::kLeftMinorTicks + 1;
    for (qsizetype i = 1; i < all.size(); ++i) {
      for (int s = 1; s < parts; ++s) {
        const double sub = all[i - 1] + s * ((all[i] - all[i - 1]) / parts);
        if (sub > 0.0 && r.Inside(at(sub))) ticks.minor.push_back(at(sub));
      }
    }
    return ticks;
  }
  return {};
}

}  // namespace

LogTicks LogarithmicTicks(double lower, double upper, double pixels, int labelHeight,
                          const QLocale& locale) {
  const Range r{lower, upper};
  LogTicks decades = WholeDecades(r, pixels, locale);
  if (decades.major.size() >= 3 || !(upper - lower <= kWidestZoom)) return decades;
  const double apart = std::max(2.0 * labelHeight, metrics::kLeftLabelSpacing / 3);
  LogTicks oneTwoFive = OneTwoFive(r, locale);
  const bool oneTwoFiveFits = KeepApart(oneTwoFive.major, r, pixels, apart);
  if (oneTwoFive.major.size() >= 3 && oneTwoFiveFits) return oneTwoFive;
  if (decades.major.size() == 2) return decades;
  LogTicks linear = LinearValues(r, pixels, apart, locale);
  if (linear.major.size() >= 2) return linear;
  if (oneTwoFive.major.size() >= 2 && oneTwoFiveFits) return oneTwoFive;
  return decades;
}

}  // namespace chart
