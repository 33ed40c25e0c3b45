#include "rtl/ThreadProbe.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace rtl {
LAB_VARIANT_BEGIN

bool ThreadsCanStart(int count) {
  std::mutex lock;
  std::condition_variable released;
  bool done = false;
  std::vector<std::thread> threads;
  bool started = true;
  try {
    threads.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      // Each waits until all have been tried, so that they all exist at once.
      threads.emplace_back([&] {
        std::unique_lock<std::mutex> hold(lock);
        released.wait(hold, [&] { return done; });
      });
    }
  } catch (...) {
    // std::system_error where the thread could not start, std::bad_alloc for its state.
    started = false;
  }
  {
    const std::lock_guard<std::mutex> hold(lock);
    done = true;
  }
  released.notify_all();
  for (std::thread& thread : threads) thread.join();
  return started;
}

LAB_VARIANT_END
}  // namespace rtl
