// The worker pools where memory is short for their windows: the allocations of this test binary
// (operator new, replaced here) fail from a size on, as when the address space is capped. The
// pools then go on with the workers whose part of the window fits, to the same results, and say
// "out of memory" only where even the calling thread's part does not fit.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <set>
#include <span>
#include <thread>
#include <utility>
#include <vector>

#include "core/Build.h"
#include "core/ErrorLoop.h"
#include "core/OrderedSampling.h"

namespace {

// While not zero, every allocation of at least this many bytes fails.
std::atomic<std::size_t> failingSize{0};

}  // namespace

void* operator new(std::size_t size) {
  const std::size_t failing = failingSize.load(std::memory_order_relaxed);
  void* p = failing != 0 && size >= failing ? nullptr : std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Allocations of `size` bytes and more fail within the scope.
class LargeAllocationsFail {
public:
  explicit LargeAllocationsFail(std::size_t size) { failingSize = size; }
  ~LargeAllocationsFail() { failingSize = 0; }
  LargeAllocationsFail(const LargeAllocationsFail&) = delete;
  LargeAllocationsFail& operator=(const LargeAllocationsFail&) = delete;
};

// Sample k is (k, k/2, -k, k+1); notes the threads that compute.
class Computer final : public core::SampleComputer {
public:
  void Compute(std::int64_t k, core::SampleResult& result) const noexcept override {
    const double x = static_cast<double>(k);
    result = {x, {x / 2, -x, x + 1, 0}, false};
    const std::lock_guard lock(mutex_);
    threads_.insert(std::this_thread::get_id());
  }
  std::set<std::thread::id> Threads() const {
    const std::lock_guard lock(mutex_);
    return threads_;
  }

private:
  mutable std::mutex mutex_;
  mutable std::set<std::thread::id> threads_;
};

class Sink final : public core::SampleSink {
public:
  void Deliver(std::int64_t k, const core::SampleResult& result) override {
    const double x = static_cast<double>(k);
    if (k != delivered || result.X != x || result.Y[1] != -x) ++wrong;
    ++delivered;
  }
  std::int64_t delivered = 0;
  int wrong = 0;
};

// 32 workers want 16 chunks each in the window, 48 bytes a sample: 24 KB of results; 8 KB hold
// the parts of at most 10 of them, which compute while the calling thread delivers.
TEST(OrderedPoolMemory, GoesOnWithTheWorkersWhoseWindowFits) {
  const Computer computer;
  Sink sink;
  {
    const LargeAllocationsFail fail(8 << 10);
    core::RunOrdered(3000, {32, 1}, computer, sink);
  }
  EXPECT_EQ(3000, sink.delivered);
  EXPECT_EQ(0, sink.wrong);
  const std::set<std::thread::id> threads = computer.Threads();
  EXPECT_EQ(0u, threads.count(std::this_thread::get_id())) << "the calling thread computed";
  EXPECT_LE(threads.size(), 10u);
}

// The lines of the build on `threads` threads, into room made beforehand.
std::vector<core::SampleErrorLine> Lines(const core::Build& build, unsigned threads,
                                         std::vector<core::SampleErrorLine>&& lines = {}) {
  core::RunErrorBlocks(build, {threads, nullptr},
                       [&](std::int64_t, std::span<const core::SampleErrorLine> block) {
                         lines.insert(lines.end(), block.begin(), block.end());
                         return true;
                       });
  return lines;
}

bool SameLines(const std::vector<core::SampleErrorLine>& a,
               const std::vector<core::SampleErrorLine>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (a[k].roundedX != b[k].roundedX || a[k].forms != b[k].forms ||
        a[k].errors.form1.significand != b[k].errors.form1.significand ||
        a[k].errors.form1.exponent != b[k].errors.form1.exponent) {
      return false;
    }
  }
  return true;
}

// The error loop's window for 16 threads, 64 blocks each, is far above 64 KB; for one thread it
// is below. The lines are those of one thread.
TEST(ErrorLoopMemory, GoesOnWithTheThreadsWhoseWindowFits) {
  const core::Build build = core::BuildOfDegree(40, 40);  // 101 blocks of 16 samples
  const std::vector<core::SampleErrorLine> expected = Lines(build, 1);
  std::vector<core::SampleErrorLine> lines;
  lines.reserve(expected.size());
  {
    const LargeAllocationsFail fail(64 << 10);
    EXPECT_NO_THROW(lines = Lines(build, 16, std::move(lines)));
  }
  EXPECT_TRUE(SameLines(expected, lines));
}

// Where not even the calling thread's part fits, the run says so.
TEST(ErrorLoopMemory, EndsWithOutOfMemoryWhereNoWindowFits) {
  const core::Build build = core::BuildOfDegree(40, 40);
  const LargeAllocationsFail fail(1024);
  EXPECT_THROW(Lines(build, 16), std::bad_alloc);
}

}  // namespace
