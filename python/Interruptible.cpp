#include "python/Interruptible.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "rtl/FpuFlags.h"

namespace pylab {
namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(50);
// How long a cancelled work may take to end before the call returns without it.
constexpr auto kCancelWait = std::chrono::milliseconds(200);

// The works running, on threads of their own or left to end by themselves.
std::mutex runningMutex;
std::condition_variable runningEnded;
int running = 0;

// A work and its outcome, shared by its thread and the call.
struct Work {
  Work(std::shared_ptr<CallControl> callControl, std::function<void()> body)
      : control(std::move(callControl)), work(std::move(body)) {}

  void Run() {
    rtl::EstablishFpuEnvironment();
    try {
      work();
    } catch (...) {
      error = std::current_exception();
    }
    work = nullptr;  // what it owns goes now, with the thread
    {
      const std::lock_guard lock(mutex);
      ended = true;
    }
    ended_cv.notify_all();
  }

  // Whether it has ended within `wait`; called without the GIL.
  template <class Duration>
  bool WaitForEnd(Duration wait) {
    std::unique_lock lock(mutex);
    return ended_cv.wait_for(lock, wait, [this] { return ended; });
  }

  std::shared_ptr<CallControl> control;
  std::function<void()> work;
  std::mutex mutex;
  std::condition_variable ended_cv;
  bool ended = false;
  std::exception_ptr error;
};

// The thread of a work; cancels and lets go of a work that has not ended when it goes.
class WorkThread {
public:
  explicit WorkThread(const std::shared_ptr<Work>& work) : work_(work) {
    const py::gil_scoped_release release;
    {
      const std::lock_guard lock(runningMutex);
      ++running;
    }
    try {
      thread_ = std::thread([work] {
        work->Run();
        {
          const std::lock_guard lock(runningMutex);
          --running;
        }
        runningEnded.notify_all();
      });
    } catch (const std::system_error&) {
      {
        const std::lock_guard lock(runningMutex);
        --running;
      }
      work->Run();  // no thread to be had: here, without looking for signals meanwhile
    }
  }
  ~WorkThread() {
    if (!thread_.joinable()) return;
    work_->control->Cancel();
    const py::gil_scoped_release release;
    if (work_->WaitForEnd(kCancelWait)) {
      thread_.join();
    } else {
      thread_.detach();  // it ends by itself, soon; WaitForLeftWork waits for it
    }
  }
  WorkThread(const WorkThread&) = delete;
  WorkThread& operator=(const WorkThread&) = delete;

  bool WaitForEnd() {
    const py::gil_scoped_release release;
    return work_->WaitForEnd(kPollInterval);
  }

  void Join() {
    const py::gil_scoped_release release;
    if (thread_.joinable()) thread_.join();
  }

private:
  std::shared_ptr<Work> work_;
  std::thread thread_;
};

}  // namespace

void RunInterruptible(const std::shared_ptr<CallControl>& control, std::function<void()> work,
                      const py::object& progress) {
  const auto shared = std::make_shared<Work>(control, std::move(work));
  {
    WorkThread thread(shared);
    while (!thread.WaitForEnd()) {
      if (PyErr_CheckSignals() != 0) throw py::error_already_set();
      if (!progress.is_none()) progress(control->Fraction());
    }
    thread.Join();
  }
  if (shared->error) std::rethrow_exception(shared->error);
  if (!progress.is_none()) progress(1.0);
}

void WaitForLeftWork() {
  std::unique_lock lock(runningMutex);
  runningEnded.wait(lock, [] { return running == 0; });
}

}  // namespace pylab
