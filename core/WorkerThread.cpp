#include "core/WorkerThread.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <system_error>
#include <utility>

namespace core {
LAB_VARIANT_BEGIN
namespace {

// The deepest computations of a worker, the errors of degree 1000 on either nodes with the
// barycentric form and the sweep to degree 1000, run on a 128 KB stack; eight times that leaves
// room for the libraries' temporaries on the stack (GMP's and FLINT's) at any precision.
constexpr std::size_t kStackBytes = std::size_t{1} << 20;

std::size_t GuardBytes() { return static_cast<std::size_t>(sysconf(_SC_PAGESIZE)); }

void* Run(void* state) {
  const std::unique_ptr<std::function<void()>> body(static_cast<std::function<void()>*>(state));
  (*body)();
  return nullptr;
}

[[noreturn]] void ThrowStartError(int error) {
  throw std::system_error(error, std::generic_category(), "cannot start a worker thread");
}

// A stack, with an inaccessible page below it that stops an overflow; unmapped at the end of the
// scope unless released.
class Stack {
public:
  Stack() {
    void* mapping = mmap(nullptr, GuardBytes() + kStackBytes, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (mapping == MAP_FAILED) ThrowStartError(errno);
    mapping_ = mapping;
    if (mprotect(mapping_, GuardBytes(), PROT_NONE) != 0) ThrowStartError(errno);
  }
  ~Stack() {
    if (mapping_ != nullptr) munmap(mapping_, GuardBytes() + kStackBytes);
  }
  Stack(const Stack&) = delete;
  Stack& operator=(const Stack&) = delete;

  void* Bottom() const { return static_cast<char*>(mapping_) + GuardBytes(); }
  void* Release() { return std::exchange(mapping_, nullptr); }

private:
  void* mapping_ = nullptr;
};

// The attributes of a thread on the stack, released at the end of the scope.
class Attributes {
public:
  explicit Attributes(const Stack& stack) {
    if (const int error = pthread_attr_init(&attributes_); error != 0) ThrowStartError(error);
    if (const int error = pthread_attr_setstack(&attributes_, stack.Bottom(), kStackBytes);
        error != 0) {
      pthread_attr_destroy(&attributes_);
      ThrowStartError(error);
    }
  }
  ~Attributes() { pthread_attr_destroy(&attributes_); }
  Attributes(const Attributes&) = delete;
  Attributes& operator=(const Attributes&) = delete;

  const pthread_attr_t* Get() const { return &attributes_; }

private:
  pthread_attr_t attributes_{};
};

}  // namespace

WorkerThread::WorkerThread(std::function<void()> body) {
  auto state = std::make_unique<std::function<void()>>(std::move(body));
  Stack stack;
  const Attributes attributes(stack);
  if (const int error = pthread_create(&thread_, attributes.Get(), Run, state.get()); error != 0) {
    ThrowStartError(error);
  }
  static_cast<void>(state.release());  // the thread owns it now
  stack_ = stack.Release();
}

WorkerThread::WorkerThread(WorkerThread&& other) noexcept
    : thread_(other.thread_), stack_(std::exchange(other.stack_, nullptr)) {}

WorkerThread::~WorkerThread() { Join(); }

void WorkerThread::Join() noexcept {
  if (stack_ == nullptr) return;
  pthread_join(thread_, nullptr);
  munmap(stack_, GuardBytes() + kStackBytes);
  stack_ = nullptr;
}

LAB_VARIANT_END
}  // namespace core
