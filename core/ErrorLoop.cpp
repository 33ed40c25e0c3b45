#include "core/ErrorLoop.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <thread>

#include "core/Cores.h"
#include "core/SampleEvaluator.h"
#include "rtl/Extended.h"
#include "rtl/FpuFlags.h"

namespace core {
LAB_VARIANT_BEGIN
namespace {

std::atomic<int> failingWorkerStart{-1};

// Samples in a block: one lock and one hand-over per block, small enough that the last blocks
// of a run spread over every core.
constexpr std::int64_t kBlockSamples = 16;
// Blocks in flight per thread: enough that no thread waits for the hand-over while a slow block
// holds it up, and that the sweep has several degrees in flight, a large one being prepared while
// the threads compute the blocks of those after it.
constexpr std::int64_t kBlocksPerThread = 64;
// However many threads are asked for: some megabytes of lines.
constexpr std::int64_t kMostSlots = 4096;

// Out of line, so that the fault flags read around the call cover exactly its arithmetic.
[[gnu::noinline]] void ComputeValues(const Build& build, const ExactReference& reference,
                                     std::int64_t k, SampleErrorLine& line) {
  const SampleValues values = build.Sample(k);
  line.x = values.x;
  line.roundedX = static_cast<double>(values.x);
  line.f = static_cast<double>(values.f);
  if (rtl::RaisedFpuFaults() != 0) return;
  const FormSet forms = build.experiment.forms;
  line.errors = reference.Errors(values.x, forms, {values.form1, values.form2, values.form3});
  line.forms = forms.Has(FormId::Form1) && forms.Has(FormId::Form2)
                   ? ExactReference::Difference(values.form1, values.form2)
                   : 0.0;
}

void ComputeLine(const Build& build, const ExactReference& reference, std::int64_t k,
                 SampleErrorLine& line) {
  rtl::ClearFpuFlags();
  line.faulted = false;
  ComputeValues(build, reference, k, line);
  line.faulted = rtl::RaisedFpuFaults() != 0;
}

// The reference of the build's nodes. The equidistant one takes its nodes in exact rationals,
// which is both exact and the fastest; other nodes are taken as the evaluator has them, and in
// double arithmetic the node values too.
std::unique_ptr<const ExactReference> ReferenceOf(const Build& build) {
  if (build.experiment.arithmetic == Arithmetic::Double) {
    const SampleEvaluator& evaluator = build.Evaluator();
    return std::make_unique<const ExactReference>(build.degree, build.experiment.nodes,
                                                  evaluator.NodeGrid(), &evaluator.NodeValues());
  }
  if (build.experiment.nodes == NodeFamily::Equidistant) {
    return std::make_unique<const ExactReference>(build.degree);
  }
  return std::make_unique<const ExactReference>(build.degree, build.experiment.nodes,
                                                build.Evaluator().NodeGrid());
}

// A job's build and reference, made by the first thread that finds the job's turn.
struct Job {
  bool ready = false;
  std::exception_ptr error;
  Build build{};
  std::unique_ptr<const ExactReference> reference;
};

struct Block {
  std::int64_t index = -1;  // in the run's order
  std::int32_t job = 0;
  std::int64_t first = 0;
  std::int64_t count = 0;
  std::shared_ptr<Job> context;
  std::vector<SampleErrorLine> lines;
  std::exception_ptr error;
  bool done = false;
};

// The blocks of a run are numbered job after job. Only blocks within the window of slots after
// the last one handed over are computed; a thread takes the first thing to do in that order: a
// job to prepare, or the next block of a prepared job, passing jobs that another thread is still
// preparing, so that the cores stay busy while a large degree is prepared. The calling thread
// hands the blocks over in order and works too while the next one is not there. The destructor
// stops and joins the threads, also when a hand-over throws.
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
    const unsigned threads = options.threads == 0 ? AvailableCores() : options.threads;
    slots_.resize(static_cast<std::size_t>(
        std::clamp<std::int64_t>(std::min<std::int64_t>(kBlocksPerThread * threads, kMostSlots), 2,
                                 std::max<std::int64_t>(blocks_, 2))));
    for (Block& slot : slots_) slot.lines.resize(kBlockSamples);
    const auto workers = static_cast<unsigned>(std::clamp<std::int64_t>(blocks_, 1, threads) - 1);
    threads_.reserve(workers);
    for (unsigned t = 0; t < workers; ++t) {
      try {
        if (failingWorkerStart.load(std::memory_order_relaxed) == static_cast<int>(t))
          throw std::bad_alloc();
        threads_.emplace_back(&ErrorRun::Work, this);
      } catch (...) {
        break;  // the threads started so far, and the calling one, do the work
      }
    }
  }

