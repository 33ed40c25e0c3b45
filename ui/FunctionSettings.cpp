/*
 * Lays out an editable formula list above two interval ends, fills all three from a preset and
 * turns their texts back into an experiment. The constructor shows the first preset before it
 * connects the signals, so setting up reports no change. The widgets hold the only state: ReadInto
 * parses their texts afresh on each call.
 */
#include "ui/FunctionSettings.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <memory>

#include "core/FunctionPresets.h"
#include "ui/FunctionTexts.h"

namespace ui {

namespace {

// Rows in client pixels, as the settings' group below places its controls.
constexpr int kWidth = 129;
constexpr int kLabelHeight = 13;
constexpr int kFieldHeight = 20;
// The formula field ends at 13 + 20 = 33, which leaves 5 pixels above this row.
constexpr int kEndsTop = 38;
constexpr int kEndLabelWidth = 12;
constexpr int kEndWidth = 50;
constexpr int kHeight = kEndsTop + kFieldHeight;
constexpr int kListMargin = 16;

// Six significant digits at most, QString's default: 2.0 shows as "2".
QString EndText(double end) { return QString::number(end); }

QString PresetFormula(const core::FunctionPreset& preset) {
  // An empty formula marks the exercise's F; the text shown for it is the one ReadInto recognises.
  const std::string_view text = preset.formula.empty() ? kExerciseFormula : preset.formula;
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Matched by name, so the titles need not follow the presets' order; a preset without a title gets
// an empty one.
const char* PresetTitleOf(std::string_view name) {
  for (const PresetTitle& title : kPresetTitles) {
    if (title.name == name) return title.title;
  }
  return "";
}

QLineEdit* AddEnd(QWidget* parent, const char* label, int left, const char* toolTip) {
  auto* caption = new QLabel(QString::fromUtf8(label), parent);
  caption->setGeometry(left, kEndsTop, kEndLabelWidth, kFieldHeight);
  auto* edit = new QLineEdit(parent);
  edit->setGeometry(left + kEndLabelWidth, kEndsTop, kEndWidth, kFieldHeight);
  edit->setToolTip(QCoreApplication::translate("Function", toolTip));
  return edit;
}

}  // namespace

FunctionSettings::FunctionSettings(QWidget* parent) : QWidget(parent) {
  auto* label = new QLabel(QCoreApplication::translate("Function", kFunctionLabel), this);
  label->setGeometry(0, 0, kWidth, kLabelHeight);
  formula_ = new QComboBox(this);
  formula_->setEditable(true);
  // Typed text never becomes an entry, so row numbers keep matching kFunctionPresets, which
  // SelectPreset indexes by row.
  formula_->setInsertPolicy(QComboBox::NoInsert);
  formula_->setCompleter(nullptr);  // the entries are names, the field holds a formula
  formula_->setGeometry(0, kLabelHeight, kWidth, kFieldHeight);
  formula_->setToolTip(QCoreApplication::translate("Function", kFunctionToolTip));
  for (const core::FunctionPreset& preset : core::kFunctionPresets) {
    formula_->addItem(QCoreApplication::translate("Function", PresetTitleOf(preset.name)));
    formula_->setItemData(formula_->count() - 1, PresetFormula(preset), Qt::ToolTipRole);
  }
  // The list's entries are wider than the field.
  formula_->view()->setMinimumWidth(
      std::max(kWidth, formula_->view()->sizeHintForColumn(0) + kListMargin));
  // 129 / 2 gives 64: a takes 0 to 62, b starts at 66 and ends at 66 + 12 + 50 = 128, just inside
  // the width.
  const int half = kWidth / 2;
  left_ = AddEnd(this, kLeftEndLabel, 0, kLeftEndToolTip);
  right_ = AddEnd(this, kRightEndLabel, half + 2, kRightEndToolTip);
  setFixedSize(kWidth, kHeight);
  SelectPreset(0);

  // Choosing an entry shows its title in the field first; the formula replaces it.
  connect(formula_, &QComboBox::activated, this, &FunctionSettings::SelectPreset);
  // One choice from the list can raise Changed several times, so a listener may meet the entry's
  // title, or the new formula beside the old ends.
  connect(formula_, &QComboBox::editTextChanged, this, &FunctionSettings::Changed);
  connect(left_, &QLineEdit::textChanged, this, &FunctionSettings::Changed);
  connect(right_, &QLineEdit::textChanged, this, &FunctionSettings::Changed);
  for (QObject* field : {static_cast<QObject*>(formula_), static_cast<QObject*>(left_),
                         static_cast<QObject*>(right_)}) {
    field->installEventFilter(this);
  }
}

void FunctionSettings::SelectPreset(int index) {
  // An index outside the list, such as -1 for no entry, leaves the fields as they are.
  if (index < 0 || index >= static_cast<int>(core::kFunctionPresets.size())) return;
  const core::FunctionPreset& preset = core::kFunctionPresets[static_cast<std::size_t>(index)];
  formula_->setCurrentIndex(index);
  formula_->setEditText(PresetFormula(preset));
  formula_->lineEdit()->setCursorPosition(0);  // the formula's start in sight
  left_->setText(EndText(preset.left));
  right_->setText(EndText(preset.right));
}

void FunctionSettings::ReadInto(core::Experiment& experiment) const {
  // Blanks after the formula are dropped, those before it kept, so that an error's position
  // counts the characters as typed.
  QString typed = formula_->currentText();
  while (!typed.isEmpty() && typed.back().isSpace()) typed.chop(1);
  // Trimmed for the comparison only. The match is exact: the same formula with blanks inside it is
  // parsed as a typed one. A null function stands for the built-in F.
  if (typed.trimmed().toStdString() == kExerciseFormula) {
    experiment.function = nullptr;
  } else {
    experiment.function =
        std::make_shared<const core::Formula>(core::Formula::Parse(typed.toStdString()));
  }
  // The experiment's arithmetic must be set before the call. If an end fails to parse, the new
  // function is already in place beside the old interval.
  experiment.interval = core::Interval::Parse(left_->text().toStdString(),
                                              right_->text().toStdString(), experiment.arithmetic);
}

// Key_Enter is the keypad's key. Returning true consumes the press, so the field itself never
// handles it.
bool FunctionSettings::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      emit EnterPressed();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace ui
