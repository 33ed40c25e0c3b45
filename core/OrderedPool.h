// The core's one worker pool: threads compute the items of a run out of order and the calling
// thread receives them strictly in order, with a bounded window of items in flight. The samples
// of a build (core/OrderedSampling.h), the errors of its samples and the sweep over the degrees
// (core/ErrorLoop.h) all run on it.
//
// The items are the units (samples) of groups (builds), a fixed number of units each, group
// after group. A group may need a preparation before its items (a build and its reference),
// made by the first thread that comes to it while the others compute the items of the groups
// before and after. What is computed, and where it is kept, is the work's (OrderedWork); the
// pool only schedules.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>

#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

// One item: the units first .. first + count - 1 of a group, computed into a slot of the window.
struct PoolItem {
  std::int32_t group = 0;
  std::int64_t first = 0;
  std::int64_t count = 0;
  std::size_t slot = 0;
};

// Whether an item being computed is to end early: the run is over, or cancelled.
class PoolStop {
public:
  PoolStop(const std::atomic<bool>& stop, const std::atomic<bool>* cancel)
      : stop_(stop), cancel_(cancel) {}
  bool Requested() const noexcept {
    return stop_.load(std::memory_order_relaxed) ||
           (cancel_ != nullptr && cancel_->load(std::memory_order_relaxed));
  }

private:
  const std::atomic<bool>& stop_;
  const std::atomic<bool>* cancel_;
};

class OrderedWork {
public:
  // Room for `slots` items of `units` units each, in place of any made before. Throws
  // std::bad_alloc where there is no memory for it.
  virtual void MakeRoom(std::size_t slots, std::int64_t units) = 0;
  // Readies the group for the computation of its items, on any thread. Where memory runs out
  // (rtl::EOutOfMemory, std::bad_alloc) the group is given back, to be prepared again; any other
  // exception becomes the error of every item of the group.
  virtual void Prepare(std::int32_t group) = 0;
  // The group's preparation is needed no more: its items are delivered, or it is dropped to be
  // prepared again later. Called with the pool's lock held.
  virtual void Forget(std::int32_t group) noexcept = 0;
  // Computes the item into its slot, on any thread, concurrently with other slots; ends early,
  // between units, once stop says so. Throws as Prepare does.
  virtual void Compute(const PoolItem& item, const PoolStop& stop) = 0;
  // On the calling thread, for the items in order. False ends the run there; what it throws
  // leaves the run, the threads joined first.
  virtual bool Deliver(const PoolItem& item) = 0;

protected:
  ~OrderedWork() = default;
};

struct OrderedPoolOptions {
  // Threads computing. 1: the calling thread alone.
  unsigned threads = 1;
  // Whether the calling thread is one of them and computes between its hand-overs, or hands
  // over only (`threads` workers), computing only once no worker is left.
  bool callerComputes = true;
  // Units in an item.
  std::int64_t itemUnits = 1;
  // Items in flight for each computing thread, and in all.
  std::int64_t itemsPerThread = 16;
  std::int64_t mostItems = 4096;
  // Once set, no unit is begun any more and no item is handed over: the run returns false.
  const std::atomic<bool>* cancel = nullptr;
};

// Computes every item of the groups, groupUnits[g] units for group g, and hands them to
// work.Deliver on the calling thread in order. Every thread establishes the FPU environment
// first. Threads that cannot start, or whose part of the window does not fit into memory, are
// done without; a thread that runs out of memory gives its item or group back to the others
// and stops, and only where the last one does is the error the item's. An item's error (its
// group's preparation's, or its computation's) leaves the run at its hand-over, after the items
// before it. Returns false when cancelled, true otherwise (also where Deliver ends the run).
bool RunOrderedPool(std::span<const std::int64_t> groupUnits, const OrderedPoolOptions& options,
                    OrderedWork& work);

LAB_VARIANT_END
}  // namespace core