  ~ErrorRun() {
    {
      const std::lock_guard<std::mutex> hold(lock_);
      stop_ = true;
    }
    changed_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }

  ErrorRun(const ErrorRun&) = delete;
  ErrorRun& operator=(const ErrorRun&) = delete;

  bool HandOver(const ErrorBlockSink& deliver) {
    rtl::EstablishFpuEnvironment();
    std::unique_lock<std::mutex> held(lock_);
    while (delivered_ < blocks_) {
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
      if (!DoSomething(held)) changed_.wait(held);
    }
    return true;
  }

private:
  bool Cancelled() const { return cancel_ != nullptr && cancel_->load(); }

  Block& Slot(std::int64_t block) {
    return slots_[static_cast<std::size_t>(block % static_cast<std::int64_t>(slots_.size()))];
  }

  // A worker that runs out of memory outside a job's computation (which its block carries to
  // the hand-over) ends: the other threads, the calling one at least, do the rest.
  void Work() noexcept {
    rtl::EstablishFpuEnvironment();
    try {
      std::unique_lock<std::mutex> held(lock_);
      while (!stop_ && firstOpenJob_ < jobs_.samples.size()) {
        if (!DoSomething(held)) changed_.wait(held);
      }
    } catch (...) {
      changed_.notify_all();  // whatever this thread was waited for is for the others now
    }
  }

  // With the lock held: prepares a job or computes a block, the first in order there is, with
  // the lock released meanwhile. False when there was nothing to do.
  bool DoSomething(std::unique_lock<std::mutex>& held) {
    const std::int64_t end =
        std::min(blocks_, delivered_ + static_cast<std::int64_t>(slots_.size()));
    while (firstOpenJob_ < jobs_.samples.size() &&
           nextBlock_[firstOpenJob_] == jobBlocks_[firstOpenJob_ + 1]) {
      ++firstOpenJob_;
    }
    for (std::size_t job = firstOpenJob_; job < jobs_.samples.size() && jobBlocks_[job] < end;
         ++job) {
      if (nextBlock_[job] == jobBlocks_[job + 1]) continue;  // every block taken
      if (!started_[job]) {
        // Made before anything changes: where there is no memory for it, the job stays for
        // another thread, or for this one later.
        const std::shared_ptr<Job> state = std::make_shared<Job>();
        started_[job] = true;
        states_[job] = state;
        held.unlock();
        Prepare(static_cast<std::int32_t>(job), *state);
        held.lock();
        state->ready = true;
        changed_.notify_all();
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
      block.error = nullptr;
      block.done = false;
      held.unlock();
      Compute(block);
      held.lock();
      block.done = true;
      changed_.notify_all();
      return true;
    }
    return false;
  }

  void Prepare(std::int32_t index, Job& job) {
    try {
      job.build = jobs_.prepare(index);
      static_cast<void>(job.build.Evaluator());  // a fault in its preparation
      job.reference = ReferenceOf(job.build);
      // Here rather than in the middle of the job's samples, where the other threads would wait
      // for it instead of working on other jobs.
      job.reference->PrepareLevels(2);
    } catch (...) {
      job.error = std::current_exception();
    }
  }

  void Compute(Block& block) {
    const Job& job = *block.context;
    if (job.error) {
      block.error = job.error;
      return;
    }
    try {
      for (std::int64_t i = 0; i < block.count && !stop_ && !Cancelled(); ++i) {
        ComputeLine(job.build, *job.reference, block.first + i,
                    block.lines[static_cast<std::size_t>(i)]);
      }
    } catch (...) {
      block.error = std::current_exception();
    }
  }

  const ErrorJobs& jobs_;
  const std::atomic<bool>* cancel_;
  std::vector<std::int64_t> jobBlocks_;  // the first block of each job, and the total at the end
  std::int64_t blocks_ = 0;
  std::vector<Block> slots_;
  std::vector<std::thread> threads_;

  std::mutex lock_;
  std::condition_variable changed_;
  std::atomic<bool> stop_{false};
  std::int64_t delivered_ = 0;
  std::vector<std::int64_t> nextBlock_;  // per job, the next block to take
  std::vector<bool> started_;            // per job, whether a thread has begun to prepare it
  std::vector<std::shared_ptr<Job>> states_;
  std::size_t firstOpenJob_ = 0;  // jobs before it have every block taken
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

void FailErrorWorkerStartForTesting(int worker) {
  failingWorkerStart.store(worker, std::memory_order_relaxed);
}

LAB_VARIANT_END
}  // namespace core
