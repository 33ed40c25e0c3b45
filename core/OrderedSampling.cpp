#include "core/OrderedSampling.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <vector>

#include "core/WorkerStart.h"
#include "core/WorkerThread.h"
#include "rtl/FpuFlags.h"

namespace core {
LAB_VARIANT_BEGIN
namespace {

void RunOnCallingThread(std::int64_t count, const SampleComputer& computer, SampleSink& sink) {
  SampleResult result{};
  for (std::int64_t k = 0; k < count; ++k) {
    computer.Compute(k, result);
    sink.Deliver(k, result);
  }
}

// Chunks in flight per worker. A deep window keeps the other workers busy while one of them is
// held up (descheduled, or on a slow chunk) with the chunk the caller waits for.
constexpr std::int64_t kSlotsPerThread = 16;

// The chunks of the window of `threads` workers.
std::int64_t SlotsFor(std::int64_t chunks, unsigned threads) {
  return std::min<std::int64_t>(chunks, kSlotsPerThread * static_cast<std::int64_t>(threads));
}

// Workers claim chunks in increasing order, but never one that would not fit into the window of
// `slots` chunks after the last delivered one; the caller takes the chunks in order from the
// window. Each side wakes only whom it must: a finished chunk wakes the caller only when it is
// the one the caller waits for, and a delivered chunk, which frees one slot, wakes at most one
// waiting worker. The destructor stops and joins the workers, also when a delivery throws.
class WorkerPool {
public:
  WorkerPool(std::int64_t count, std::int64_t chunk, unsigned threads,
             const SampleComputer& computer)
      : count_(count),
        chunk_(chunk),
        chunks_((count + chunk - 1) / chunk),
        slots_(SlotsFor(chunks_, threads)),
        computer_(computer),
        results_(static_cast<std::size_t>(slots_ * chunk)),
        readyChunk_(static_cast<std::size_t>(slots_), -1) {
    workers_.reserve(threads);
    // With the workers that did start the run goes on; with none the caller computes alone.
    unsigned started = 0;
    while (started < threads && TryStartWorker(started)) ++started;
  }

  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  bool HasWorkers() const { return !workers_.empty(); }

  ~WorkerPool() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    workerWake_.notify_all();
    for (auto& worker : workers_) worker.Join();
  }

  void DeliverAll(SampleSink& sink) {
    for (std::int64_t c = 0; c < chunks_; ++c) {
      const std::size_t slot = static_cast<std::size_t>(c % slots_);
      {
        std::unique_lock lock(mutex_);
        if (readyChunk_[slot] != c) {
          awaited_ = c;
          callerWake_.wait(lock, [&] { return readyChunk_[slot] == c; });
          awaited_ = -1;
        }
      }
      const std::int64_t first = c * chunk_;
      const std::int64_t last = std::min(count_, first + chunk_);
      const SampleResult* results = &results_[slot * static_cast<std::size_t>(chunk_)];
      for (std::int64_t k = first; k < last; ++k) sink.Deliver(k, results[k - first]);
      bool wakeWorker;
      {
        std::lock_guard lock(mutex_);
        readyChunk_[slot] = -1;
        delivered_ = c + 1;
        wakeWorker = waitingWorkers_ > 0;
      }
      if (wakeWorker) workerWake_.notify_one();
    }
  }

private:
  // A thread that cannot start throws std::system_error, or std::bad_alloc when there is no
  // memory for its stack or its state; either must not leave the started ones unjoined.
  bool TryStartWorker(unsigned index) noexcept {
    try {
      BeforeWorkerStart(WorkerPoolKind::kSampling, index);
      workers_.emplace_back([this] { Work(); });  // capacity is there
      return true;
    } catch (const std::system_error&) {
    } catch (const std::bad_alloc&) {
    }
    return false;
  }

  void Work() noexcept {
    rtl::EstablishFpuEnvironment();
    std::unique_lock lock(mutex_);
    for (;;) {
      // While the window has room the next chunk is claimed at once, without waiting.
      while (!stop_ && next_ < chunks_ && next_ >= delivered_ + slots_) {
        ++waitingWorkers_;
        workerWake_.wait(lock);
        --waitingWorkers_;
      }
      if (stop_ || next_ >= chunks_) return;
      const std::int64_t c = next_++;
      lock.unlock();
      const std::size_t slot = static_cast<std::size_t>(c % slots_);
      SampleResult* results = &results_[slot * static_cast<std::size_t>(chunk_)];
      const std::int64_t first = c * chunk_;
      const std::int64_t last = std::min(count_, first + chunk_);
      for (std::int64_t k = first; k < last; ++k) {
        if (stop_.load(std::memory_order_relaxed)) return;
        computer_.Compute(k, results[k - first]);
      }
      lock.lock();
      readyChunk_[slot] = c;
      if (awaited_ == c) {
        lock.unlock();
        callerWake_.notify_one();
        lock.lock();
      }
    }
  }

  const std::int64_t count_;
  const std::int64_t chunk_;
  const std::int64_t chunks_;
  const std::int64_t slots_;
  const SampleComputer& computer_;
  std::vector<SampleResult> results_;

  std::mutex mutex_;
  std::condition_variable workerWake_;
  std::condition_variable callerWake_;
  std::vector<std::int64_t> readyChunk_;  // per slot: the chunk it holds, or -1
  std::int64_t next_ = 0;                 // the next chunk to claim
  std::int64_t delivered_ = 0;            // chunks handed to the sink
  std::int64_t awaited_ = -1;             // the chunk the caller sleeps for, or -1
  unsigned waitingWorkers_ = 0;           // workers asleep for room in the window
  // Set under the lock; also read between samples without it, so that a long chunk ends early.
  std::atomic<bool> stop_{false};

  std::vector<WorkerThread> workers_;  // last: started after everything they use exists
};

}  // namespace

void RunOrdered(std::int64_t count, const OrderedRunOptions& options,
                const SampleComputer& computer, SampleSink& sink) {
  if (count <= 0) return;
  const std::int64_t chunk = std::max<std::int64_t>(1, options.chunkSamples);
  const std::int64_t chunks = (count + chunk - 1) / chunk;
  const unsigned threads =
      static_cast<unsigned>(std::min<std::int64_t>(std::max(1u, options.threads), chunks));
  if (threads <= 1) {
    RunOnCallingThread(count, computer, sink);
    return;
  }

  // Each worker brings its slots of the window; where there is no memory for them the workers
  // that fit do the work, and the calling thread alone needs no window.
  std::optional<WorkerPool> pool;
  for (unsigned workers = threads; workers > 1 && !pool;) {
    const std::int64_t slots = SlotsFor(chunks, workers);
    try {
      pool.emplace(count, chunk, workers, computer);
    } catch (const std::bad_alloc&) {
      do --workers;
      while (workers > 1 && SlotsFor(chunks, workers) == slots);
    }
  }
  if (!pool || !pool->HasWorkers()) {
    pool.reset();
    RunOnCallingThread(count, computer, sink);
    return;
  }
  pool->DeliverAll(sink);
}

LAB_VARIANT_END
}  // namespace core
