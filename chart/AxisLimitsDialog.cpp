/*
 * Shows the four axis limits in a modal dialog and gives back what the user typed once CheckLimits
 * accepts it. The constructor fills the fields from the shown limits; accept() reads them, and a
 * fault keeps the dialog open with a message. AskAxisLimits runs the dialog and returns no limits
 * when it is cancelled.
 */
#include "chart/AxisLimitsDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace chart {

AxisLimitsDialog::AxisLimitsDialog(const AxisLimits& shown, bool logarithmicY,
                                   const AxisLimitsTexts& texts, QWidget* parent)
    : QDialog(parent), logarithmicY_(logarithmicY), texts_(texts), limits_(shown) {
  setWindowTitle(texts_.title);
  auto* fields = new QGridLayout;
  for (int i = 0; i < AxisLimits::kFields; ++i) {
    const auto index = static_cast<std::size_t>(i);
    const double limit = shown.values[index];
    const bool exponent = logarithmicY && i >= AxisLimits::kYFrom;
    auto* edit = new QLineEdit(exponent ? ExponentLimitText(limit) : LimitText(limit), this);
    // Room for 17 digits, a sign, a point and a three-digit exponent.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("-0.")) +
                          edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 22);
    auto* label = new QLabel(texts_.labels[index], this);
    label->setBuddy(edit);
    // x in the first row, y in the second; "from" left of "to".
    fields->addWidget(label, i / 2, 2 * (i % 2));
    fields->addWidget(edit, i / 2, 2 * (i % 2) + 1);
    // Kept in the order of AxisLimits::Field, so the `field` that CheckLimits reports picks the
    // right edit in accept().
    edits_[index] = edit;
  }
  message_ = new QLabel(this);
  message_->setWordWrap(true);
  QPalette palette = message_->palette();
  palette.setColor(QPalette::WindowText, Qt::red);
  message_->setPalette(palette);
  message_->hide();

  auto* buttons = new QDialogButtonBox(this);
  ok_ = buttons->addButton(texts_.ok, QDialogButtonBox::AcceptRole);
  buttons->addButton(texts_.cancel, QDialogButtonBox::RejectRole);
  ok_->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &AxisLimitsDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &AxisLimitsDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(message_);
  layout->addWidget(buttons);
  // Ties the dialog to its size hint, so it grows when the message appears and shrinks when it is
  // hidden.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString AxisLimitsDialog::Message() const {
  // isHidden() tells only whether the label itself was hidden, so the message is also found while
  // the dialog isn't on screen; isVisible() would be false then.
  return message_->isHidden() ? QString() : message_->text();
}

void AxisLimitsDialog::accept() {
  std::array<QString, AxisLimits::kFields> texts;
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = edits_[i]->text();
  // Parsed into a local, since CheckLimits may fill part of it before it finds a fault; limits_
  // changes only when all four pass.
  AxisLimits typed;
  int field = -1;
  const QString message = CheckLimits(texts, logarithmicY_, texts_, typed, field);
  if (!message.isEmpty()) {
    message_->setText(message);
    message_->show();
    QLineEdit* edit = edits_[static_cast<std::size_t>(field)];
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    return;
  }
  message_->hide();
  limits_ = typed;
  QDialog::accept();
}

std::optional<AxisLimits> AskAxisLimits(QWidget* parent, const AxisLimits& shown, bool logarithmicY,
                                        const AxisLimitsTexts& texts) {
  AxisLimitsDialog dialog(shown, logarithmicY, texts, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Limits();
}

}  // namespace chart
