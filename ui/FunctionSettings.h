// The function and the interval of the next build, in the main window above N and m: the formula
// in x, typed or taken from the list of presets (which also sets the preset's usual interval),
// and the interval's ends a and b. The fields take the focus between the exit button and N; Enter
// in any of them builds.
// The texts are read as the build reads them: the exercise's formula as the field starts is the
// built-in F, any other text is parsed, and the ends are checked against the build's arithmetic.
#pragma once

#include <QWidget>

#include "core/Experiment.h"

class QComboBox;
class QLineEdit;

namespace ui {

class FunctionSettings : public QWidget {
  Q_OBJECT

public:
  explicit FunctionSettings(QWidget* parent = nullptr);

  // Sets the experiment's function and interval from the fields, the ends rounded to its
  // arithmetic; throws core::EFormulaError or core::EIntervalError for a text that does not parse.
  void ReadInto(core::Experiment& experiment) const;

  // As choosing entry `index` of the list (core::kFunctionPresets' order): its formula, a and b.
  void SelectPreset(int index);

  QComboBox* FormulaBox() const { return formula_; }
  QLineEdit* LeftEdit() const { return left_; }
  QLineEdit* RightEdit() const { return right_; }

signals:
  // A field's text has changed.
  void Changed();
  // Enter or Return in one of the fields.
  void EnterPressed();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QComboBox* formula_;
  QLineEdit* left_;
  QLineEdit* right_;
};

}  // namespace ui
