#include "core/OrderedSampling.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "core/OrderedPool.h"

namespace core {
LAB_VARIANT_BEGIN
namespace {

// Chunks in flight per worker. A deep window keeps the other workers busy while one of them is
// held up (descheduled, or on a slow chunk) with the chunk the caller waits for.
constexpr std::int64_t kSlotsPerThread = 16;

// The samples of the chunks in the window, computed by the workers and handed to the sink.
class SamplingWork final : public OrderedWork {
public:
  SamplingWork(const SampleComputer& computer, SampleSink& sink)
      : computer_(computer), sink_(sink) {}

  void MakeRoom(std::size_t slots, std::int64_t units) override {
    std::vector<SampleResult> results(slots * static_cast<std::size_t>(units));
    results_ = std::move(results);
    units_ = units;
  }

  void Prepare(std::int32_t) override {}
  void Forget(std::int32_t) noexcept override {}

  void Compute(const PoolItem& chunk, const PoolStop& stop) override {
    SampleResult* results = Results(chunk);
    for (std::int64_t i = 0; i < chunk.count; ++i) {
      if (stop.Requested()) return;
      computer_.Compute(chunk.first + i, results[i]);
    }
  }

  bool Deliver(const PoolItem& chunk) override {
    const SampleResult* results = Results(chunk);
    for (std::int64_t i = 0; i < chunk.count; ++i) sink_.Deliver(chunk.first + i, results[i]);
    return true;
  }

private:
  SampleResult* Results(const PoolItem& chunk) {
    return &results_[chunk.slot * static_cast<std::size_t>(units_)];
  }

  const SampleComputer& computer_;
  SampleSink& sink_;
  std::vector<SampleResult> results_;
  std::int64_t units_ = 1;
};

}  // namespace

void RunOrdered(std::int64_t count, const OrderedRunOptions& options,
                const SampleComputer& computer, SampleSink& sink) {
  if (count <= 0) return;
  SamplingWork work(computer, sink);
  OrderedPoolOptions pool;
  pool.threads = std::max(1u, options.threads);
  pool.callerComputes = false;  // it has the receiver's share of the work
  pool.itemUnits = std::max<std::int64_t>(1, options.chunkSamples);
  pool.itemsPerThread = kSlotsPerThread;
  pool.mostItems = std::numeric_limits<std::int64_t>::max();
  const std::int64_t groups[] = {count};
  RunOrderedPool(groups, pool, work);
}

LAB_VARIANT_END
}  // namespace core
