// Linked into the test programs before the chart's library, these definitions are the ones the
// program takes; the library's object files that hold the real ones are then left out.
#include "tests/support/ChartSeams.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <mutex>

#include "chart/SafeFileCalls.h"

namespace testing_support {
namespace {

std::mutex mutex;
std::optional<chart::MemoryFigures> steeredMemory;
std::optional<FileFailure> fileFailure;
std::array<int, 5> callsSoFar{};

// True, with errno set, when this call is the one to fail.
bool Fails(FileCall call) {
  const std::lock_guard lock(mutex);
  if (!fileFailure || fileFailure->call != call) return false;
  if (++callsSoFar[static_cast<std::size_t>(call)] != fileFailure->nth) return false;
  errno = fileFailure->error;
  return true;
}

}  // namespace

void SteerSystemMemory(std::optional<chart::MemoryFigures> figures) {
  const std::lock_guard lock(mutex);
  steeredMemory = figures;
}

void FailFileCall(std::optional<FileFailure> failure) {
  const std::lock_guard lock(mutex);
  fileFailure = failure;
  callsSoFar.fill(0);
}

}  // namespace testing_support

namespace chart {

MemoryFigures SystemMemory() {
  {
    const std::lock_guard lock(testing_support::mutex);
    if (testing_support::steeredMemory) return *testing_support::steeredMemory;
  }
  return ReadSystemMemory();
}

}  // namespace chart

namespace chart::sys {

using testing_support::Fails;
using testing_support::FileCall;

int Open(const char* name, int flags, mode_t mode) {
  return Fails(FileCall::kOpen) ? -1 : ::open(name, flags, mode);
}

ssize_t Write(int fd, const void* data, std::size_t size) {
  return Fails(FileCall::kWrite) ? -1 : ::write(fd, data, size);
}

int Fsync(int fd) { return Fails(FileCall::kFsync) ? -1 : ::fsync(fd); }

int Close(int fd) {
  if (Fails(FileCall::kClose)) {
    const int error = errno;
    ::close(fd);  // closed all the same, as close(2) does when it reports an error
    errno = error;
    return -1;
  }
  return ::close(fd);
}

int Rename(const char* from, const char* to) {
  return Fails(FileCall::kRename) ? -1 : std::rename(from, to);
}

}  // namespace chart::sys
