// While a long build runs, user input reaches only its progress dialog, as it would with an
// application-modal dialog. Qt's own modality is not used for this: Qt drops the window system's
// close request for a window that a modal one blocks, and closing the main window during a build
// must end the build and the program.
#pragma once

#include <QObject>

class QWidget;

namespace ui {

class InputOnlyToDialog final : public QObject {
public:
  // Filters the application's events from now until it is destroyed.
  explicit InputOnlyToDialog(QWidget& dialog);
  ~InputOnlyToDialog() override;

  InputOnlyToDialog(const InputOnlyToDialog&) = delete;
  InputOnlyToDialog& operator=(const InputOnlyToDialog&) = delete;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  bool InDialog(QObject* receiver) const;

  QWidget& dialog_;
};

}  // namespace ui
