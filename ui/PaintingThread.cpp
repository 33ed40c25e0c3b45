#include "ui/PaintingThread.h"

#include <QSemaphore>
#include <QThreadPool>

namespace ui {

void KeepOnePaintingThread() {
  QThreadPool* pool = QThreadPool::globalInstance();
  pool->setMaxThreadCount(1);
  pool->setExpiryTimeout(-1);
  QSemaphore started;
  pool->start([&started] { started.release(); });
  // Where even this thread cannot start, its task is lost: waiting for it would hang.
  static_cast<void>(started.tryAcquire(1, 5000));
}

}  // namespace ui
