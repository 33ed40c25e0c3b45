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

// The function and the interval when they are not the exercise's F on [0, 2], empty otherwise:
// "F:=1/(1+25*x^2), x ∈ [-1, 1]", "F:=exp(x)", "x ∈ [0, 1]"; the formula and the ends as typed
// (a formula too long for a line cut with "…").
QString FunctionText(const core::Experiment& experiment);

// F's title in the main chart's legend: the exercise's for its F, " F:=<formula>;" for a typed one.
QString FunctionLegendTitle(const core::Experiment& experiment);

// The whole experiment of a build, its inputs first:
// "N = 70, m = 10; равноотстоящие узлы, расширенная, формы 1 и 2", with the function and the
// interval after the inputs when they are not the defaults:
// "N = 20, m = 10; F:=1/(1+25*x^2), x ∈ [-1, 1]; равноотстоящие узлы, расширенная, формы 1 и 2".
QString BuildDescription(int degree, int pointsPerInterval, const core::Experiment& experiment);
QString BuildDescription(const core::Build& build);

}  // namespace ui
