#include "chart/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace chart {
namespace {

// Longest label the grouped pattern may give before the scientific form reads better.
constexpr int kLongestFixedLabel = 12;
constexpr int kMaxDigits = 17;

bool NeighboursDistinct(const QVector<QString>& labels) {
  for (qsizetype i = 1; i < labels.size(); ++i) {
    if (labels[i] == labels[i - 1]) return false;
  }
  return true;
}

}  // namespace

QString FormatAxisNumber(double value, const QLocale& locale) {
  return FormatGrouped(value, 3, locale);
}

QString FormatGrouped(double value, int decimals, const QLocale& locale) {
  QLocale grouped = locale;
  grouped.setNumberOptions(grouped.numberOptions() & ~QLocale::OmitGroupSeparator);
  QString text = grouped.toString(value, 'f', decimals);
  const QString point = grouped.decimalPoint();
  const qsizetype pointAt = text.lastIndexOf(point);
  if (pointAt >= 0) {
    qsizetype end = text.size();
    while (end > pointAt + point.size() && text[end - 1] == grouped.zeroDigit()[0]) --end;
    if (end == pointAt + point.size()) end = pointAt;
    text.truncate(end);
  }
  // -0.0001 rounds to "-0": the pattern shows it as 0.
  if (text == grouped.negativeSign() + grouped.zeroDigit()) text = grouped.zeroDigit();
  return text;
}

QString FormatScientific(double value, int digits, const QLocale& locale) {
  if (value == 0.0) return QStringLiteral("0");
  char buffer[40];
  // Correctly rounded to the digits asked for, whatever the C locale: "-1.50000e+277".
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value,
                                 std::chars_format::scientific, digits - 1)
                       .ptr;
  const QString raw = QString::fromLatin1(buffer, end - buffer);
  const qsizetype e = raw.indexOf(QLatin1Char('e'));
  QString mantissa = raw.left(e);
  if (mantissa.contains(QLatin1Char('.'))) {
    while (mantissa.endsWith(QLatin1Char('0'))) mantissa.chop(1);
    if (mantissa.endsWith(QLatin1Char('.'))) mantissa.chop(1);
  }
  const int exponent = raw.mid(e + 1).toInt();
  mantissa.replace(QLatin1Char('.'), locale.decimalPoint());
  if (mantissa.startsWith(QLatin1Char('-'))) mantissa.replace(0, 1, locale.negativeSign());
  return mantissa + QLatin1Char('E') + QString::number(exponent);
}

namespace {

qsizetype Longest(const QVector<QString>& labels) {
  qsizetype longest = 0;
  for (const QString& label : labels) longest = std::max(longest, label.size());
  return longest;
}

// The fewest digits from `from` to `to` for which `format` tells neighbouring ticks apart, or
// an empty vector.
template <typename Format>
QVector<QString> FewestDigits(const QVector<double>& ticks, int from, int to, Format format) {
  QVector<QString> labels;
  for (int digits = from; digits <= to; ++digits) {
    labels.clear();
    for (const double tick : ticks) labels.push_back(format(tick, digits));
    if (NeighboursDistinct(labels)) return labels;
  }
  return {};
}

}  // namespace

QVector<QString> FormatAxisLabels(const QVector<double>& ticks, double step,
                                  const QLocale& locale) {
  if (ticks.isEmpty() || !(step > 0.0)) return {};
  // Every label shows its tick to the step's last digit, so that it is right and not merely
  // different from its neighbours; more digits only where binary noise makes two read alike.
  const double magnitude = std::max(std::abs(ticks.front()), std::abs(ticks.back()));
  const int stepExponent = static_cast<int>(std::floor(std::log10(step) + 1e-9));
  const int decimals = std::max(0, -stepExponent);
  const int digits = std::clamp(
      static_cast<int>(std::floor(std::log10(std::max(magnitude, step)) + 1e-9)) - stepExponent + 1,
      1, kMaxDigits);

  // Beyond 12 characters the grouped digits are harder to read than a power of ten.
  if (decimals <= 3) {
    QVector<QString> labels;
    for (const double tick : ticks) labels.push_back(FormatAxisNumber(tick, locale));
    if (Longest(labels) <= kLongestFixedLabel && NeighboursDistinct(labels)) return labels;
  }
  const QVector<QString> scientific = FewestDigits(
      ticks, digits, kMaxDigits, [&](double v, int d) { return FormatScientific(v, d, locale); });
  // Deep in a zoom of ordinary values the pattern with more decimals reads better, and is no
  // longer: 0.151104634789712 rather than 1.51104634789712E-1.
  if (decimals > 3 && stepExponent < 0 && magnitude < 1e6) {
    const QVector<QString> grouped =
        FewestDigits(ticks, decimals, decimals + 2,
                     [&](double v, int d) { return FormatGrouped(v, d, locale); });
    if (!grouped.isEmpty() && (scientific.isEmpty() || Longest(grouped) <= Longest(scientific)))
      return grouped;
  }
  if (!scientific.isEmpty()) return scientific;
  // Only ticks that are the same double read alike at 17 digits.
  QVector<QString> labels;
  for (const double tick : ticks) labels.push_back(FormatScientific(tick, kMaxDigits, locale));
  return labels;
}

}  // namespace chart
