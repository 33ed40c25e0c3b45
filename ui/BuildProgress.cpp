#include "ui/BuildProgress.h"

#include <QApplication>
#include <QProgressDialog>
#include <QSemaphore>
#include <QThreadPool>
#include <algorithm>

#include "ui/InputOnlyToDialog.h"

namespace ui {
namespace {

int delayMilliseconds = 500;
// Events are processed this often while the dialog is up.
constexpr int kEventInterval = 40;
// The dialog's bar counts in per mille, whatever the number of points.
constexpr int kBarSteps = 1000;
QProgressDialog* current = nullptr;

// Qt paints large fills and lines in parts on its global thread pool and waits for them; a pool
// thread that cannot be started (memory short) loses its part, and the paint, with the build
// under it, waits for good. So the pool gets one thread, started here while there is memory,
// which it keeps: painting never needs to start another. Once per process.
void KeepOnePaintingThread() {
  static const bool kept = [] {
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setMaxThreadCount(1);
    pool->setExpiryTimeout(-1);
    QSemaphore started;
    pool->start([&started] { started.release(); });
    // Where even this thread cannot start, its task is lost: waiting for it would hang.
    return started.tryAcquire(1, 5000);
  }();
  static_cast<void>(kept);
}

}  // namespace

BuildProgress::BuildProgress(QWidget* window, std::int64_t totalPoints)
    : window_(window), total_(std::max<std::int64_t>(1, totalPoints)) {
  KeepOnePaintingThread();
  started_.start();
}

BuildProgress::~BuildProgress() {
  if (dialog_) current = nullptr;
}

void BuildProgress::SetDelayForTesting(int milliseconds) { delayMilliseconds = milliseconds; }

QProgressDialog* BuildProgress::CurrentDialog() { return current; }

void BuildProgress::Check(std::int64_t pointsDone) {
  if (!dialog_) {
    if (started_.elapsed() < delayMilliseconds) return;
    dialog_ = std::make_unique<QProgressDialog>(QString::fromUtf8("Построение графиков…"),
                                                QString::fromUtf8("Отмена"), 0, kBarSteps, window_);
    dialog_->setMinimumDuration(0);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    inputOnlyToDialog_ = std::make_unique<InputOnlyToDialog>(*dialog_);
    dialog_->show();
    current = dialog_.get();
    sinceEvents_.invalidate();
  }
  if (sinceEvents_.isValid() && sinceEvents_.elapsed() < kEventInterval) return;
  dialog_->setValue(static_cast<int>(pointsDone * kBarSteps / total_));
  QApplication::processEvents();
  sinceEvents_.start();
  if (cancelled_ || dialog_->wasCanceled()) throw BuildCancelled{};
}

}  // namespace ui
