// Progress of a long build: after half a second a dialog with a Cancel button appears, which
// alone takes input from then on, and the window keeps painting while the build runs. Shorter
// builds show nothing and process no events.
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <cstdint>
#include <memory>

class QProgressDialog;
class QWidget;

namespace ui {

class InputOnlyToDialog;

// Thrown from Tick when the user cancels: the build ends there, with no message.
struct BuildCancelled {};

class BuildProgress {
public:
  BuildProgress(QWidget* window, std::int64_t totalPoints);
  ~BuildProgress();

  BuildProgress(const BuildProgress&) = delete;
  BuildProgress& operator=(const BuildProgress&) = delete;

  // Cheap: call it for every point. Throws BuildCancelled once the user has cancelled.
  void Tick(std::int64_t pointsDone) {
    if ((pointsDone & 0x3F) == 0) Check(pointsDone);
  }

  // Ends the build at its next event check, as the Cancel button does.
  void Cancel() { cancelled_ = true; }

  // How long a build runs before the dialog appears, in milliseconds: kDelayMilliseconds.
  // DelayMilliseconds() is defined alone in ui/BuildProgressDelay.cpp, so that a program may link
  // a definition of its own in its place.
  static constexpr int kDelayMilliseconds = 500;
  static int DelayMilliseconds();
  static QProgressDialog* CurrentDialog();

private:
  void Check(std::int64_t pointsDone);

  QWidget* window_;
  std::int64_t total_;
  QElapsedTimer started_;
  QElapsedTimer sinceEvents_;
  std::unique_ptr<QProgressDialog> dialog_;
  std::unique_ptr<InputOnlyToDialog> inputOnlyToDialog_;  // ends before the dialog
  bool cancelled_ = false;
};

}  // namespace ui
