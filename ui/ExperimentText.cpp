/*
 * Turns an experiment's choices into the Russian phrases that the window shows. Two helpers each
 * pick one of two UTF-8 literals, and the public functions join them: the full text, only what
 * differs from the defaults, or a caption that appends the full text when the experiment is not
 * the default.
 */
#include "ui/ExperimentText.h"

#include <QStringList>

namespace ui {
namespace {

const char* NodesName(const core::Experiment& experiment) {
  // Anything but Chebyshev is named equidistant, so a further node family would need its own
  // branch.
  return experiment.nodes == core::NodeFamily::Chebyshev ? "узлы Чебышёва" : "равноотстоящие узлы";
}

const char* ArithmeticName(const core::Experiment& experiment) {
  return experiment.arithmetic == core::Arithmetic::Double ? "двойная" : "расширенная";
}

}  // namespace

QString ExperimentText(const core::Experiment& experiment) {
  const char* const nodes = NodesName(experiment);
  const char* const arithmetic = ArithmeticName(experiment);
  const char* const forms = experiment.barycentric ? "формы 1, 2 и барицентрич." : "формы 1 и 2";
  return QString::fromUtf8(nodes) + QStringLiteral(", ") + QString::fromUtf8(arithmetic) +
         QStringLiteral(", ") + QString::fromUtf8(forms);
}

QString NodesAndArithmeticText(const core::Experiment& experiment) {
  // Compared with a default-constructed experiment, so a changed default needs no edit here.
  const core::Experiment defaults;
  QStringList parts;
  if (experiment.nodes != defaults.nodes) parts << QString::fromUtf8(NodesName(experiment));
  if (experiment.arithmetic != defaults.arithmetic) {
    parts << QString::fromUtf8(ArithmeticName(experiment));
  }
  return parts.join(QStringLiteral(", "));
}

QString BuildCaption(int degree, int pointsPerInterval, const core::Experiment& experiment) {
  QString caption = QStringLiteral("N = %1, m = %2").arg(degree).arg(pointsPerInterval);
  if (!experiment.IsDefault()) caption += QStringLiteral("; ") + ExperimentText(experiment);
  return caption;
}

}  // namespace ui
