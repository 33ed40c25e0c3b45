// The experiment's settings in the main window, for the next build: the nodes, the arithmetic
// and the forms computed, a check box each, of which at least one stays checked; and a line under
// them that names the experiment the chart shows and says when the chart is not what the controls
// would build. The controls take no focus, so that Tab passes them by; window shortcuts reach them
// from the keyboard: Ctrl+1 the next nodes, Ctrl+2 the next arithmetic, Ctrl+3 the barycentric form
// on or off.
#pragma once

#include <QWidget>
#include <array>
#include <optional>

#include "core/Experiment.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QRect;

namespace ui {

class FunctionSettings;

class ExperimentSettings : public QWidget {
  Q_OBJECT

public:
  explicit ExperimentSettings(QWidget* parent = nullptr);

  // The function's and the interval's fields, which stand apart from the group; without them the
  // experiment has the exercise's F on [0, 2].
  void UseFunctionSettings(FunctionSettings& function);

  // What the controls say now. Throws core::EFormulaError or core::EIntervalError when the
  // function's fields do not parse.
  core::Experiment Current() const;
  // A build has started: until it ends the chart keeps showing what it showed, and the line says
  // "идёт построение" under it.
  void BuildStarted();
  // The chart shows the points of a build of `shown`: all of them, or with `complete` false those
  // before the build was cancelled or failed. The line names it, "показано: " and the experiment
  // (ExperimentText.h), and under it says "изменено — постройте заново" while the controls say
  // another experiment, else "построено не до конца" for a build that stopped early.
  void BuildEnded(const core::Experiment& shown, bool complete);
  // Ctrl+1, Ctrl+2 and Ctrl+3 wherever the focus is in the window.
  void AddShortcuts(QWidget& window);

  // The next entry of the nodes' or the arithmetic's list, after the last the first.
  void NextNodes();
  void NextArithmetic();
  void ToggleBarycentric();

  QComboBox* NodesBox() const { return nodes_; }
  QComboBox* ArithmeticBox() const { return arithmetic_; }
  QCheckBox* BarycentricBox() const { return formBoxes_[core::IndexOf(core::FormId::Barycentric)]; }
  QCheckBox* FormBox(core::FormId id) const { return formBoxes_[core::IndexOf(id)]; }
  QLabel* ShownLine() const { return shown_; }

signals:
  // The controls have been changed, by the mouse or a shortcut.
  void Changed();

private:
  void UpdateShownLine();
  core::FormSet CheckedForms() const;
  // Whether the controls say the experiment the chart shows; not while a field does not parse.
  bool SayShownExperiment() const;
  // Unchecking the last checked form is refused: it stays checked.
  void FormToggled(QCheckBox* box, bool checked);
  QCheckBox* AddFormBox(core::FormId id, const QRect& place, bool checked);

  QComboBox* nodes_;
  QComboBox* arithmetic_;
  std::array<QCheckBox*, core::kForms.size()> formBoxes_{};
  QLabel* shown_;
  FunctionSettings* function_ = nullptr;
  std::optional<core::Experiment> shownExperiment_;  // none before the first build
  bool shownComplete_ = true;
  bool building_ = false;
};

}  // namespace ui
