// The probe that tells whether some more threads can run at once.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "rtl/ThreadProbe.h"

namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;

// Caps the address space at what is mapped now and `extra` more: a thread's stack (8 MB by
// default) then cannot be had beyond that. False where that cannot be done.
bool CapAddressSpace(std::size_t extra) {
  std::FILE* file = std::fopen("/proc/self/statm", "r");
  if (file == nullptr) return false;
  unsigned long long pages = 0;
  const bool read = std::fscanf(file, "%llu", &pages) == 1;
  std::fclose(file);
  if (!read) return false;
  const rlimit cap{pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) + extra, RLIM_INFINITY};
  return setrlimit(RLIMIT_AS, &cap) == 0;
}

// In a child: 0 when the probe says no where a few stacks cannot be had, and yes again for none.
int ProbeUnderACap() {
  if (!CapAddressSpace(4 * kMiB)) return 2;
  if (rtl::ThreadsCanStart(3)) return 1;
  return rtl::ThreadsCanStart(0) ? 0 : 3;
}

TEST(ThreadProbe, ThreadsStartWhereNothingLimitsThem) { EXPECT_TRUE(rtl::ThreadsCanStart(3)); }

TEST(ThreadProbeDeathTest, SaysNoWhereTheirStacksCannotBeHad) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::_Exit(ProbeUnderACap()), testing::ExitedWithCode(0), "");
}

}  // namespace
