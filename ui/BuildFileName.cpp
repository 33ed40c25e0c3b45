#include "ui/BuildFileName.h"

#include "core/Arithmetics.h"
#include "core/FunctionPresets.h"
#include "core/NodeFamilies.h"

namespace ui {

namespace {

// The longest end of the interval a name carries, in characters.
constexpr qsizetype kLongestEnd = 24;

// An end of the interval as a part of a file name: the decimal's own characters, any other
// replaced by '_'.
QString EndInName(const std::string& end) {
  QString text = QString::fromStdString(end).left(kLongestEnd);
  for (QChar& c : text) {
    const bool kept = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                      (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                      (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char('.') ||
                      c == QLatin1Char('-') || c == QLatin1Char('+');
    if (!kept) c = QLatin1Char('_');
  }
  return text;
}

// "-runge" and the like for a preset's formula, "-formula" for any other one.
QString FunctionInName(const core::Formula& function) {
  for (const core::FunctionPreset& preset : core::kFunctionPresets) {
    if (!preset.formula.empty() && preset.formula == function.Text())
      return QLatin1Char('-') + QString::fromUtf8(preset.name.data(), preset.name.size());
  }
  return QStringLiteral("-formula");
}

}  // namespace

QString BuildFileName(const QString& stem, const std::optional<core::Build>& build,
                      const QString& suffix) {
  const QString ending = QLatin1Char('.') + suffix;
  if (!build) return stem + ending;
  QString name =
      QStringLiteral("%1-%2-%3").arg(stem).arg(build->degree).arg(build->pointsPerInterval);
  const core::Experiment& experiment = build->experiment;
  if (experiment.function != nullptr) name += FunctionInName(*experiment.function);
  if (!experiment.interval.IsDefault()) {
    name += QStringLiteral("-a") + EndInName(experiment.interval.Left()) + QStringLiteral("-b") +
            EndInName(experiment.interval.Right());
  }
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
