// A long computation run so that Python stays in charge: the work runs on a thread of its own
// while the calling thread, without the GIL in between, looks every few hundredths of a second for
// a signal (Ctrl+C, Jupyter's interrupt) and reports the progress.
#pragma once

#include <pybind11/pybind11.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace pylab {

namespace py = pybind11;

// Shared by the work and the calling thread.
class CallControl {
public:
  explicit CallControl(std::int64_t total) : total_(total > 0 ? total : 1) {}

  // For the work: whether to stop, and how far it is.
  bool Cancelled() const { return cancel_.load(std::memory_order_relaxed); }
  const std::atomic<bool>* CancelFlag() const { return &cancel_; }
  void SetDone(std::int64_t done) { done_.store(done, std::memory_order_relaxed); }
  void AddDone(std::int64_t count) { done_.fetch_add(count, std::memory_order_relaxed); }

  void Cancel() { cancel_.store(true, std::memory_order_relaxed); }
  double Fraction() const {
    const double fraction =
        static_cast<double>(done_.load(std::memory_order_relaxed)) / static_cast<double>(total_);
    return fraction < 1.0 ? fraction : 1.0;
  }

private:
  std::atomic<bool> cancel_{false};
  std::atomic<std::int64_t> done_{0};
  std::int64_t total_;
};

// Thrown by the work once it sees the call cancelled; the signal's exception is raised instead.
struct WorkCancelled {};

// Runs work to its end, the GIL released; called with the GIL held. A signal whose handler raises
// (KeyboardInterrupt), or an exception of progress (called with the done fraction every 50 ms,
// and with 1.0 at the end), cancels the work and leaves as that exception. Some steps of the
// core cannot stop halfway (preparing the exact reference of a high degree, say): a cancelled
// work that has not ended a moment later is left to end by itself, so that work must own what it
// touches (no Python objects, nothing on the caller's stack) and control is shared with it. What
// work throws leaves unchanged.
void RunInterruptible(const std::shared_ptr<CallControl>& control, std::function<void()> work,
                      const py::object& progress);

// Waits for the works left to end by themselves; for the interpreter's exit.
void WaitForLeftWork();

}  // namespace pylab
