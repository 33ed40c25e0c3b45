// The ordered worker pool on its own: every sample delivered once, in order, on the calling
// thread, with the values computed for it, whatever the threads, chunks and delays; a bounded
// window; and the calling thread alone when no worker starts.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <mutex>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/OrderedSampling.h"
#include "tests/support/CoreSeams.h"

namespace {

using std::chrono::microseconds;

// Sample k: X = k, the ordinates k/2, -k and k+1, faulted for every fifth; sleeps at every
// `slowEvery`-th sample, as a worker that is descheduled or on a slow chunk.
class CountingComputer final : public core::SampleComputer {
public:
  CountingComputer(std::int64_t slowEvery, microseconds delay)
      : slowEvery_(slowEvery), delay_(delay) {}

  void Compute(std::int64_t k, core::SampleResult& result) const noexcept override {
    if (slowEvery_ > 0 && k % slowEvery_ == 0) std::this_thread::sleep_for(delay_);
    const double x = static_cast<double>(k);
    result = {x, {x / 2, -x, x + 1}, k % 5 == 0};
    std::lock_guard lock(mutex_);
    ++computed_;
    threads_.insert(std::this_thread::get_id());
  }

  std::int64_t Computed() const {
    std::lock_guard lock(mutex_);
    return computed_;
  }
  std::set<std::thread::id> Threads() const {
    std::lock_guard lock(mutex_);
    return threads_;
  }

private:
  std::int64_t slowEvery_;
  microseconds delay_;
  mutable std::mutex mutex_;
  mutable std::int64_t computed_ = 0;
  mutable std::set<std::thread::id> threads_;
};

struct StopDelivery {
  std::int64_t k;
};

// Checks each delivery against the sample it must be; sleeps `delay` per sample and throws
// StopDelivery at sample `stopAt` (never for a negative one).
class CheckingSink final : public core::SampleSink {
public:
  CheckingSink(microseconds delay, std::int64_t stopAt) : delay_(delay), stopAt_(stopAt) {}

  void Deliver(std::int64_t k, const core::SampleResult& result) override {
    if (std::this_thread::get_id() != caller_) ++offCaller;
    if (k != delivered) ++outOfOrder;
    const double x = static_cast<double>(k);
    if (result.X != x || result.Y[0] != x / 2 || result.Y[1] != -x || result.Y[2] != x + 1 ||
        result.faulted != (k % 5 == 0)) {
      ++wrongValues;
    }
    ++delivered;
    if (delay_.count() > 0) std::this_thread::sleep_for(delay_);
    if (k == stopAt_) throw StopDelivery{k};
  }

  std::int64_t delivered = 0;
  int offCaller = 0;
  int outOfOrder = 0;
  int wrongValues = 0;

private:
  microseconds delay_;
  std::int64_t stopAt_;
  std::thread::id caller_ = std::this_thread::get_id();
};

struct PoolCase {
  std::string name;
  std::int64_t count;
  unsigned threads;
  std::int64_t chunk;
  std::int64_t slowComputeEvery;
  microseconds computeDelay;
  microseconds sinkDelay;
  int failingWorker;  // the worker that cannot start, or -1
  // Where the samples may be computed: 0 on the calling thread alone, otherwise on at most this
  // many threads other than the calling one.
  unsigned computingThreads;
};

void PrintTo(const PoolCase& c, std::ostream* os) { *os << c.name; }

class OrderedPool : public testing::TestWithParam<PoolCase> {
protected:
  void TearDown() override { testing_support::FailWorkerStart(-1); }
};

TEST_P(OrderedPool, DeliversEverySampleOnceInOrderOnTheCallingThread) {
  const PoolCase& c = GetParam();
  testing_support::FailWorkerStart(c.failingWorker);
  const CountingComputer computer(c.slowComputeEvery, c.computeDelay);
  CheckingSink sink(c.sinkDelay, -1);
  core::RunOrdered(c.count, core::OrderedRunOptions{c.threads, c.chunk}, computer, sink);

  EXPECT_EQ(c.count, sink.delivered);
  EXPECT_EQ(0, sink.outOfOrder);
  EXPECT_EQ(0, sink.wrongValues);
  EXPECT_EQ(0, sink.offCaller);
  const std::set<std::thread::id> threads = computer.Threads();
  if (c.computingThreads == 0) {
    EXPECT_EQ(std::set{std::this_thread::get_id()}, threads);
  } else {
    EXPECT_EQ(0u, threads.count(std::this_thread::get_id()));
    EXPECT_GE(c.computingThreads, threads.size());
  }
}

const microseconds kNone{0};

INSTANTIATE_TEST_SUITE_P(
    Cases, OrderedPool,
    testing::Values(
        PoolCase{"ManyThreadsOneSampleChunks", 3000, 32, 1, 0, kNone, kNone, -1, 32},
        PoolCase{"ChunksThatDoNotDivideTheCount", 1000, 5, 7, 0, kNone, kNone, -1, 5},
        PoolCase{"MoreThreadsThanChunks", 10, 8, 4, 0, kNone, kNone, -1, 3},
        PoolCase{"ASlowSinkKeepsTheWindowFull", 300, 4, 1, 0, kNone, microseconds{100}, -1, 4},
        PoolCase{"SlowChunksAtTheDeliveryFront", 600, 4, 2, 150, microseconds{3000}, kNone, -1, 4},
        PoolCase{"NoWorkerStartsTheCallerComputesAlone", 200, 4, 3, 0, kNone, kNone, 0, 0},
        PoolCase{"TheWorkersThatStartedComputeAll", 200, 4, 3, 0, kNone, kNone, 2, 2},
        PoolCase{"OneThreadIsTheCallingThread", 50, 1, 4, 0, kNone, kNone, -1, 0}),
    [](const auto& test) { return test.param.name; });

// A delivery that throws while the workers wait for room in the window stops the run: the
// exception leaves unchanged, after the samples before it, and the workers have computed no
// more than the window holds, not the whole count.
TEST(OrderedPoolStop, ASinkErrorStopsTheRunWithinTheWindow) {
  const std::int64_t count = 100000;
  for (const std::int64_t stopAt : {0, 300}) {
    SCOPED_TRACE(stopAt);
    const CountingComputer computer(0, kNone);
    CheckingSink sink(microseconds{10}, stopAt);
    try {
      core::RunOrdered(count, core::OrderedRunOptions{4, 1}, computer, sink);
      ADD_FAILURE() << "no error";
    } catch (const StopDelivery& stop) {
      EXPECT_EQ(stopAt, stop.k);
    }
    EXPECT_EQ(stopAt + 1, sink.delivered);
    EXPECT_EQ(0, sink.outOfOrder);
    EXPECT_EQ(0, sink.wrongValues);
    EXPECT_GT(stopAt + 2000, computer.Computed());
  }
}

}  // namespace
