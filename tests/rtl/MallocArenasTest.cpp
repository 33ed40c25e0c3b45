// The C library's arenas under an address-space cap: few enough to leave the cap to the program.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <optional>

#include "rtl/MallocArenas.h"

namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;

TEST(MallocArenas, UnderACapTheyReserveAnEighthOfItAtMost) {
  struct Case {
    std::optional<std::size_t> cap;
    int arenas;
  };
  const Case cases[] = {
      {std::nullopt, 4}, {100 * kMiB, 1},  {360 * kMiB, 1},  {511 * kMiB, 1},   {512 * kMiB, 2},
      {600 * kMiB, 2},   {1024 * kMiB, 3}, {1536 * kMiB, 4}, {16384 * kMiB, 4}, {0, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.arenas, rtl::MallocArenasFor(c.cap)) << (c.cap ? *c.cap / kMiB : 0) << " MB";
  }
}

// Caps the process's address space and reads the cap back: 0 when it reads what was set.
int ReadBackACap() {
  const rlimit limit{400 * kMiB, RLIM_INFINITY};
  if (setrlimit(RLIMIT_AS, &limit) != 0) return 2;
  const auto cap = rtl::AddressSpaceCap();
  return cap && *cap == 400 * kMiB ? 0 : 1;
}

TEST(MallocArenasDeathTest, TheCapIsTheProcesssOwn) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::_Exit(ReadBackACap()), testing::ExitedWithCode(0), "");
}

}  // namespace
