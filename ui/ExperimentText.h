// How the window names an experiment: in the line under its settings and in the caption of a
// saved picture.
#pragma once

#include <QString>

#include "core/Experiment.h"

namespace ui {

// "равноотстоящие узлы, расширенная, формы 1 и 2", and likewise for the others.
QString ExperimentText(const core::Experiment& experiment);

// What sets the experiment apart from the default in its nodes and arithmetic, as the errors
// window names it: "узлы Чебышёва", "двойная" or both, separated by ", "; empty for the defaults.
QString NodesAndArithmeticText(const core::Experiment& experiment);

// "N = 7, m = 13" for the default experiment; for another one the experiment follows,
// "N = 7, m = 13; узлы Чебышёва, расширенная, формы 1 и 2".
QString BuildCaption(int degree, int pointsPerInterval, const core::Experiment& experiment);

}  // namespace ui
