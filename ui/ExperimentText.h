// How the windows name an experiment: one description, in the line under the main window's
// settings, in the captions of saved pictures and in the errors window's title.
#pragma once

#include <QString>

#include "core/Build.h"
#include "core/Experiment.h"

namespace ui {

// The nodes, the arithmetic and the forms: "равноотстоящие узлы, расширенная, формы 1 и 2",
// "узлы Чебышёва, двойная, формы 1, 2 и барицентрическая" and likewise for the others; a set of
// forms other than those two by the forms' keys: "форма b", "формы 2 и b".
QString ExperimentText(const core::Experiment& experiment);

// The whole experiment of a build, its inputs first:
// "N = 70, m = 10; равноотстоящие узлы, расширенная, формы 1 и 2".
QString BuildDescription(int degree, int pointsPerInterval, const core::Experiment& experiment);
QString BuildDescription(const core::Build& build);

}  // namespace ui
