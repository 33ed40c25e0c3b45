// Alone in its file: a program that defines StartJobThread itself (the tests, to make the start
// fail) links its own, and this object file is then not taken from the library.
#include <functional>

#include "ui/BackgroundJob.h"

namespace ui {

std::thread StartJobThread(const BackgroundJob::Work& work, std::uint64_t generation,
                           const std::atomic<bool>& cancel) {
  return std::thread(work, generation, std::cref(cancel));
}

}  // namespace ui
