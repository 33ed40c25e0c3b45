#include "core/ErrorLoop.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <new>

#include "core/Cores.h"
#include "core/ErrorJob.h"
#include "core/WorkerStart.h"
#include "core/WorkerThread.h"
#include "rtl/FpuFlags.h"

namespace core {
LAB_VARIANT_BEGIN
namespace {

// Samples in a block: one lock and one hand-over per block, small enough that the last blocks
// of a run spread over every core.
constexpr std::int64_t kBlockSamples = 16;
// Blocks in flight per thread: enough that no thread waits for the hand-over while a slow block
// holds it up, and that the sweep has several degrees in flight, a large one being prepared while
// the threads compute the blocks of those after it.
constexpr std::int64_t kBlocksPerThread = 64;
// However many threads are asked for: some megabytes of lines.
constexpr std::int64_t kMostSlots = 4096;

struct Block {
  std::int64_t index = -1;  // in the run's order
  std::int32_t job = 0;
  std::int64_t first = 0;
  std::int64_t count = 0;
  std::shared_ptr<ErrorJob> context;
  std::vector<SampleErrorLine> lines;
  std::exception_ptr error;
  bool done = false;
  bool returned = false;  // given back by a thread out of memory, for another to compute
};

// The blocks of a run are numbered job after job. Only blocks within the window of slots after
// the last one handed over are computed; a thread takes the first thing to do in that order: a
// job to prepare, or the next block of a prepared job, passing jobs that another thread is still
// preparing, so that the cores stay busy while a large degree is prepared. The calling thread
// hands the blocks over in order and works too while the next one is not there. The destructor
// stops and joins the threads, also when a hand-over throws.
//
// The threads share the memory: a worker that runs out of it gives its block or job back, to be
// taken before anything else, and ends, its stack and caches freed as the calling thread joins
// it. The calling thread gives its work back too while a worker is left, and takes work up again
// once every worker has ended and been joined: it is the last, and only where it runs out of
// memory then does the error stand, carried by its block to the hand-over.
class ErrorRun {
public:
  ErrorRun(const ErrorJobs& jobs, const ErrorRunOptions& options)
      : jobs_(jobs), cancel_(options.cancel) {
    const std::size_t count = jobs.samples.size();
    jobBlocks_.reserve(count + 1);
    jobBlocks_.push_back(0);
    for (const std::int64_t samples : jobs.samples) {
      jobBlocks_.push_back(jobBlocks_.back() + (samples + kBlockSamples - 1) / kBlockSamples);
    }
    blocks_ = jobBlocks_.back();
    nextBlock_.assign(jobBlocks_.begin(), jobBlocks_.end() - 1);
    states_.resize(count);
    started_.assign(count, false);
    const unsigned threads =
        AllocateSlots(options.threads == 0 ? AvailableCores() : options.threads);
    const auto workers = static_cast<unsigned>(std::clamp<std::int64_t>(blocks_, 1, threads) - 1);
    threads_.reserve(workers);
    ended_.assign(workers, 0);
    // The threads count themselves in before any of them can end.
    const std::lock_guard<std::mutex> hold(lock_);
    for (unsigned t = 0; t < workers; ++t) {
      try {
        BeforeWorkerStart(WorkerPoolKind::kErrors, t);
        threads_.emplace_back([this, t] { Work(t); });
      } catch (const std::system_error&) {
        break;  // the threads started so far, and the calling one, do the work
      } catch (const std::bad_alloc&) {
        break;
      }
      ++computing_;
      ++liveWorkers_;
    }
  }

  ~ErrorRun() {
    {
      const std::lock_guard<std::mutex> hold(lock_);
      stop_ = true;
    }
    changed_.notify_all();
    for (WorkerThread& thread : threads_) thread.Join();
  }

  ErrorRun(const ErrorRun&) = delete;
  ErrorRun& operator=(const ErrorRun&) = delete;

