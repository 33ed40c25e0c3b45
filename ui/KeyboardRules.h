// The keyboard behaviour of the window's controls that Qt does not give by itself: Enter on a
// focused button clicks it, and an edit field selects its whole text also when it gets the focus
// from the window's activation.
#pragma once

#include <QObject>

namespace ui {

class KeyboardRules : public QObject {
public:
  using QObject::QObject;

  void WatchButton(QObject* button) { button->installEventFilter(this); }
  void WatchEdit(QObject* edit) { edit->installEventFilter(this); }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace ui
