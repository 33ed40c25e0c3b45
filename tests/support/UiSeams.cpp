// Linked into the test programs before the window's library, these definitions are the ones the
// program takes; the library's object files that hold the real ones are then left out.
#include "tests/support/UiSeams.h"

#include <atomic>
#include <functional>
#include <system_error>

#include "ui/BackgroundJob.h"
#include "ui/BuildProgress.h"

namespace testing_support {
namespace {

std::atomic<bool> failingThreadStart{false};
std::atomic<int> progressDelay{ui::BuildProgress::kDelayMilliseconds};

}  // namespace

void FailThreadStart(bool fail) { failingThreadStart.store(fail, std::memory_order_relaxed); }

void SetProgressDelay(int milliseconds) {
  progressDelay.store(milliseconds, std::memory_order_relaxed);
}

}  // namespace testing_support

namespace ui {

std::thread StartJobThread(const BackgroundJob::Work& work, std::uint64_t generation,
                           const std::atomic<bool>& cancel) {
  if (testing_support::failingThreadStart.load(std::memory_order_relaxed)) {
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
  }
  return std::thread(work, generation, std::cref(cancel));
}

int BuildProgress::DelayMilliseconds() {
  return testing_support::progressDelay.load(std::memory_order_relaxed);
}

}  // namespace ui
