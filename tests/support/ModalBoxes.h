// Answers the modal boxes an action opens, recording their captions and texts.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <vector>

namespace testing_support {

struct SeenBox {
  QString caption;
  QString text;
  QMessageBox::Icon icon;
  int buttons;
  Qt::WindowFlags flags;
  int width;  // without the window manager's frame
};

// Runs `action`; every message box that becomes modal meanwhile is recorded and closed with OK.
inline std::vector<SeenBox> AnswerBoxes(const std::function<void()>& action) {
  std::vector<SeenBox> seen;
  QTimer timer;
  timer.setInterval(10);
  QObject::connect(&timer, &QTimer::timeout, [&seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    seen.push_back({box->windowTitle(), box->text(), box->icon(),
                    static_cast<int>(box->buttons().size()), box->windowFlags(), box->width()});
    box->button(QMessageBox::Ok)->click();
  });
  timer.start();
  action();
  timer.stop();
  return seen;
}

}  // namespace testing_support
