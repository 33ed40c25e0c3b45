// Progress of a long build: after half a second a modal dialog with a Cancel button appears,
// and from then on the window keeps painting while the build runs. Shorter builds show nothing
// and process no events.
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <cstdint>
#include <memory>

class QProgressDialog;
class QWidget;

namespace ui {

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

  // For tests: how long a build runs before the dialog appears, in milliseconds.
  static void SetDelayForTesting(int milliseconds);
  static QProgressDialog* CurrentDialog();

private:
  void Check(std::int64_t pointsDone);

  QWidget* window_;
  std::int64_t total_;
  QElapsedTimer started_;
  QElapsedTimer sinceEvents_;
  std::unique_ptr<QProgressDialog> dialog_;
};

}  // namespace ui
