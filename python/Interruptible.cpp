#include "python/Interruptible.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

#include "rtl/FpuFlags.h"

namespace pylab {
namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(50);

// The work's thread and its outcome; the destructor cancels and joins whatever happens.
class WorkThread {
public:
  WorkThread(CallControl& control, const std::function<void()>& work) : control_(control) {
    const py::gil_scoped_release release;
    try {
      thread_ = std::thread([this, &work] { Run(work); });
    } catch (const std::system_error&) {
      Run(work);  // no thread to be had: here, without looking for signals meanwhile
    }
  }
  ~WorkThread() {
    control_.Cancel();
    Join();
  }
  WorkThread(const WorkThread&) = delete;
  WorkThread& operator=(const WorkThread&) = delete;

  // Waits up to the poll interval, the GIL released; whether the work has ended.
  bool WaitForEnd() {
    const py::gil_scoped_release release;
    std::unique_lock lock(mutex_);
    return ended_cv_.wait_for(lock, kPollInterval, [this] { return ended_; });
  }

  void Join() {
    if (!thread_.joinable()) return;
    const py::gil_scoped_release release;
    thread_.join();
  }

  std::exception_ptr Error() const { return error_; }

private:
  void Run(const std::function<void()>& work) {
    rtl::EstablishFpuEnvironment();
    try {
      work();
    } catch (...) {
      error_ = std::current_exception();
    }
    const std::lock_guard lock(mutex_);
    ended_ = true;
    ended_cv_.notify_all();
  }

  CallControl& control_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable ended_cv_;
  bool ended_ = false;
  std::exception_ptr error_;
};

}  // namespace

void RunInterruptible(CallControl& control, const std::function<void()>& work,
                      const py::object& progress) {
  {
    WorkThread thread(control, work);
    while (!thread.WaitForEnd()) {
      if (PyErr_CheckSignals() != 0) throw py::error_already_set();
      if (!progress.is_none()) progress(control.Fraction());
    }
    thread.Join();
    if (const std::exception_ptr error = thread.Error()) std::rethrow_exception(error);
  }
  if (!progress.is_none()) progress(1.0);
}

}  // namespace pylab
