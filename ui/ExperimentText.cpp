#include "ui/ExperimentText.h"

#include <QCoreApplication>
#include <QStringList>

#include "core/Arithmetics.h"
#include "core/NodeFamilies.h"

namespace ui {
namespace {

// The settings' own words (ExperimentSettings.cpp), written out in full.
const char* NodesName(const core::Experiment& experiment) {
  return core::DescriptorOf(experiment.nodes).caption;
}

const char* ArithmeticName(const core::Experiment& experiment) {
  return core::DescriptorOf(experiment.arithmetic).caption;
}

// The two sets offered before the others keep their names; any other set names its forms by
// their keys: "форма b", "формы 2 и b".
QString FormsName(core::FormSet forms) {
  if (forms == core::FormSet::All())
    return QCoreApplication::translate("Settings", "формы 1, 2 и барицентрическая");
  QStringList keys;
  for (const core::FormDescriptor& form : forms) keys << QString(QLatin1Char(form.key));
  if (keys.size() == 1) return QCoreApplication::translate("Settings", "форма ") + keys.front();
  const QString last = keys.takeLast();
  return QCoreApplication::translate("Settings", "формы ") + keys.join(QStringLiteral(", ")) +
         QCoreApplication::translate("Settings", " и ") + last;
}

}  // namespace

QString ExperimentText(const core::Experiment& experiment) {
  return QCoreApplication::translate("Experiment", NodesName(experiment)) + QStringLiteral(", ") +
         QCoreApplication::translate("Experiment", ArithmeticName(experiment)) +
         QStringLiteral(", ") + FormsName(experiment.forms);
}

QString BuildDescription(int degree, int pointsPerInterval, const core::Experiment& experiment) {
  return QStringLiteral("N = %1, m = %2; ").arg(degree).arg(pointsPerInterval) +
         ExperimentText(experiment);
}

QString BuildDescription(const core::Build& build) {
  return BuildDescription(build.degree, build.pointsPerInterval, build.experiment);
}

}  // namespace ui
