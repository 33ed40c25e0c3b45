#include "ui/ExperimentText.h"

namespace ui {

QString ExperimentText(const core::Experiment& experiment) {
  const char* const nodes =
      experiment.nodes == core::NodeFamily::Chebyshev ? "узлы Чебышёва" : "равноотстоящие узлы";
  const char* const arithmetic =
      experiment.arithmetic == core::Arithmetic::Double ? "двойная" : "расширенная";
  const char* const forms = experiment.barycentric ? "формы 1, 2 и барицентрич." : "формы 1 и 2";
  return QString::fromUtf8(nodes) + QStringLiteral(", ") + QString::fromUtf8(arithmetic) +
         QStringLiteral(", ") + QString::fromUtf8(forms);
}

QString BuildCaption(int degree, int pointsPerInterval, const core::Experiment& experiment) {
  QString caption = QStringLiteral("N = %1, m = %2").arg(degree).arg(pointsPerInterval);
  if (!experiment.IsDefault()) caption += QStringLiteral("; ") + ExperimentText(experiment);
  return caption;
}

}  // namespace ui
