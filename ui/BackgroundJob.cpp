/*
 * Runs one piece of work at a time on a thread, each run under a new generation number, cancelled
 * through a flag that both sides share.
 */
#include "ui/BackgroundJob.h"

#include <system_error>

namespace ui {
namespace {

std::atomic<bool> failingThreadStart{false};

}  // namespace

void BackgroundJob::Start(const Work& work) {
  Stop();
  ++generation_;
  active_ = true;
  try {
    if (failingThreadStart.load(std::memory_order_relaxed)) {
      throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    }
    thread_ = std::thread(work, generation_, std::cref(cancel_));
  } catch (...) {
    // No thread (std::system_error), or no memory for its copy of work.
    work(generation_, cancel_);
  }
}

void BackgroundJob::Stop() {
  // The flag is cleared only after the join, so the old run cannot miss it and the next one does
  // not start cancelled.
  cancel_ = true;
  Finish();
  cancel_ = false;
}

void BackgroundJob::Finish() {
  if (thread_.joinable()) thread_.join();
  active_ = false;
}

void BackgroundJob::FailThreadStartForTesting(bool fail) {
  failingThreadStart.store(fail, std::memory_order_relaxed);
}

}  // namespace ui
