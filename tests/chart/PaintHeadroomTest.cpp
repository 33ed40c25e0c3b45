// Under an address-space cap the chart keeps room for Qt's painting, and the memory budget counts
// only what the cap leaves.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <optional>

#include "chart/MemoryBudget.h"
#include "chart/PaintHeadroom.h"

namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;

// Caps the child's address space at what it has mapped now and `extra` more; false when the
// figures or the cap cannot be had.
bool CapAddressSpace(std::size_t extra) {
  const rlimit none{RLIM_INFINITY, RLIM_INFINITY};
  if (setrlimit(RLIMIT_AS, &none) != 0) return false;
  // Far more than anything mapped: the room then tells what is mapped.
  const rlimit probe{std::size_t{1} << 46, RLIM_INFINITY};
  if (setrlimit(RLIMIT_AS, &probe) != 0) return false;
  const auto room = chart::AddressSpaceRoom();
  if (!room) return false;
  const std::size_t mapped = (std::size_t{1} << 46) - *room;
  const rlimit cap{mapped + extra, RLIM_INFINITY};
  return setrlimit(RLIMIT_AS, &cap) == 0;
}

// Runs `check` in a child process; the test passes when it returns 0 there.
template <typename Check>
void ExpectInAChild(Check check) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::_Exit(check()), testing::ExitedWithCode(0), "");
}

TEST(PaintHeadroom, NotHeldWhereTheAddressSpaceIsNotCapped) {
  rlimit current{};
  getrlimit(RLIMIT_AS, &current);
  if (current.rlim_cur != RLIM_INFINITY) GTEST_SKIP() << "this process runs under a cap";
  chart::HoldPaintHeadroom();
  EXPECT_FALSE(chart::PaintHeadroomHeld());
  EXPECT_FALSE(chart::AddressSpaceRoom().has_value());
}

TEST(PaintHeadroomDeathTest, HeldUnderACapAndGivenBackWhileTheOutermostRoomIsOpen) {
  ExpectInAChild([] {
    if (!CapAddressSpace(200 * kMiB)) return 2;
    const std::size_t before = chart::AddressSpaceRoom().value_or(0);
    chart::HoldPaintHeadroom();
    if (!chart::PaintHeadroomHeld()) return 3;
    const std::size_t held = chart::AddressSpaceRoom().value_or(0);
    if (before - held < chart::kPaintHeadroomBytes) return 4;
    {
      const chart::PaintRoom outer;
      if (chart::PaintHeadroomHeld()) return 5;
      if (chart::AddressSpaceRoom().value_or(0) < before - kMiB) return 6;
      { const chart::PaintRoom inner; }
      if (chart::PaintHeadroomHeld()) return 7;  // the inner room must not take it back
    }
    return chart::PaintHeadroomHeld() ? 0 : 8;
  });
}

TEST(PaintHeadroomDeathTest, TooLittleRoomLeavesItUnheld) {
  ExpectInAChild([] {
    if (!CapAddressSpace(chart::kPaintHeadroomBytes / 2)) return 2;
    chart::HoldPaintHeadroom();
    return chart::PaintHeadroomHeld() ? 1 : 0;
  });
}

TEST(SeriesMemoryDeathTest, WhatIsAvailableIsNoMoreThanTheCapLeaves) {
  ExpectInAChild([] {
    if (!CapAddressSpace(100 * kMiB)) return 2;
    const std::size_t room = chart::AddressSpaceRoom().value_or(0);
    if (room > 100 * kMiB || room < 90 * kMiB) return 3;
    if (chart::AddressSpaceFits(room)) return 4;
    // Within the room but not with the reserve kept for the rest of the program.
    if (chart::MemoryAvailableFor(room - kMiB)) return 5;
    if (!chart::AddressSpaceFits(kMiB)) return 6;
    return chart::MemoryAvailableFor(kMiB) ? 0 : 7;
  });
}

}  // namespace
