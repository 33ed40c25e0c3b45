/*
 * Filters the events of the widgets handed to it: Return or Enter on a push button becomes a
 * click, and a line edit focused by window activation gets its text selected.
 */
#include "ui/KeyboardRules.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace ui {

bool KeyboardRules::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* button = qobject_cast<QPushButton*>(watched);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (button != nullptr && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
      button->click();
      // The press is consumed, so the button does not handle it too.
      return true;
    }
  } else if (event->type() == QEvent::FocusIn) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit != nullptr &&
        static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason) {
      edit->selectAll();
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace ui
