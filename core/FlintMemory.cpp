#include "core/FlintMemory.h"

#include <flint/flint.h>
#include <gmp.h>
#include <malloc.h>
#include <mpfr.h>
#include <pthread.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "core/FlintAllocationGate.h"
#include "rtl/Exceptions.h"

namespace core {
LAB_VARIANT_BEGIN
namespace {

// Enough for what the exact reference allocates between two checks on every core at once: a few
// numbers of some thousands of bits each, many times over.
constexpr std::size_t kReserveBytes = std::size_t{1} << 20;
// Each block of the reserve starts with its size, keeping the alignment malloc gives.
constexpr std::size_t kHeader = alignof(std::max_align_t);

// The reserve hands out blocks from its bottom up and takes back the topmost block when it is
// freed (the libraries free their temporaries in the reverse order), and everything once no
// block is left.
class Reserve {
public:
  bool SetAside() {
    begin_ = static_cast<char*>(std::malloc(kReserveBytes));
    return begin_ != nullptr;
  }

  bool Holds(const void* p) const {
    const char* c = static_cast<const char*>(p);
    return begin_ != nullptr && c >= begin_ && c < begin_ + kReserveBytes;
  }

  void* Take(std::size_t size) {
    const std::size_t rounded = (size + kHeader - 1) / kHeader * kHeader;
    const std::lock_guard<std::mutex> hold(lock_);
    if (rounded > kReserveBytes - kHeader || top_ > kReserveBytes - kHeader - rounded) {
      return nullptr;
    }
    char* block = begin_ + top_;
    std::memcpy(block, &rounded, sizeof rounded);
    top_ += kHeader + rounded;
    ++blocks_;
    return block + kHeader;
  }

  std::size_t SizeOf(const void* p) const {
    std::size_t size = 0;
    std::memcpy(&size, static_cast<const char*>(p) - kHeader, sizeof size);
    return size;
  }

  void Give(void* p) {
    const std::lock_guard<std::mutex> hold(lock_);
    char* block = static_cast<char*>(p) - kHeader;
    if (block + kHeader + SizeOf(p) == begin_ + top_)
      top_ = static_cast<std::size_t>(block - begin_);
    if (--blocks_ == 0) top_ = 0;
  }

private:
  char* begin_ = nullptr;
  std::mutex lock_;
  std::size_t top_ = 0;     // bytes handed out from the bottom
  std::size_t blocks_ = 0;  // blocks not given back
};

Reserve reserve;
thread_local bool failedHere = false;
// A failed allocation: from the reserve, the thread marked. Past the reserve nothing is left but
// to unwind through the library, whose frames carry unwind tables here: what it held leaks.
void* Failed(std::size_t size) {
  failedHere = true;
  void* p = reserve.Take(size);
  if (p == nullptr) throw rtl::EOutOfMemory();
  return p;
}

void* Allocate(std::size_t size) {
  void* p = MayAllocate() ? std::malloc(size) : nullptr;
  return p != nullptr ? p : Failed(size);
}

void* AllocateZeroed(std::size_t count, std::size_t size) {
  void* p = MayAllocate() ? std::calloc(count, size) : nullptr;
  if (p != nullptr) return p;
  if (size != 0 && count > SIZE_MAX / size) throw rtl::EOutOfMemory();
  p = Failed(count * size);
  std::memset(p, 0, count * size);
  return p;
}

void Free(void* p) {
  if (reserve.Holds(p)) {
    reserve.Give(p);
  } else {
    std::free(p);
  }
}

void* Reallocate(void* p, std::size_t size) {
  size = std::max<std::size_t>(size, 1);  // never realloc's freeing with a null result
  if (p == nullptr) return Allocate(size);
  void* q = nullptr;
  std::size_t old = 0;
  if (reserve.Holds(p)) {
    old = reserve.SizeOf(p);
    q = Allocate(size);
  } else {
    q = MayAllocate() ? std::realloc(p, size) : nullptr;
    if (q != nullptr) return q;
    old = malloc_usable_size(p);  // realloc has left p as it was
    q = Failed(size);
  }
  std::memcpy(q, p, std::min(old, size));
  Free(p);
  return q;
}

void* GmpReallocate(void* p, std::size_t, std::size_t size) { return Reallocate(p, size); }
void GmpFree(void* p, std::size_t) { Free(p); }

// FLINT's caches and MPFR's (of its constants and integers), which formulas use directly.
void ReleaseCaches(void*) {
  flint_cleanup();
  mpfr_free_cache();
}

// A key whose destructor runs as a thread ends, rather than a thread_local object: registering
// the destructor of one allocates, and glibc aborts when that fails.
pthread_key_t CacheKey(bool& made) {
  pthread_key_t key{};
  made = pthread_key_create(&key, ReleaseCaches) == 0;
  // The key's destructor does not run for the thread that ends the process.
  static_cast<void>(std::atexit([] { ReleaseCaches(nullptr); }));
  return key;
}

void Install() {
  if (!reserve.SetAside()) throw rtl::EOutOfMemory();
  __flint_set_memory_functions(Allocate, AllocateZeroed, Reallocate, Free);
  // FLINT's integers and the low-level routines of Arb allocate through GMP.
  mp_set_memory_functions(Allocate, GmpReallocate, GmpFree);
}

}  // namespace

void InstallFlintMemory() {
  // A static rather than std::call_once, which would unwind what Install throws through the C
  // library's once: its cleanup loads the unwinder, which fails where memory is short.
  static const bool installed = (Install(), true);
  static_cast<void>(installed);
}

void ReleaseFlintCachesAtThreadExit() {
  static bool made = false;
  static const pthread_key_t key = CacheKey(made);
  // Any value but null makes the destructor run.
  if (made && pthread_getspecific(key) == nullptr) pthread_setspecific(key, &reserve);
}

void CheckFlintMemory() {
  if (!failedHere) return;
  failedHere = false;
  throw rtl::EOutOfMemory();
}

LAB_VARIANT_END
}  // namespace core
