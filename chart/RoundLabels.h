// Bottom-axis labels at round values, for a view zoomed in between the points that label the
// axis otherwise.
#pragma once

#include <QFontMetrics>
#include <QLocale>
#include <QString>
#include <QVector>

namespace chart {

struct RoundLabels {
  QVector<double> values;  // ascending true values
  QVector<QString> texts;  // broken into lines at blanks
  // Empty, or the part the labels share, shown once under them: the labels then read integers
  // k, and the caption says what they stand for ("0.9999999997433 + k·1E-14").
  QString caption;
};

// Labels at the multiples of a round step across [lower, upper] on `pixels` pixels: the step the
// left axis would take (with at least three intervals), or the next larger ones until the labels
// keep clear of each other (LabelGap) with two of them in view. Deep in a zoom the digits all
// labels share can leave no such step; the labels then show only what tells them apart, with
// the shared part in the caption. Where not even those fit, one label stands near the middle;
// none for an empty range.
RoundLabels RoundLabelsAcross(double lower, double upper, double pixels, const QFontMetrics& fm,
                              const QLocale& locale);

}  // namespace chart
