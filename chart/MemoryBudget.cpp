#include "chart/MemoryBudget.h"

#include <cstdio>
#include <cstring>

namespace chart {
namespace {

// Kept free for everything else the program and the system need.
constexpr std::size_t kReserveBytes = std::size_t{64} << 20;

// MemAvailable from /proc/meminfo in bytes, or 0 when it cannot be read.
std::size_t AvailableBytes() {
  std::FILE* file = std::fopen("/proc/meminfo", "r");
  if (file == nullptr) return 0;
  char line[256];
  unsigned long long kib = 0;
  while (std::fgets(line, sizeof line, file) != nullptr) {
    if (std::sscanf(line, "MemAvailable: %llu kB", &kib) == 1) break;
  }
  std::fclose(file);
  return static_cast<std::size_t>(kib) * 1024;
}

}  // namespace

bool MemoryAvailableFor(std::size_t bytes) {
  const std::size_t available = AvailableBytes();
  if (available == 0) return true;
  return bytes + kReserveBytes <= available;
}

}  // namespace chart
