#include "core/ErrorLoop.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/Cores.h"
#include "core/ErrorJob.h"
#include "core/OrderedPool.h"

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
constexpr std::int64_t kMostBlocks = 4096;

// The work of the errors of one sample of a build of degree n, in the units of ThreadsForWork:
// the exact reference's sums over the nodes at its precisions, some times those of the sampling,
// and a cost of its own per sample besides.
std::int64_t ErrorWorkPerSample(std::int32_t n) {
  const std::int64_t nodes = std::int64_t{n} + 1;
  return nodes * nodes * 5 / 4 + 8192;
}

// The computing threads of a run: those asked for, or as many as its samples' work pays for.
unsigned ThreadsFor(const ErrorJobs& jobs, unsigned asked) {
  if (asked > 0) return asked;
  if (jobs.degrees.size() != jobs.samples.size()) return AvailableCores();
  std::int64_t work = 0;
  for (std::size_t j = 0; j < jobs.samples.size(); ++j)
    work += jobs.samples[j] * ErrorWorkPerSample(jobs.degrees[j]);
  return ThreadsForWork(work, AvailableCores());
}

// The jobs' builds and references, prepared on the pool's threads, and the lines of the blocks
// in the window.
class ErrorWork final : public OrderedWork {
public:
  ErrorWork(const ErrorJobs& jobs, const ErrorBlockSink& deliver)
      : jobs_(jobs), deliver_(deliver), prepared_(jobs.samples.size()) {}

  void MakeRoom(std::size_t slots, std::int64_t units) override {
    std::vector<std::vector<SampleErrorLine>> lines(slots);
    for (auto& block : lines) block.resize(static_cast<std::size_t>(units));
    lines_ = std::move(lines);
  }

  void Prepare(std::int32_t job) override {
    prepared_[static_cast<std::size_t>(job)] = PrepareErrorJob(jobs_.prepare, job);
  }

  void Forget(std::int32_t job) noexcept override {
    prepared_[static_cast<std::size_t>(job)].reset();
  }

  void Compute(const PoolItem& block, const PoolStop& stop) override {
    const ErrorJob& job = *prepared_[static_cast<std::size_t>(block.group)];
    std::vector<SampleErrorLine>& lines = lines_[block.slot];
    for (std::int64_t i = 0; i < block.count && !stop.Requested(); ++i) {
      ComputeErrorLine(job.build, *job.reference, block.first + i,
                       lines[static_cast<std::size_t>(i)]);
    }
  }

  bool Deliver(const PoolItem& block) override {
    return deliver_(block.group, block.first,
                    {lines_[block.slot].data(), static_cast<std::size_t>(block.count)});
  }

private:
  const ErrorJobs& jobs_;
  const ErrorBlockSink& deliver_;
  std::vector<std::unique_ptr<const ErrorJob>> prepared_;  // per job, while its blocks are due
  std::vector<std::vector<SampleErrorLine>> lines_;        // per slot of the window
};

}  // namespace

bool RunErrorBlocks(const ErrorJobs& jobs, const ErrorRunOptions& options,
                    const ErrorBlockSink& deliver) {
  ErrorWork work(jobs, deliver);
  OrderedPoolOptions pool;
  pool.threads = ThreadsFor(jobs, options.threads);
  pool.callerComputes = true;
  pool.itemUnits = kBlockSamples;
  pool.itemsPerThread = kBlocksPerThread;
  pool.mostItems = kMostBlocks;
  pool.cancel = options.cancel;
  return RunOrderedPool(jobs.samples, pool, work);
}

bool RunErrorBlocks(
    const Build& build, const ErrorRunOptions& options,
    const std::function<bool(std::int64_t, std::span<const SampleErrorLine>)>& deliver) {
  const ErrorJobs jobs{{build.samples}, [&build](std::int32_t) { return build; }, {build.degree}};
  return RunErrorBlocks(
      jobs, options, [&](std::int32_t, std::int64_t first, std::span<const SampleErrorLine> lines) {
        return deliver(first, lines);
      });
}

LAB_VARIANT_END
}  // namespace core
