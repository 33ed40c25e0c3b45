// A computation of the window on a thread of its own, which hands its results over by queued
// calls. One run at a time: starting anew or stopping cancels the run and waits for its thread.
// Every run has a generation, which its results carry, so that those of a run stopped since are
// told apart and dropped.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

namespace ui {

class BackgroundJob {
public:
  // On the job's thread: must not touch a widget. Stops soon once cancel is set.
  using Work = std::function<void(std::uint64_t generation, const std::atomic<bool>& cancel)>;

  BackgroundJob() = default;
  ~BackgroundJob() { Stop(); }
  BackgroundJob(const BackgroundJob&) = delete;
  BackgroundJob& operator=(const BackgroundJob&) = delete;

  // Stops the run there is and starts work as a new one. Where no thread can be started, work
  // runs here, on the calling thread, before Start returns: slower, but it runs.
  void Start(const Work& work);
  // Cancels the run and waits for its thread to end.
  void Stop();
  // Waits for the thread of a run that has ended by itself (its last result received); the run
  // is no longer active.
  void Finish();

  // Started, and neither stopped nor finished since.
  bool Active() const { return active_; }
  // Whether results of this generation are wanted: those of the active run.
  bool IsCurrent(std::uint64_t generation) const { return active_ && generation == generation_; }

private:
  std::thread thread_;
  std::atomic<bool> cancel_{false};
  std::uint64_t generation_ = 0;
  bool active_ = false;
};

// The thread of a run: std::thread(work, generation, std::cref(cancel)), which throws
// std::system_error where no thread can be started. Defined alone in ui/JobThread.cpp, so that a
// program may link a definition of its own in its place.
std::thread StartJobThread(const BackgroundJob::Work& work, std::uint64_t generation,
                           const std::atomic<bool>& cancel);

}  // namespace ui
