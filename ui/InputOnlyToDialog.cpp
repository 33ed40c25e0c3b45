#include "ui/InputOnlyToDialog.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace ui {
namespace {

// Mouse, keyboard, wheel, touch and tablet events, and what the user does with them.
bool IsUserInput(const QEvent& event) {
  switch (event.type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::Shortcut:
      return true;
    default:
      return event.isInputEvent();
  }
}

}  // namespace

InputOnlyToDialog::InputOnlyToDialog(QWidget& dialog) : dialog_(dialog) {
  QApplication::instance()->installEventFilter(this);
}

InputOnlyToDialog::~InputOnlyToDialog() { QApplication::instance()->removeEventFilter(this); }

bool InputOnlyToDialog::InDialog(QObject* receiver) const {
  if (const auto* widget = qobject_cast<QWidget*>(receiver)) return widget->window() == &dialog_;
  if (const auto* window = qobject_cast<QWindow*>(receiver)) {
    return window == dialog_.windowHandle();
  }
  return true;  // belongs to no window
}

bool InputOnlyToDialog::eventFilter(QObject* watched, QEvent* event) {
  if (IsUserInput(*event) && !InDialog(watched)) return true;
  // A click into another window activates it; the dialog takes the activation back, so that its
  // keys (Escape cancels) go on working.
  if (event->type() == QEvent::WindowActivate && !InDialog(watched)) {
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (widget != nullptr && widget->isWindow()) dialog_.activateWindow();
  }
  return false;
}

}  // namespace ui
