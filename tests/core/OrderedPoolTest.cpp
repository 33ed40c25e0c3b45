// The worker pool on its own, with a work of the test's: the items of several groups handed over
// in order with what was computed for them, whatever the threads; an item's error leaves the run
// at that item, the items before it handed over; workers out of memory give their items back
// to the calling thread, whose own shortage alone ends the run; and a cancel.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/OrderedPool.h"
#include "rtl/Exceptions.h"

namespace {

// Unit u of group g is g * 1000 + u. Compute throws `error` (as set by the test) at the item
// whose first unit is `failingUnit` of `failingGroup`, or on every worker thread when
// `failOnWorkers`; Prepare throws at `failingPreparation`.
class NumberWork final : public core::OrderedWork {
public:
  enum class Error { kNone, kRange, kOutOfMemory, kBadAlloc };

  void MakeRoom(std::size_t slots, std::int64_t units) override {
    values_.assign(slots, std::vector<std::int64_t>(static_cast<std::size_t>(units)));
  }
  void Prepare(std::int32_t group) override {
    if (group == failingPreparation) throw std::range_error("preparation");
    const std::lock_guard hold(mutex_);
    ++prepared;
  }
  void Forget(std::int32_t) noexcept override { ++forgotten; }
  void Compute(const core::PoolItem& item, const core::PoolStop&) override {
    const bool onWorker = std::this_thread::get_id() != caller_;
    if ((item.group == failingGroup && item.first == failingUnit) || (failOnWorkers && onWorker)) {
      if (onWorker) workerFailures.fetch_add(1);
      Throw();
    }
    for (std::int64_t u = 0; u < item.count; ++u)
      values_[item.slot][static_cast<std::size_t>(u)] = item.group * 1000 + item.first + u;
    if (onWorker) workerItems.fetch_add(1);
  }
  bool Deliver(const core::PoolItem& item) override {
    if (std::this_thread::get_id() != caller_) ++offCaller;
    for (std::int64_t u = 0; u < item.count; ++u)
      delivered.push_back(values_[item.slot][static_cast<std::size_t>(u)]);
    return true;
  }

  Error error = Error::kNone;
  std::int32_t failingGroup = -1;
  std::int64_t failingUnit = -1;
  std::int32_t failingPreparation = -1;
  bool failOnWorkers = false;

  std::vector<std::int64_t> delivered;
  int offCaller = 0;
  int prepared = 0;
  std::atomic<int> forgotten{0};
  std::atomic<int> workerFailures{0};
  std::atomic<int> workerItems{0};

private:
  void Throw() const {
    switch (error) {
      case Error::kRange:
        throw std::range_error("item");
      case Error::kOutOfMemory:
        throw rtl::EOutOfMemory();
      case Error::kBadAlloc:
      case Error::kNone:
        throw std::bad_alloc();
    }
  }

