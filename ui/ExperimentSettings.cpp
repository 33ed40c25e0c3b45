#include "ui/ExperimentSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStringList>

#include "core/Arithmetics.h"
#include "core/Formula.h"
#include "core/Interval.h"
#include "core/NodeFamilies.h"
#include "ui/ExperimentText.h"
#include "ui/FunctionSettings.h"

namespace ui {

namespace {

// Rows of the group, in client pixels, as the other controls of the window are placed.
constexpr int kWidth = 129;
constexpr int kHeight = 137;  // down to the client area's bottom
constexpr int kLabelHeight = 13;
constexpr int kBoxHeight = 20;
constexpr int kCheckHeight = 16;
// Forms 1 and 2 share a row under the barycentric form's box, in the small font, so that the line
// under them keeps room for the longest experiment and a notice.
constexpr int kFormRowTop = 85;
constexpr int kFormRowHeight = 13;
constexpr int kShownTop = kFormRowTop + kFormRowHeight;
// The line under the controls is smaller than the window's 8 points, so that the longest
// experiment and a notice under it fit the rows left to it.
constexpr int kShownLinePointSize = 6;
constexpr int kFormRowPointSize = 7;

inline constexpr char kShownPrefix[] = QT_TRANSLATE_NOOP("Settings", "показано: ");
inline constexpr char kBuildingNotice[] = QT_TRANSLATE_NOOP("Settings", "идёт построение");
inline constexpr char kChangedNotice[] =
    QT_TRANSLATE_NOOP("Settings", "изменено — постройте заново");
inline constexpr char kIncompleteNotice[] = QT_TRANSLATE_NOOP("Settings", "построено не до конца");

QLabel* AddLabel(QWidget* parent, const char* text, int top) {
  auto* label = new QLabel(QCoreApplication::translate("Settings", text), parent);
  label->setGeometry(0, top, kWidth, kLabelHeight);
  return label;
}

QComboBox* AddBox(QWidget* parent, int top) {
  auto* box = new QComboBox(parent);
  box->setGeometry(0, top, kWidth, kBoxHeight);
  // The controls take no keyboard focus, by Tab or by click; AddShortcuts provides the keyboard's
  // way to them.
  box->setFocusPolicy(Qt::NoFocus);
  return box;
}

// Moves the box to its next entry, round from the last to the first.
void SelectNext(QComboBox& box) { box.setCurrentIndex((box.currentIndex() + 1) % box.count()); }

}  // namespace

ExperimentSettings::ExperimentSettings(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  AddLabel(this, QT_TRANSLATE_NOOP("Settings", "Узлы:"), 0);
  nodes_ = AddBox(this, 13);
  for (const core::NodeFamilyDescriptor& family : core::kNodeFamilies)
    nodes_->addItem(QCoreApplication::translate("Experiment", family.label), int(family.id));
  AddLabel(this, QT_TRANSLATE_NOOP("Settings", "Арифметика:"), 35);
  arithmetic_ = AddBox(this, 48);
  for (const core::ArithmeticDescriptor& arithmetic : core::kArithmetics) {
    arithmetic_->addItem(QCoreApplication::translate("Experiment", arithmetic.label),
                         int(arithmetic.id));
    // The box is too narrow for the full name.
    arithmetic_->setItemData(arithmetic_->count() - 1,
                             QCoreApplication::translate("Experiment", arithmetic.toolTip),
                             Qt::ToolTipRole);
  }
  // The barycentric form's box keeps its row; forms 1 and 2 share the one under it.
  AddFormBox(core::FormId::Barycentric, QRect(0, 69, kWidth, kCheckHeight), false);
  QFont rowFont;  // the window's font otherwise
  rowFont.setPointSize(kFormRowPointSize);
  const int half = kWidth / 2;
  AddFormBox(core::FormId::Form1, QRect(0, kFormRowTop, half, kFormRowHeight), true)
      ->setFont(rowFont);
  AddFormBox(core::FormId::Form2, QRect(half, kFormRowTop, kWidth - half, kFormRowHeight), true)
      ->setFont(rowFont);
  shown_ = new QLabel(this);
  shown_->setGeometry(0, kShownTop, kWidth, kHeight - kShownTop);
  shown_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  shown_->setWordWrap(true);
  QFont small;  // the window's font otherwise
  small.setPointSize(kShownLinePointSize);
  shown_->setFont(small);
  setFixedSize(kWidth, kHeight);

  connect(nodes_, &QComboBox::currentIndexChanged, this, &ExperimentSettings::Changed);
  connect(arithmetic_, &QComboBox::currentIndexChanged, this, &ExperimentSettings::Changed);
  connect(this, &ExperimentSettings::Changed, this, &ExperimentSettings::UpdateShownLine);
}

core::Experiment ExperimentSettings::Current() const {
  core::Experiment experiment;
  experiment.nodes = static_cast<core::NodeFamily>(nodes_->currentData().toInt());
  experiment.arithmetic = static_cast<core::Arithmetic>(arithmetic_->currentData().toInt());
  experiment.forms = CheckedForms();
  if (function_ != nullptr) function_->ReadInto(experiment);
  return experiment;
}

core::FormSet ExperimentSettings::CheckedForms() const {
  core::FormSet forms;
  for (const core::FormDescriptor& form : core::kForms) {
    if (FormBox(form.id)->isChecked()) forms = forms.With(form.id);
  }
  return forms;
}

void ExperimentSettings::UseFunctionSettings(FunctionSettings& function) {
  function_ = &function;
  connect(function_, &FunctionSettings::Changed, this, &ExperimentSettings::Changed);
  UpdateShownLine();
}

bool ExperimentSettings::SayShownExperiment() const {
  try {
    return shownExperiment_ && *shownExperiment_ == Current();
  } catch (const core::EFormulaError&) {
    return false;
  } catch (const core::EIntervalError&) {
    return false;
  }
}

QCheckBox* ExperimentSettings::AddFormBox(core::FormId id, const QRect& place, bool checked) {
  QCheckBox* box =
      new QCheckBox(QCoreApplication::translate("Experiment", core::DescriptorOf(id).title), this);
  box->setGeometry(place);
  box->setFocusPolicy(Qt::NoFocus);
  box->setChecked(checked);
  formBoxes_[core::IndexOf(id)] = box;
  connect(box, &QCheckBox::toggled, this, [this, box](bool on) { FormToggled(box, on); });
  return box;
}

void ExperimentSettings::FormToggled(QCheckBox* box, bool checked) {
  if (!checked && CheckedForms().Empty()) {
    // Toggled back from within its own signal: the box ends checked and nothing has changed.
    const QSignalBlocker blocker(box);
    box->setChecked(true);
    return;
  }
  emit Changed();
}

void ExperimentSettings::BuildStarted() {
  building_ = true;
  UpdateShownLine();
}

void ExperimentSettings::BuildEnded(const core::Experiment& shown, bool complete) {
  building_ = false;
  shownExperiment_ = shown;
  shownComplete_ = complete;
  UpdateShownLine();
}

void ExperimentSettings::UpdateShownLine() {
  QStringList lines;
  if (shownExperiment_)
    lines << QCoreApplication::translate("Settings", kShownPrefix) +
                 ExperimentText(*shownExperiment_);
  if (building_) {
    lines << QCoreApplication::translate("Settings", kBuildingNotice);
  } else if (shownExperiment_ && !SayShownExperiment()) {
    lines << QCoreApplication::translate("Settings", kChangedNotice);
  } else if (shownExperiment_ && !shownComplete_) {
    lines << QCoreApplication::translate("Settings", kIncompleteNotice);
  }
  shown_->setText(lines.join(QLatin1Char('\n')));
}

void ExperimentSettings::AddShortcuts(QWidget& window) {
  // The window owns the shortcuts, so they work while it is active, wherever its focus is.
  new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_1), &window, this, &ExperimentSettings::NextNodes);
  new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_2), &window, this,
                &ExperimentSettings::NextArithmetic);
  new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_3), &window, this,
                &ExperimentSettings::ToggleBarycentric);
}

// Wraps round by the remainder: with two entries, index 1 leads to (1 + 1) % 2 = 0.
void ExperimentSettings::NextNodes() { SelectNext(*nodes_); }

void ExperimentSettings::NextArithmetic() { SelectNext(*arithmetic_); }

void ExperimentSettings::ToggleBarycentric() { BarycentricBox()->toggle(); }

}  // namespace ui
