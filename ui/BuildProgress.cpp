/*
 * Keeps a long computation responsive from inside its own loop: point counts come in through
 * Check, which does nothing until the delay has passed, then raises the dialog and from time to
 * time moves its bar and runs the event loop. A cancel noticed after those events leaves as a
 * BuildCancelled exception through the computing code.
 */
#include "ui/BuildProgress.h"

#include <QApplication>
#include <QCoreApplication>
#include <QProgressDialog>
#include <algorithm>

#include "ui/InputOnlyToDialog.h"

namespace ui {
namespace {

// Events are processed this often while the dialog is up.
constexpr int kEventInterval = 40;
// The dialog's bar counts in per mille, whatever the number of points.
constexpr int kBarSteps = 1000;
QProgressDialog* current = nullptr;

}  // namespace

BuildProgress::BuildProgress(QWidget* window, std::int64_t totalPoints)
    : window_(window), total_(std::max<std::int64_t>(1, totalPoints)) {
  started_.start();
}

BuildProgress::~BuildProgress() {
  // Only an instance that raised a dialog clears the shared pointer, before its members are
  // destroyed.
  if (dialog_) current = nullptr;
}

QProgressDialog* BuildProgress::CurrentDialog() { return current; }

void BuildProgress::Check(std::int64_t pointsDone) {
  if (!dialog_) {
    if (started_.elapsed() < DelayMilliseconds()) return;
    dialog_ = std::make_unique<QProgressDialog>(
        QCoreApplication::translate("MainWindow", "Построение графиков…"),
        QCoreApplication::translate("MainWindow", "Отмена"), 0, kBarSteps, window_);
    dialog_->setMinimumDuration(0);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    inputOnlyToDialog_ = std::make_unique<InputOnlyToDialog>(*dialog_);
    dialog_->show();
    current = dialog_.get();
    // An invalid timer lets this first call through to the event loop at once, so the dialog is
    // painted without waiting 40 ms.
    sinceEvents_.invalidate();
  }
  if (sinceEvents_.isValid() && sinceEvents_.elapsed() < kEventInterval) return;
  // Multiplied before dividing, or the integer quotient would stay 0 until the end: 3200 of 10000
  // points gives 320.
  dialog_->setValue(static_cast<int>(pointsDone * kBarSteps / total_));
  QApplication::processEvents();
  sinceEvents_.start();
  // Read after the events, which are what can set either flag.
  if (cancelled_ || dialog_->wasCanceled()) throw BuildCancelled{};
}

}  // namespace ui
