/*
 * Weighs a block of point storage against three limits: half of the physical memory for the series
 * together, the memory available without swapping, and a capped address space. A process-wide
 * counter sums what the series hold, and SeriesBytes::Set moves it by the change in one share.
 * MayGrowTo only answers and reserves nothing, so the counter follows once Set is called.
 */
#include "chart/MemoryBudget.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace chart {
namespace {

// Kept free for everything else the program and the system need.
constexpr std::size_t kReserveBytes = std::size_t{64} << 20;
// Kept free of a capped address space beside the room held back for painting (PaintHeadroom.h):
// the libraries' own small allocations while the program runs.
constexpr std::size_t kAddressReserveBytes = std::size_t{8} << 20;

// Relaxed order is enough: the counter is a sum on its own and publishes no other data.
std::atomic<std::size_t> seriesBytesHeld{0};

MemoryFigures ReadProcMeminfo() {
  MemoryFigures figures;
  std::FILE* file = std::fopen("/proc/meminfo", "r");
  if (file == nullptr) return figures;
  char line[256];
  while (std::fgets(line, sizeof line, file) != nullptr) {
    unsigned long long kib = 0;
    // sscanf gives 1 only if the label matched and a number followed; a figure never found stays
    // 0, which sets no limit.
    if (std::sscanf(line, "MemTotal: %llu kB", &kib) == 1) {
      figures.totalBytes = static_cast<std::size_t>(kib) * 1024;
    } else if (std::sscanf(line, "MemAvailable: %llu kB", &kib) == 1) {
      figures.availableBytes = static_cast<std::size_t>(kib) * 1024;
    }
  }
  std::fclose(file);
  return figures;
}

}  // namespace

std::optional<std::size_t> AddressSpaceRoom() {
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::nullopt;
  std::FILE* file = std::fopen("/proc/self/statm", "r");
  if (file == nullptr) return std::nullopt;
  unsigned long long pages = 0;
  const bool read = std::fscanf(file, "%llu", &pages) == 1;
  std::fclose(file);
  if (!read) return std::nullopt;
  const auto mapped =
      static_cast<std::size_t>(pages) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const auto cap = static_cast<std::size_t>(limit.rlim_cur);
  // A limit can be lowered below what is already mapped; the unsigned difference would then wrap
  // to a huge room.
  return cap > mapped ? cap - mapped : 0;
}

// The system's figures: /proc/meminfo's (the address-space cap is checked apart, by
// AddressSpaceFits).
MemoryFigures ReadSystemMemory() { return ReadProcMeminfo(); }

namespace {

bool BlockAvailable(std::size_t bytes, std::size_t availableBytes) {
  if (availableBytes == 0) return true;
  // Comparing first keeps the subtraction from wrapping. With 100 MiB available, 36 MiB passes and
  // 37 MiB does not.
  return bytes <= availableBytes && availableBytes - bytes >= kReserveBytes;
}

}  // namespace

bool AddressSpaceFits(std::size_t bytes) {
  const auto room = AddressSpaceRoom();
  return !room || (bytes <= *room && *room - bytes >= kAddressReserveBytes);
}

bool MemoryAvailableFor(std::size_t bytes) {
  return BlockAvailable(bytes, SystemMemory().availableBytes) && AddressSpaceFits(bytes);
}

bool SeriesGrowthFits(std::size_t heldBytes, std::size_t oldBytes, std::size_t newBytes,
                      const MemoryFigures& memory) {
  // The replaced block leaves the sum, yet the new one must be available in full. With 16 GiB in
  // total, 6 held and 2 replaced, others is 4, so 4 passes the half and 5 does not.
  const std::size_t others = heldBytes - std::min(heldBytes, oldBytes);
  const std::size_t limit = memory.totalBytes / 2;
  if (memory.totalBytes != 0 && (newBytes > limit || others > limit - newBytes)) return false;
  return BlockAvailable(newBytes, memory.availableBytes);
}

std::size_t SeriesBytesHeld() { return seriesBytesHeld.load(std::memory_order_relaxed); }

bool SeriesBytes::MayGrowTo(std::size_t bytes) const {
  return SeriesGrowthFits(SeriesBytesHeld(), bytes_, bytes, SystemMemory()) &&
         AddressSpaceFits(bytes);
}

void SeriesBytes::Set(std::size_t bytes) {
  // The branches keep the unsigned difference from going below zero.
  if (bytes >= bytes_) {
    seriesBytesHeld.fetch_add(bytes - bytes_, std::memory_order_relaxed);
  } else {
    seriesBytesHeld.fetch_sub(bytes_ - bytes, std::memory_order_relaxed);
  }
  bytes_ = bytes;
}

}  // namespace chart
