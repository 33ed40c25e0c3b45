// The application object: its title, the one display for every error that escapes a command, the
// last net for errors that reach Qt's event dispatch, and the names the user's settings are kept
// under (QSettings: ~/.config/lagrange-lab/lagrange-lab.conf).
#pragma once

#include <QApplication>
#include <QString>
#include <exception>

namespace ui {

class LabApplication : public QApplication {
public:
  LabApplication(int& argc, char** argv);

  QString Title() const { return title_; }

  // Shows the error in an application-modal box: the message with its full stop, the title as
  // caption, one OK button, the stop icon. The box blocks every other window, which ends a mouse
  // drag in progress there.
  void ShowException(const std::exception& error);
  // The same for the exception being handled, from inside a catch block.
  void HandleCurrentException();

  bool notify(QObject* receiver, QEvent* event) override;

  static LabApplication* Instance();

private:
  QString title_;
};

}  // namespace ui
