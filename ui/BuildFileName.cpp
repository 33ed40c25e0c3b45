#include "ui/BuildFileName.h"

#include "core/Arithmetics.h"
#include "core/NodeFamilies.h"

namespace ui {

QString BuildFileName(const QString& stem, const std::optional<core::Build>& build,
                      const QString& suffix) {
  const QString ending = QLatin1Char('.') + suffix;
  if (!build) return stem + ending;
  QString name =
      QStringLiteral("%1-%2-%3").arg(stem).arg(build->degree).arg(build->pointsPerInterval);
  const core::Experiment& experiment = build->experiment;
  name += QLatin1String(core::DescriptorOf(experiment.nodes).fileSuffix);
  name += QLatin1String(core::DescriptorOf(experiment.arithmetic).fileSuffix);
  if (experiment.forms == core::FormSet::All()) {
    name += QStringLiteral("-b");
  } else if (experiment.forms != core::kDefaultForms) {
    name += QStringLiteral("-forms-");
    for (const core::FormDescriptor& form : experiment.forms) name += QLatin1Char(form.key);
  }
  return name + ending;
}

}  // namespace ui