  bool HandOver(const ErrorBlockSink& deliver) {
    rtl::EstablishFpuEnvironment();
    std::unique_lock<std::mutex> held(lock_);
    while (delivered_ < blocks_) {
      if (endedWorkers_ > joinedWorkers_) JoinEnded(held);
      if (!caller_.computes && AloneLeft()) caller_.computes = true;
      Block& block = Slot(delivered_);
      if (block.index == delivered_ && block.done) {
        held.unlock();
        if (Cancelled()) return false;
        if (block.error) std::rethrow_exception(block.error);
        const bool more = deliver(block.job, block.first,
                                  {block.lines.data(), static_cast<std::size_t>(block.count)});
        held.lock();
        block.context.reset();
        const std::size_t job = static_cast<std::size_t>(block.job);
        if (delivered_ + 1 == jobBlocks_[job + 1]) states_[job].reset();  // the job is done
        ++delivered_;
        changed_.notify_all();
        if (!more) return true;
        continue;
      }
      if (Cancelled()) return false;
      if (!caller_.computes || !DoSomething(held, caller_)) changed_.wait(held);
    }
    return true;
  }

private:
  // A thread that takes work: the calling one, or a worker.
  struct Taker {
    bool isCaller;
    bool computes;
  };

  bool Cancelled() const { return cancel_ != nullptr && cancel_->load(); }

  Block& Slot(std::int64_t block) {
    return slots_[static_cast<std::size_t>(block % static_cast<std::int64_t>(slots_.size()))];
  }

  // The slots of the window, kBlocksPerThread for each thread, for as many threads as there is
  // memory for (at most `threads`); returns how many. Throws std::bad_alloc where there is none
  // even for the calling thread's.
  unsigned AllocateSlots(unsigned threads) {
    const auto slotsFor = [&](unsigned t) {
      return static_cast<std::size_t>(
          std::clamp<std::int64_t>(std::min<std::int64_t>(kBlocksPerThread * t, kMostSlots), 2,
                                   std::max<std::int64_t>(blocks_, 2)));
    };
    for (;;) {
      const std::size_t slots = slotsFor(threads);
      try {
        std::vector<Block> window(slots);
        for (Block& slot : window) slot.lines.resize(kBlockSamples);
        slots_ = std::move(window);
        return threads;
      } catch (const std::bad_alloc&) {
        if (threads <= 1) throw;
        do --threads;
        while (threads > 1 && slotsFor(threads) == slots);
      }
    }
  }

  // With the lock held: whether the calling thread is the only one left, every worker joined.
  bool AloneLeft() const { return liveWorkers_ == 0 && endedWorkers_ == joinedWorkers_; }

  // With the lock held: whether the thread, out of memory, gives its work back rather than
  // failing with the error: all but the last one do.
  bool GivesBack(const Taker& taker) const { return !taker.isCaller || !AloneLeft(); }

  // With the lock held: the thread takes no more work, and whatever it was waited for is for
  // the others now.
  void StopComputing(Taker& taker) {
    taker.computes = false;
    if (!taker.isCaller) --computing_;
    changed_.notify_all();
  }

  // With the lock held: the thread, out of memory, stops computing, and the jobs prepared ahead
  // whose blocks nobody has taken yet are dropped, to be prepared again in their turn, so that
  // their memory is free for the jobs before them.
  void GiveUp(Taker& taker) {
    for (std::size_t job = firstOpenJob_; job < jobs_.samples.size(); ++job) {
      if (started_[job] && states_[job] && states_[job]->ready &&
          nextBlock_[job] == jobBlocks_[job]) {
        started_[job] = false;
        states_[job].reset();
      }
    }
    StopComputing(taker);
  }

