// Where the labels of a value axis stand: at the multiples of a round step.
#pragma once

#include <QVector>

namespace chart {

// The label increment for an axis that shows [lower, upper] on `pixels` pixels with about
// `spacing` pixels between labels: 1, 2 or 5 times a power of ten, the one nearest to that
// spacing, and at least two units in the last place of the larger bound so that neighbouring
// ticks are distinct doubles. Finite for any finite range with lower < upper.
double RoundStep(double lower, double upper, double pixels, double spacing);

// The round step after `step` (itself 1, 2 or 5 times a power of ten): 2, 5 or 10 times that
// power.
double NextRoundStep(double step);

// The multiples of `step` in [lower, upper], ascending and distinct; with `outliers`, one more
// on each side. Multiples come out as k·step with an integral k, so they read as round numbers.
QVector<double> MultiplesOf(double step, double lower, double upper, bool outliers);

}  // namespace chart
