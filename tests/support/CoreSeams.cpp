// Linked into the test programs before the core's library, these definitions are the ones the
// program takes; the library's object files that hold the real ones are then left out. Built
// once per variant of the core, in its namespace.
#include "tests/support/CoreSeams.h"

#include <atomic>
#include <new>

#include "core/FlintAllocationGate.h"
#include "core/SweepBuild.h"
#include "core/WorkerStart.h"
#include "rtl/Extended.h"

namespace testing_support {
namespace {

std::atomic<bool> allocationFailureArmed{false};
std::atomic<std::int64_t> allocationsToFailure{0};
std::atomic<std::int64_t> allocationFailuresLeft{0};

std::atomic<int> failingWorker{-1};

std::atomic<std::int32_t> faultingSweepDegree{0};

}  // namespace

void FailFlintAllocations(std::int64_t count, std::int64_t failures) {
  allocationFailureArmed.store(false, std::memory_order_relaxed);
  allocationsToFailure.store(count, std::memory_order_relaxed);
  allocationFailuresLeft.store(failures, std::memory_order_relaxed);
  allocationFailureArmed.store(count > 0 && failures > 0, std::memory_order_relaxed);
}

void FailWorkerStart(int worker) { failingWorker.store(worker, std::memory_order_relaxed); }

void FaultSweepDegree(std::int32_t n) { faultingSweepDegree.store(n, std::memory_order_relaxed); }

}  // namespace testing_support

namespace core {
LAB_VARIANT_BEGIN

bool MayAllocate() noexcept {
  using namespace testing_support;
  if (!allocationFailureArmed.load(std::memory_order_relaxed)) return true;
  if (allocationsToFailure.fetch_sub(1, std::memory_order_relaxed) > 1) return true;
  const std::int64_t left = allocationFailuresLeft.fetch_sub(1, std::memory_order_relaxed);
  if (left <= 0) return true;  // every failure asked for has happened, on another thread
  if (left == 1) allocationFailureArmed.store(false, std::memory_order_relaxed);
  return false;
}

void BeforeWorkerStart(unsigned worker) {
  if (static_cast<int>(worker) == testing_support::failingWorker.load(std::memory_order_relaxed)) {
    throw std::bad_alloc();
  }
}

Build SweepBuild(std::int32_t n, std::int32_t perInterval, const Experiment& experiment) {
  if (n == testing_support::faultingSweepDegree.load(std::memory_order_relaxed)) {
    return MakeBuild(n, perInterval, rtl::ToExtended(-1), experiment);
  }
  return BuildOfDegree(n, perInterval, experiment);
}

LAB_VARIANT_END
}  // namespace core