  // A worker ends when every block is taken, when it runs out of memory, or at the end of the run.
  void Work(unsigned index) noexcept {
    rtl::EstablishFpuEnvironment();
    Taker self{false, true};
    try {
      std::unique_lock<std::mutex> held(lock_);
      while (self.computes && !stop_ &&
             (firstOpenJob_ < jobs_.samples.size() || returnedBlocks_ > 0)) {
        if (!DoSomething(held, self)) changed_.wait(held);
      }
    } catch (...) {
      // out of memory outside the computation: nothing was taken
    }
    const std::lock_guard<std::mutex> hold(lock_);
    if (self.computes) StopComputing(self);
    --liveWorkers_;
    ended_[index] = 1;
    ++endedWorkers_;
    changed_.notify_all();  // the calling thread joins it, and may be the last one now
  }

  // With the lock held: joins the workers that have ended, those that end meanwhile too, with
  // the lock released while it waits.
  void JoinEnded(std::unique_lock<std::mutex>& held) {
    for (std::size_t t = 0; endedWorkers_ > joinedWorkers_; t = (t + 1) % threads_.size()) {
      if (ended_[t] != 1) continue;
      ended_[t] = 2;
      held.unlock();
      threads_[t].Join();
      held.lock();
      ++joinedWorkers_;
    }
  }

  // With the lock held: the first block in order that a thread gave back, or null.
  Block* ReturnedBlock() {
    if (returnedBlocks_ == 0) return nullptr;
    const std::int64_t end =
        std::min(blocks_, delivered_ + static_cast<std::int64_t>(slots_.size()));
    for (std::int64_t index = delivered_; index < end; ++index) {
      Block& block = Slot(index);
      if (block.index == index && block.returned) return &block;
    }
    return nullptr;
  }

  // With the lock held: prepares a job or computes a block, the first in order there is, with
  // the lock released meanwhile; a block given back comes first. False when there was nothing
  // to do.
  bool DoSomething(std::unique_lock<std::mutex>& held, Taker& taker) {
    if (Block* returned = ReturnedBlock()) {
      returned->returned = false;
      --returnedBlocks_;
      ComputeHeld(*returned, held, taker);
      return true;
    }
    // The window narrows to the threads still computing, so that no more jobs are prepared ahead,
    // holding memory, than they need.
    const std::int64_t computing = computing_ + (caller_.computes ? 1 : 0);
    const std::int64_t end =
        std::min(blocks_, delivered_ + std::min(static_cast<std::int64_t>(slots_.size()),
                                                kBlocksPerThread * computing));
    while (firstOpenJob_ < jobs_.samples.size() &&
           nextBlock_[firstOpenJob_] == jobBlocks_[firstOpenJob_ + 1]) {
      ++firstOpenJob_;
    }
    for (std::size_t job = firstOpenJob_; job < jobs_.samples.size() && jobBlocks_[job] < end;
         ++job) {
      if (nextBlock_[job] == jobBlocks_[job + 1]) continue;  // every block taken
      if (!started_[job]) {
        PrepareHeld(job, held, taker);
        return true;
      }
      if (!states_[job]->ready || nextBlock_[job] >= end) continue;
      const std::int64_t index = nextBlock_[job]++;
      Block& block = Slot(index);
      block.index = index;
      block.job = static_cast<std::int32_t>(job);
      block.first = (index - jobBlocks_[job]) * kBlockSamples;
      block.count = std::min(kBlockSamples, jobs_.samples[job] - block.first);
      block.context = states_[job];
      ComputeHeld(block, held, taker);
      return true;
    }
    return false;
  }

