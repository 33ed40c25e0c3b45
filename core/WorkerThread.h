// A thread of the worker pool (core/OrderedPool.h): std::thread's job, on a small stack of its
// own. A thread that std::thread starts gets a stack the size of the
// process's stack limit, 8 MB by default, which takes that much of the address space as the
// thread starts, and glibc keeps up to 40 MB of the stacks of ended threads for threads to come:
// under a capped address space (ulimit -v) a thread per core takes far more of it than the
// computation, and what a thread that stops early held does not come back. This one's stack is
// a few hundred kilobytes more than the computation needs, and goes back as the thread is joined.
#pragma once

#include <pthread.h>

#include <cstddef>
#include <functional>

#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

class WorkerThread {
public:
  // Runs body on a new thread. Throws std::system_error when the thread or its stack cannot be
  // made, as std::thread does, and std::bad_alloc when there is no memory for what it takes
  // along; the body then does not run.
  explicit WorkerThread(std::function<void()> body);
  WorkerThread(WorkerThread&& other) noexcept;
  WorkerThread& operator=(WorkerThread&&) = delete;
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;
  // Joins.
  ~WorkerThread();

  // Waits for the body to end and gives back the stack; later calls do nothing.
  void Join() noexcept;

private:
  pthread_t thread_{};
  void* stack_ = nullptr;  // the mapping, its guard page first; null once joined
};

LAB_VARIANT_END
}  // namespace core