  std::thread::id caller_ = std::this_thread::get_id();
  std::mutex mutex_;
  std::vector<std::vector<std::int64_t>> values_;
};

// Every unit of the groups, in order, as NumberWork numbers them, up to (not with) group `g`,
// unit `u`.
std::vector<std::int64_t> UnitsBefore(const std::vector<std::int64_t>& groups, std::int32_t g,
                                      std::int64_t u) {
  std::vector<std::int64_t> units;
  for (std::int32_t group = 0; group < static_cast<std::int32_t>(groups.size()); ++group) {
    for (std::int64_t unit = 0; unit < groups[static_cast<std::size_t>(group)]; ++unit) {
      if (group == g && unit == u) return units;
      units.push_back(group * 1000 + unit);
    }
  }
  return units;
}

const std::vector<std::int64_t> kGroups = {7, 0, 30, 1, 64, 13};

core::OrderedPoolOptions Options(unsigned threads, bool callerComputes) {
  core::OrderedPoolOptions options;
  options.threads = threads;
  options.callerComputes = callerComputes;
  options.itemUnits = 4;
  options.itemsPerThread = 2;
  return options;
}

struct PoolCase {
  std::string name;
  unsigned threads;
  bool callerComputes;
};

void PrintTo(const PoolCase& c, std::ostream* os) { *os << c.name; }

class PoolThreads : public testing::TestWithParam<PoolCase> {};

TEST_P(PoolThreads, HandsOverEveryUnitOfEveryGroupInOrder) {
  NumberWork work;
  EXPECT_TRUE(
      core::RunOrderedPool(kGroups, Options(GetParam().threads, GetParam().callerComputes), work));
  EXPECT_EQ(UnitsBefore(kGroups, -1, -1), work.delivered);
  EXPECT_EQ(0, work.offCaller);
  EXPECT_EQ(5, work.prepared) << "every group with units, once";
  EXPECT_EQ(5, work.forgotten.load()) << "and forgotten once handed over";
}

TEST_P(PoolThreads, AnItemsErrorEndsTheRunThereAfterTheItemsBefore) {
  for (const std::int64_t unit : {0, 12, 28}) {
    SCOPED_TRACE(unit);
    NumberWork work;
    work.error = NumberWork::Error::kRange;
    work.failingGroup = 2;
    work.failingUnit = unit;
    EXPECT_THROW(
        core::RunOrderedPool(kGroups, Options(GetParam().threads, GetParam().callerComputes), work),
        std::range_error);
    EXPECT_EQ(UnitsBefore(kGroups, 2, unit), work.delivered);
  }
}

TEST_P(PoolThreads, APreparationsErrorEndsTheRunAtItsGroup) {
  NumberWork work;
  work.failingPreparation = 4;
  EXPECT_THROW(
      core::RunOrderedPool(kGroups, Options(GetParam().threads, GetParam().callerComputes), work),
      std::range_error);
  EXPECT_EQ(UnitsBefore(kGroups, 4, 0), work.delivered);
}

INSTANTIATE_TEST_SUITE_P(Cases, PoolThreads,
                         testing::Values(PoolCase{"CallingThreadAlone", 1, true},
                                         PoolCase{"TwoComputing", 2, true},
                                         PoolCase{"SixComputing", 6, true},
                                         PoolCase{"SixWorkersTheCallerHandsOver", 6, false}),
                         [](const auto& test) { return test.param.name; });

// Workers out of memory give their item back and end: the calling thread, the last one,
// computes everything, with the units those of a run without a shortage.
TEST(PoolMemory, WorkersOutOfMemoryLeaveTheirItemsToTheCallingThread) {
  for (const bool callerComputes : {true, false}) {
    for (const NumberWork::Error error :
         {NumberWork::Error::kOutOfMemory, NumberWork::Error::kBadAlloc}) {
      SCOPED_TRACE(testing::Message() << callerComputes << " " << static_cast<int>(error));
      NumberWork work;
      work.error = error;
      work.failOnWorkers = true;
      EXPECT_TRUE(core::RunOrderedPool(kGroups, Options(4, callerComputes), work));
      EXPECT_EQ(UnitsBefore(kGroups, -1, -1), work.delivered);
      EXPECT_EQ(0, work.workerItems.load());
    }
  }
}

// The calling thread out of memory, alone, ends the run with the error at its item.
TEST(PoolMemory, TheLastThreadOutOfMemoryEndsTheRunAtItsItem) {
  NumberWork work;
  work.error = NumberWork::Error::kOutOfMemory;
  work.failingGroup = 4;
  work.failingUnit = 8;
  EXPECT_THROW(core::RunOrderedPool(kGroups, Options(1, true), work), rtl::EOutOfMemory);
  EXPECT_EQ(UnitsBefore(kGroups, 4, 8), work.delivered);
}

TEST(PoolCancel, ACancelledRunHandsOverNothing) {
  for (const unsigned threads : {1u, 4u}) {
    NumberWork work;
    const std::atomic<bool> cancel{true};
    core::OrderedPoolOptions options = Options(threads, true);
    options.cancel = &cancel;
    EXPECT_FALSE(core::RunOrderedPool(kGroups, options, work));
    EXPECT_TRUE(work.delivered.empty());
  }
}

}  // namespace
