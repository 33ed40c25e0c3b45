// The threads a piece of work pays for: one per kWorkPerThread of it, from one (the calling
// thread alone) to one per core, whatever the work.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "core/Cores.h"

namespace {

constexpr std::int64_t kOne = core::kWorkPerThread;

struct ThreadCase {
  std::string name;
  std::int64_t work;
  unsigned cores;
  unsigned threads;
};

void PrintTo(const ThreadCase& c, std::ostream* os) { *os << c.name; }

class ThreadChoice : public testing::TestWithParam<ThreadCase> {};

TEST_P(ThreadChoice, IsOnePerThreadsWorthUpToTheCores) {
  const ThreadCase& c = GetParam();
  EXPECT_EQ(c.threads, core::ThreadsForWork(c.work, c.cores));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ThreadChoice,
    testing::Values(
        ThreadCase{"NoWork", 0, 15, 1}, ThreadCase{"NegativeWork", -kOne, 15, 1},
        ThreadCase{"LessThanOneThreadsWorth", kOne - 1, 15, 1},
        ThreadCase{"OneThreadsWorth", kOne, 15, 1}, ThreadCase{"JustBelowTwo", 2 * kOne - 1, 15, 1},
        ThreadCase{"Two", 2 * kOne, 15, 2}, ThreadCase{"FourAndAHalf", 4 * kOne + kOne / 2, 15, 4},
        ThreadCase{"AsManyAsTheCores", 15 * kOne, 15, 15},
        ThreadCase{"MoreThanTheCores", 100 * kOne, 15, 15},
        ThreadCase{"TwoCores", 100 * kOne, 2, 2}, ThreadCase{"OneCore", 100 * kOne, 1, 1},
        ThreadCase{"NoCoresCounted", 100 * kOne, 0, 1},
        ThreadCase{"TheMostWork", std::numeric_limits<std::int64_t>::max(), 64, 64}),
    [](const auto& test) { return test.param.name; });

// The builds the sampler is run on, in factor updates of form 1, (n + 1)^2 + 16 per sample:
// the small ones stay on one thread, N = 100 takes a few, and from N = 400 on every core.
TEST(ThreadChoice, SmallBuildsTakeFewThreadsAndLargeOnesEveryCore) {
  const auto work = [](std::int64_t n, std::int64_t m) {
    return (n * m + 1) * ((n + 1) * (n + 1) + 16);
  };
  EXPECT_EQ(1u, core::ThreadsForWork(work(10, 10), 15));
  EXPECT_EQ(1u, core::ThreadsForWork(work(50, 10), 15));
  EXPECT_EQ(4u, core::ThreadsForWork(work(100, 10), 15));
  EXPECT_EQ(15u, core::ThreadsForWork(work(400, 10), 15));
  EXPECT_EQ(15u, core::ThreadsForWork(work(1000, 10), 15));
}

}  // namespace
