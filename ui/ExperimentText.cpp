#include "ui/ExperimentText.h"

#include <QCoreApplication>
#include <QStringList>

#include "core/Arithmetics.h"
#include "core/NodeFamilies.h"
#include "ui/FunctionTexts.h"
#include "ui/SeriesStyle.h"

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

// The longest formula a caption or a title names in full, and the legend, whose width the plot
// gives up, in characters: as long as the exercise's own formula in its entry.
constexpr qsizetype kCaptionFormulaLength = 120;
constexpr qsizetype kLegendFormulaLength = 34;

QString ShownFormula(const core::Formula& formula, qsizetype longest) {
  const QString text = QString::fromStdString(formula.Text());
  if (text.size() <= longest) return text;
  return text.left(longest - 1) + QString::fromUtf8("…");
}

}  // namespace

QString FunctionText(const core::Experiment& experiment) {
  QStringList parts;
  if (experiment.function != nullptr)
    parts << QString::fromUtf8(kFormulaCaptionPrefix) +
                 ShownFormula(*experiment.function, kCaptionFormulaLength);
  if (!experiment.interval.IsDefault()) {
    parts << QString::fromUtf8(kIntervalCaption)
                 .arg(QString::fromStdString(experiment.interval.Left()),
                      QString::fromStdString(experiment.interval.Right()));
  }
  return parts.join(QStringLiteral(", "));
}

QString FunctionLegendTitle(const core::Experiment& experiment) {
  if (experiment.function == nullptr) return TitleOf(Curve::Function);
  return QString::fromUtf8(kFormulaLegendPrefix) +
         ShownFormula(*experiment.function, kLegendFormulaLength) +
         QString::fromUtf8(kFormulaLegendSuffix);
}

QString ExperimentText(const core::Experiment& experiment) {
  return QCoreApplication::translate("Experiment", NodesName(experiment)) + QStringLiteral(", ") +
         QCoreApplication::translate("Experiment", ArithmeticName(experiment)) +
         QStringLiteral(", ") + FormsName(experiment.forms);
}

QString BuildDescription(int degree, int pointsPerInterval, const core::Experiment& experiment) {
  const QString function = FunctionText(experiment);
  return QStringLiteral("N = %1, m = %2; ").arg(degree).arg(pointsPerInterval) +
         (function.isEmpty() ? QString() : function + QStringLiteral("; ")) +
         ExperimentText(experiment);
}

QString BuildDescription(const core::Build& build) {
  return BuildDescription(build.degree, build.pointsPerInterval, build.experiment);
}

}  // namespace ui
