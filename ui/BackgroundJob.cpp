#include "ui/BackgroundJob.h"

namespace ui {

void BackgroundJob::Start(const Work& work) {
  Stop();
  ++generation_;
  active_ = true;
  try {
    thread_ = StartJobThread(work, generation_, cancel_);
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

}  // namespace ui
