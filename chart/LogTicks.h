// The ticks of a logarithmic axis, which shows log10 of its values.
#pragma once

#include <QLocale>
#include <QString>
#include <QVector>

namespace chart {

struct LogTicks {
  QVector<double> major;    // exponents (log10 of the values), ascending
  QVector<QString> labels;  // one per major tick, in the compact scientific form ("2E-16")
  QVector<double> minor;    // exponents
};

// Ticks for the exponents [lower, upper] on `pixels` pixels, with labels `labelHeight` pixels
// tall. Whole powers of ten a round number of decades apart (1, 2, 5, 10, 20, ... of them, the
// labels about kLeftLabelSpacing apart), with minor ticks at 2 to 9 times each power where the
// step is one decade: across more than three decades, as the many of the errors, and wherever
// that gives three labels or more. Zoomed in to a few decades, where fewer powers are in view:
// 1, 2 and 5 times each power where that gives three labels; else the two powers where there
// are two; else round values of the linear kind (2E-16, 4E-16, 6E-16, or 2.0001E-16,
// 2.0002E-16, ... deeper in) as far apart as the linear axis takes them, with four minor ticks
// between neighbours. Labels stand at least two label heights apart.
// Exponents may lie far beyond the doubles' range; the labels read them all the same.
LogTicks LogarithmicTicks(double lower, double upper, double pixels, int labelHeight,
                          const QLocale& locale);

}  // namespace chart
