#include "core/OrderedPool.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <vector>

#include "core/WorkerStart.h"
#include "core/WorkerThread.h"
#include "rtl/Exceptions.h"
#include "rtl/FpuFlags.h"

namespace core {
LAB_VARIANT_BEGIN
namespace {

// In a handler: whether the exception being handled says that memory ran out.
bool HandlingOutOfMemory() {
  try {
    throw;
  } catch (const rtl::EOutOfMemory&) {
    return true;
  } catch (const std::bad_alloc&) {
    return true;
  } catch (...) {
    return false;
  }
}

struct Slot {
  std::int64_t index = -1;  // the item it holds, in the run's order
  PoolItem item;
  std::exception_ptr error;
  bool done = false;
  bool returned = false;  // given back by a thread out of memory, for another to compute
};

struct Group {
  std::int64_t nextItem = 0;  // the next item to take
  bool started = false;       // a thread has begun to prepare it
  bool ready = false;
  std::exception_ptr error;  // what its preparation threw: every item's error
};

// Only items within the window of slots after the last one handed over are computed; a thread
// takes the first thing to do in order: a group to prepare, or the next item of a prepared
// group, passing groups that another thread is still preparing, so that the cores stay busy
// while a large one is prepared. The calling thread hands the items over in order, and computes
// too while the next one is not there where it is one of the computing threads. Each side wakes
// only whom it must: a finished item wakes the calling thread only when it is the one it waits
// for, and a hand-over, which frees one slot, wakes one waiting worker. The destructor stops and
// joins the threads, also when a hand-over throws.
//
// The threads share the memory: a worker that runs out of it gives its item or group back, to
// be taken before anything else, and ends, its stack and caches freed as the calling thread
// joins it. The calling thread gives its work back too while a worker is left, and takes work
// up once every worker has ended and been joined: it is the last, and only where it runs out of
// memory then does the error stand, carried by its item to the hand-over.
class Run {
public:
  Run(std::span<const std::int64_t> groupUnits, const OrderedPoolOptions& options,
      OrderedWork& work)
      : work_(work),
        groupUnits_(groupUnits),
        units_(std::max<std::int64_t>(1, options.itemUnits)),
        itemsPerThread_(std::max<std::int64_t>(1, options.itemsPerThread)),
        mostItems_(std::max<std::int64_t>(1, options.mostItems)),
        cancel_(options.cancel),
        stopRequest_(stop_, options.cancel) {
    groupFirst_.reserve(groupUnits.size() + 1);
    groupFirst_.push_back(0);
    for (const std::int64_t units : groupUnits) {
      groupFirst_.push_back(groupFirst_.back() +
                            (std::max<std::int64_t>(units, 0) + units_ - 1) / units_);
    }
    items_ = groupFirst_.back();
    groups_.resize(groupUnits.size());
    for (std::size_t g = 0; g < groups_.size(); ++g) groups_[g].nextItem = groupFirst_[g];
    const auto asked =
        static_cast<unsigned>(std::clamp<std::int64_t>(items_, 1, std::max(1u, options.threads)));
    const unsigned computing = MakeRoom(asked);
    const unsigned workers = options.callerComputes ? computing - 1 : computing > 1 ? computing : 0;
    caller_.computes = options.callerComputes || workers == 0;
    threads_.reserve(workers);
    ended_.assign(workers, 0);
    // The threads count themselves in before any of them can end.
    const std::lock_guard<std::mutex> hold(lock_);
    for (unsigned t = 0; t < workers; ++t) {
      try {
        BeforeWorkerStart(t);
        threads_.emplace_back([this, t] { Work(t); });  // capacity is there
      } catch (const std::system_error&) {
        break;  // the threads started so far, and the calling one, do the work
      } catch (const std::bad_alloc&) {
        break;
      }
      ++computing_;
      ++liveWorkers_;
    }
  }

