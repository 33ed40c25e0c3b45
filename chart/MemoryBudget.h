// How much memory the chart's series may take: never more than half of the physical memory
// together, so that the desktop does not start swapping for a chart, and never a block the system
// cannot give without swapping or its out-of-memory killer stepping in.
#pragma once

#include <cstddef>
#include <optional>

namespace chart {

// What the system tells of its memory, in bytes; 0 where it does not tell.
struct MemoryFigures {
  std::size_t totalBytes = 0;      // MemTotal, the physical memory
  std::size_t availableBytes = 0;  // MemAvailable, what can be had without swapping
};

// The figures the chart goes by: those of ReadSystemMemory(). Defined alone in
// chart/SystemMemory.cpp, so that a program may link a definition of its own in its place.
MemoryFigures SystemMemory();
// The figures from /proc/meminfo.
MemoryFigures ReadSystemMemory();

// Where the address space is capped (ulimit -v), what is left of it: the cap less the address
// space the process has mapped now. None where it is not capped or the figures cannot be read.
std::optional<std::size_t> AddressSpaceRoom();

// Where the address space is capped, whether `bytes` more fit into what is left of it with a
// small reserve (the room for painting is held back apart: PaintHeadroom.h). True elsewhere.
bool AddressSpaceFits(std::size_t bytes);

// False when the system reports less available memory than `bytes` (plus a reserve). Where the
// system does not tell, true.
bool MemoryAvailableFor(std::size_t bytes);

// Whether the series, holding `heldBytes` of point storage together, may replace one block of
// `oldBytes` by a block of `newBytes`: not when they would then hold more than half of the
// physical memory, nor when the new block is not available (see MemoryAvailableFor). A figure of
// 0 sets no limit.
bool SeriesGrowthFits(std::size_t heldBytes, std::size_t oldBytes, std::size_t newBytes,
                      const MemoryFigures& memory);

// The point storage that all series of the process hold, in bytes.
std::size_t SeriesBytesHeld();

// One series' share of SeriesBytesHeld(), given back when it ends.
class SeriesBytes {
public:
  SeriesBytes() = default;
  ~SeriesBytes() { Set(0); }
  SeriesBytes(const SeriesBytes&) = delete;
  SeriesBytes& operator=(const SeriesBytes&) = delete;

  // Whether the share may become `bytes` (SeriesGrowthFits with the system's figures).
  bool MayGrowTo(std::size_t bytes) const;
  void Set(std::size_t bytes);

private:
  std::size_t bytes_ = 0;
};

}  // namespace chart