  // With the lock held: prepares the job, with the lock released meanwhile; out of memory, gives
  // it back to be prepared anew, or as the last thread fails with the error for its blocks.
  void PrepareHeld(std::size_t job, std::unique_lock<std::mutex>& held, Taker& taker) {
    // Made before anything changes: where there is no memory for it, the job stays for another
    // thread, or for this one later.
    std::shared_ptr<ErrorJob> state;
    try {
      state = std::make_shared<ErrorJob>();
    } catch (const std::bad_alloc&) {
      if (!GivesBack(taker)) throw;
      GiveUp(taker);
      return;
    }
    started_[job] = true;
    states_[job] = state;
    held.unlock();
    const std::exception_ptr outOfMemory =
        PrepareErrorJob(jobs_.prepare, static_cast<std::int32_t>(job), *state);
    held.lock();
    if (outOfMemory && GivesBack(taker)) {
      started_[job] = false;
      states_[job].reset();
      GiveUp(taker);
      return;
    }
    if (outOfMemory) state->error = outOfMemory;
    state->ready = true;
    changed_.notify_all();
  }

  // With the lock held: computes the block, with the lock released meanwhile; out of memory,
  // gives it back, or as the last thread fails with the error.
  void ComputeHeld(Block& block, std::unique_lock<std::mutex>& held, Taker& taker) {
    block.error = nullptr;
    block.done = false;
    held.unlock();
    const std::exception_ptr outOfMemory = Compute(block);
    held.lock();
    if (outOfMemory && GivesBack(taker)) {
      block.returned = true;
      ++returnedBlocks_;
      GiveUp(taker);
      return;
    }
    if (outOfMemory) block.error = outOfMemory;
    block.done = true;
    changed_.notify_all();
  }

  // Returns the error where memory ran out; any other error the block keeps.
  std::exception_ptr Compute(Block& block) {
    const ErrorJob& job = *block.context;
    if (job.error) {
      block.error = job.error;
      return nullptr;
    }
    try {
      for (std::int64_t i = 0; i < block.count && !stop_ && !Cancelled(); ++i) {
        ComputeErrorLine(job.build, *job.reference, block.first + i,
                         block.lines[static_cast<std::size_t>(i)]);
      }
    } catch (...) {
      if (std::exception_ptr outOfMemory = CurrentOutOfMemory()) return outOfMemory;
      block.error = std::current_exception();
    }
    return nullptr;
  }

  const ErrorJobs& jobs_;
  const std::atomic<bool>* cancel_;
  std::vector<std::int64_t> jobBlocks_;  // the first block of each job, and the total at the end
  std::int64_t blocks_ = 0;
  std::vector<Block> slots_;
  std::vector<WorkerThread> threads_;
  std::vector<char> ended_;  // per worker: 1 once it has ended, 2 once it is joined

  std::mutex lock_;
  std::condition_variable changed_;
  std::atomic<bool> stop_{false};
  std::int64_t delivered_ = 0;
  std::vector<std::int64_t> nextBlock_;  // per job, the next block to take
  std::vector<bool> started_;            // per job, whether a thread has begun to prepare it
  std::vector<std::shared_ptr<ErrorJob>> states_;
  std::size_t firstOpenJob_ = 0;     // jobs before it have every block taken
  std::int64_t returnedBlocks_ = 0;  // blocks in the window given back, not yet taken again
  Taker caller_{true, true};
  unsigned computing_ = 0;  // workers taking work
  unsigned liveWorkers_ = 0;
  unsigned endedWorkers_ = 0;
  unsigned joinedWorkers_ = 0;
};

}  // namespace

bool RunErrorBlocks(const ErrorJobs& jobs, const ErrorRunOptions& options,
                    const ErrorBlockSink& deliver) {
  ErrorRun run(jobs, options);
  return run.HandOver(deliver);
}

bool RunErrorBlocks(
    const Build& build, const ErrorRunOptions& options,
    const std::function<bool(std::int64_t, std::span<const SampleErrorLine>)>& deliver) {
  const ErrorJobs jobs{{build.samples}, [&build](std::int32_t) { return build; }};
  return RunErrorBlocks(
      jobs, options, [&](std::int32_t, std::int64_t first, std::span<const SampleErrorLine> lines) {
        return deliver(first, lines);
      });
}

LAB_VARIANT_END
}  // namespace core
