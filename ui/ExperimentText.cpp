#include "ui/ExperimentText.h"

namespace ui {
namespace {

// The settings' own words (ExperimentSettings.cpp), written out in full.
const char* NodesName(const core::Experiment& experiment) {
  return experiment.nodes == core::NodeFamily::Chebyshev ? "узлы Чебышёва" : "равноотстоящие узлы";
}

const char* ArithmeticName(const core::Experiment& experiment) {
  return experiment.arithmetic == core::Arithmetic::Double ? "двойная" : "расширенная";
}

const char* FormsName(const core::Experiment& experiment) {
  return experiment.Computes(core::FormId::Barycentric) ? "формы 1, 2 и барицентрическая"
                                                        : "формы 1 и 2";
}

}  // namespace

QString ExperimentText(const core::Experiment& experiment) {
  return QString::fromUtf8(NodesName(experiment)) + QStringLiteral(", ") +
         QString::fromUtf8(ArithmeticName(experiment)) + QStringLiteral(", ") +
         QString::fromUtf8(FormsName(experiment));
}

QString BuildDescription(int degree, int pointsPerInterval, const core::Experiment& experiment) {
  return QStringLiteral("N = %1, m = %2; ").arg(degree).arg(pointsPerInterval) +
         ExperimentText(experiment);
}

QString BuildDescription(const core::Build& build) {
  return BuildDescription(build.degree, build.pointsPerInterval, build.experiment);
}

}  // namespace ui