  ~Run() {
    {
      const std::lock_guard<std::mutex> hold(lock_);
      stop_ = true;
    }
    workerWake_.notify_all();
    for (WorkerThread& thread : threads_) thread.Join();
  }

  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  bool HandOver() {
    rtl::EstablishFpuEnvironment();
    std::unique_lock<std::mutex> held(lock_);
    while (delivered_ < items_) {
      if (endedWorkers_ > joinedWorkers_) JoinEnded(held);
      if (!caller_.computes && AloneLeft()) caller_.computes = true;
      Slot& slot = SlotOf(delivered_);
      if (slot.index == delivered_ && slot.done) {
        held.unlock();
        if (Cancelled()) return false;
        if (slot.error) std::rethrow_exception(slot.error);
        const bool more = work_.Deliver(slot.item);
        held.lock();
        slot.done = false;
        const auto group = static_cast<std::size_t>(slot.item.group);
        if (delivered_ + 1 == groupFirst_[group + 1]) work_.Forget(slot.item.group);
        ++delivered_;
        held.unlock();
        workerWake_.notify_one();
        if (!more) return true;
        held.lock();
        continue;
      }
      if (Cancelled()) return false;
      if (!caller_.computes || !DoSomething(held, caller_)) callerWake_.wait(held);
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

  Slot& SlotOf(std::int64_t index) {
    return slots_[static_cast<std::size_t>(index % static_cast<std::int64_t>(slots_.size()))];
  }

  // The room of the window, itemsPerThread_ slots for each computing thread, for as many threads
  // as there is memory for (at most `threads`); returns how many. Throws std::bad_alloc where
  // there is none even for one thread's.
  unsigned MakeRoom(unsigned threads) {
    const auto slotsFor = [&](unsigned t) {
      return static_cast<std::size_t>(
          std::clamp<std::int64_t>(std::min<std::int64_t>(itemsPerThread_ * t, mostItems_), 1,
                                   std::max<std::int64_t>(items_, 1)));
    };
    for (;;) {
      const std::size_t slots = slotsFor(threads);
      try {
        std::vector<Slot> window(slots);
        work_.MakeRoom(slots, units_);
        slots_ = std::move(window);
        return threads;
      } catch (const std::bad_alloc&) {
        if (threads <= 1) throw;
        do --threads;
        while (threads > 1 && slotsFor(threads) == slots);
      }
    }
  }

  // With the lock held: whether every group has every item taken and nothing is given back.
  bool Finished() const { return firstOpen_ >= groups_.size() && returnedItems_ == 0; }

  // With the lock held: whether the calling thread is the only one left, every worker joined.
  bool AloneLeft() const { return liveWorkers_ == 0 && endedWorkers_ == joinedWorkers_; }

  // With the lock held: whether the thread, out of memory, gives its work back rather than
  // failing with the error: all but the last one do.
  bool GivesBack(const Taker& taker) const { return !taker.isCaller || !AloneLeft(); }

  // With the lock held: what the others may take or wait for has changed.
  void WakeEveryone() {
    workerWake_.notify_all();
    callerWake_.notify_one();
  }

  // With the lock held: the thread, out of memory, stops computing, and the groups prepared
  // ahead whose items nobody has taken yet are dropped, to be prepared again in their turn, so
  // that their memory is free for the groups before them.
  void GiveUp(Taker& taker) {
    for (std::size_t g = firstOpen_; g < groups_.size(); ++g) {
      Group& group = groups_[g];
      if (group.started && group.ready && group.nextItem == groupFirst_[g]) {
        group.started = false;
        group.ready = false;
        group.error = nullptr;
        work_.Forget(static_cast<std::int32_t>(g));
      }
    }
    taker.computes = false;
    if (!taker.isCaller) --computing_;
    WakeEveryone();
  }

  // A worker ends when every item is taken, when it runs out of memory, or at the end of the run.
  void Work(unsigned index) noexcept {
    rtl::EstablishFpuEnvironment();
    Taker self{false, true};
    try {
      std::unique_lock<std::mutex> held(lock_);
      while (self.computes && !stop_ && !Finished()) {
        if (!DoSomething(held, self) && !Finished()) workerWake_.wait(held);
      }
    } catch (...) {
      // out of memory outside the computation: nothing was taken
    }
    const std::lock_guard<std::mutex> hold(lock_);
    if (self.computes) --computing_;
    --liveWorkers_;
    ended_[index] = 1;
    ++endedWorkers_;
    WakeEveryone();  // the calling thread joins it, and may be the last one now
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

  // With the lock held: the first item in order that a thread gave back, or null.
  Slot* ReturnedItem() {
    if (returnedItems_ == 0) return nullptr;
    const std::int64_t end =
        std::min(items_, delivered_ + static_cast<std::int64_t>(slots_.size()));
    for (std::int64_t index = delivered_; index < end; ++index) {
      Slot& slot = SlotOf(index);
      if (slot.index == index && slot.returned) return &slot;
    }
    return nullptr;
  }

  // With the lock held: prepares a group or computes an item, the first in order there is, with
  // the lock released meanwhile; an item given back comes first. False when there was nothing
  // to do.
  bool DoSomething(std::unique_lock<std::mutex>& held, Taker& taker) {
    if (Slot* returned = ReturnedItem()) {
      returned->returned = false;
      --returnedItems_;
      ComputeHeld(*returned, held, taker);
      return true;
    }
    // The window narrows to the threads still computing, so that no more groups are prepared
    // ahead, holding memory, than they need.
    const std::int64_t computing = computing_ + (caller_.computes ? 1 : 0);
    const std::int64_t end =
        std::min(items_, delivered_ + std::min(static_cast<std::int64_t>(slots_.size()),
                                               itemsPerThread_ * computing));
    while (firstOpen_ < groups_.size() &&
           groups_[firstOpen_].nextItem == groupFirst_[firstOpen_ + 1]) {
      ++firstOpen_;
    }
    for (std::size_t g = firstOpen_; g < groups_.size() && groupFirst_[g] < end; ++g) {
      Group& group = groups_[g];
      if (group.nextItem == groupFirst_[g + 1]) continue;  // every item taken
      if (!group.started) {
        PrepareHeld(g, held, taker);
        return true;
      }
      if (!group.ready || group.nextItem >= end) continue;
      const std::int64_t index = group.nextItem++;
      Slot& slot = SlotOf(index);
      slot.index = index;
      slot.item.group = static_cast<std::int32_t>(g);
      slot.item.first = (index - groupFirst_[g]) * units_;
      slot.item.count = std::min(units_, groupUnits_[g] - slot.item.first);
      slot.item.slot = static_cast<std::size_t>(index % static_cast<std::int64_t>(slots_.size()));
      ComputeHeld(slot, held, taker);
      return true;
    }
    return false;
  }

  // With the lock held: prepares the group, with the lock released meanwhile; out of memory,
  // gives it back to be prepared anew, or as the last thread fails with the error for its items.
  void PrepareHeld(std::size_t g, std::unique_lock<std::mutex>& held, Taker& taker) {
    groups_[g].started = true;
    held.unlock();
    std::exception_ptr error;
    bool outOfMemory = false;
    try {
      work_.Prepare(static_cast<std::int32_t>(g));
    } catch (...) {
      error = std::current_exception();
      outOfMemory = HandlingOutOfMemory();
    }
    held.lock();
    Group& group = groups_[g];
    if (outOfMemory && GivesBack(taker)) {
      group.started = false;
      work_.Forget(static_cast<std::int32_t>(g));
      GiveUp(taker);
      return;
    }
    group.error = error;
    group.ready = true;
    WakeEveryone();
  }

  // With the lock held: computes the item, with the lock released meanwhile; out of memory,
  // gives it back, or as the last thread fails with the error.
  void ComputeHeld(Slot& slot, std::unique_lock<std::mutex>& held, Taker& taker) {
    slot.error = groups_[static_cast<std::size_t>(slot.item.group)].error;
    slot.done = false;
    bool outOfMemory = false;
    if (!slot.error) {
      held.unlock();
      try {
        work_.Compute(slot.item, stopRequest_);
      } catch (...) {
        slot.error = std::current_exception();
        outOfMemory = HandlingOutOfMemory();
      }
      held.lock();
    }
    if (outOfMemory && GivesBack(taker)) {
      slot.error = nullptr;
      slot.returned = true;
      ++returnedItems_;
      GiveUp(taker);
      return;
    }
    slot.done = true;
    if (slot.index == delivered_ && !taker.isCaller) {
      held.unlock();
      callerWake_.notify_one();
      held.lock();
    }
  }

  OrderedWork& work_;
  const std::span<const std::int64_t> groupUnits_;
  const std::int64_t units_;
  const std::int64_t itemsPerThread_;
  const std::int64_t mostItems_;
  const std::atomic<bool>* cancel_;
  std::atomic<bool> stop_{false};  // set under the lock; read between units without it
  const PoolStop stopRequest_;

  std::vector<std::int64_t> groupFirst_;  // the first item of each group, the total at the end
  std::int64_t items_ = 0;
  std::vector<Group> groups_;
  std::vector<Slot> slots_;
  std::vector<WorkerThread> threads_;
  std::vector<char> ended_;  // per worker: 1 once it has ended, 2 once it is joined

  std::mutex lock_;
  std::condition_variable workerWake_;
  std::condition_variable callerWake_;
  std::int64_t delivered_ = 0;
  std::size_t firstOpen_ = 0;       // groups before it have every item taken
  std::int64_t returnedItems_ = 0;  // items in the window given back, not yet taken again
  Taker caller_{true, true};
  unsigned computing_ = 0;  // workers taking work
  unsigned liveWorkers_ = 0;
  unsigned endedWorkers_ = 0;
  unsigned joinedWorkers_ = 0;
};

}  // namespace

bool RunOrderedPool(std::span<const std::int64_t> groupUnits, const OrderedPoolOptions& options,
                    OrderedWork& work) {
  Run run(groupUnits, options, work);
  return run.HandOver();
}

LAB_VARIANT_END
}  // namespace core
