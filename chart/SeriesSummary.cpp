/*
 * Finds the lowest and highest value of a stretch of points, and its next shown or hidden one,
 * mostly without visiting single points. Level 0 condenses runs of 2^kBaseShift points into
 * blocks, and each higher level joins pairs from the level below. Only whole blocks are stored, so
 * loose points at either end of a stretch are read directly. Clean appends keep the blocks
 * current; insertions and SetExponents just lower staleFrom_, the first point whose blocks are out
 * of date. Over and FindShown do not check it, so Refresh must run between such a change and them.
 */
#include "chart/SeriesSummary.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace chart {
namespace {

// NaN rather than an infinity, which could be a real value; it remains the result when every value
// is NaN.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// The lower of two values, NaN counting as none, the first of equal ones: what a running
// minimum that starts from a number gives.
double Lower(double a, double b) { return std::isnan(a) || b < a ? b : a; }
// Comparing with a NaN b is false, which keeps a: both (NaN, 3) and (3, NaN) give 3.
double Higher(double a, double b) { return std::isnan(a) || a < b ? b : a; }

}  // namespace

bool SeriesSummary::ShownOnLogAxis(double y) { return y > 0.0 && std::isfinite(y); }

// Exponents may be zero or negative: -3 is shown as an exponent but hidden as a plain value.
bool SeriesSummary::Shown(double y) const {
  return exponents_ ? std::isfinite(y) : ShownOnLogAxis(y);
}

void SeriesSummary::SetExponents(bool exponents) {
  if (exponents == exponents_) return;
  exponents_ = exponents;
  staleFrom_ = 0;  // the blocks' flags say what the other kind of values shows
}

// The shift drops a partial block: if a level's shift were 4, 100 points would need 6 blocks
// there.
std::size_t SeriesSummary::BytesFor(std::size_t points) {
  std::size_t bytes = 0;
  for (int level = 0; level < kLevels; ++level) {
    bytes += (points >> LevelShift(level)) * (sizeof(Block) + sizeof(std::uint8_t));
  }
  return bytes;
}

std::size_t SeriesSummary::CapacityBytes() const {
  std::size_t bytes = 0;
  for (int level = 0; level < kLevels; ++level) {
    bytes += blocks_[level].capacity() * sizeof(Block) + flags_[level].capacity();
  }
  return bytes;
}

void SeriesSummary::Reserve(std::size_t points) {
  for (int level = 0; level < kLevels; ++level) {
    blocks_[level].reserve(points >> LevelShift(level));
    flags_[level].reserve(points >> LevelShift(level));
  }
}

void SeriesSummary::Clear() {
  for (int level = 0; level < kLevels; ++level) {
    blocks_[level] = {};
    flags_[level] = {};
  }
  points_ = 0;
  staleFrom_ = 0;
  orderedByX_ = true;
}

void SeriesSummary::ComputeBase(const std::vector<SeriesPoint>& points, std::size_t block) {
  const std::size_t first = block << kBaseShift;
  Block b{kNone, kNone};
  std::uint8_t flags = 0;
  for (std::size_t i = first; i < first + (std::size_t{1} << kBaseShift); ++i) {
    const double y = points[i].y;
    b.lowest = Lower(b.lowest, y);
    b.highest = Higher(b.highest, y);
    // A mixed block carries both flags, so neither search may skip it.
    flags |= Shown(y) ? kHasShown : kHasHidden;
  }
  blocks_[0][block] = b;
  flags_[0][block] = flags;
}

void SeriesSummary::Combine(int level, std::size_t block) {
  const Block& a = blocks_[level - 1][2 * block];
  const Block& b = blocks_[level - 1][2 * block + 1];
  blocks_[level][block] = {Lower(a.lowest, b.lowest), Higher(a.highest, b.highest)};
  flags_[level][block] = flags_[level - 1][2 * block] | flags_[level - 1][2 * block + 1];
}

void SeriesSummary::Added(const std::vector<SeriesPoint>& points, std::size_t index) {
  // points already holds the new point while points_ is still the old count; equality with
  // staleFrom_ means that no earlier block is out of date.
  const bool appended = index + 1 == points.size() && staleFrom_ == points_;
  points_ = points.size();
  if (std::isnan(points[index].x)) orderedByX_ = false;
  // An insertion moves every later point, so the blocks from it on are recomputed when needed.
  if (!appended) staleFrom_ = std::min(staleFrom_, index);
  for (int level = 0; level < kLevels; ++level) {
    const std::size_t whole = points_ >> LevelShift(level);
    // A level gains a block only when the one below completes a pair, so the first unchanged level
    // ends the climb.
    if (blocks_[level].size() == whole) break;
    blocks_[level].push_back({});  // capacity is there: cannot throw
    flags_[level].push_back(0);
    // The empty block only keeps the sizes right; staleFrom_ lies at or before its points, so
    // Refresh fills it.
    if (!appended) continue;
    if (level == 0) {
      ComputeBase(points, whole - 1);
    } else {
      Combine(level, whole - 1);
    }
  }
  if (appended) staleFrom_ = points_;
}

void SeriesSummary::Refresh(const std::vector<SeriesPoint>& points) {
  if (staleFrom_ >= points_) return;
  // Lower levels go first because Combine reads their finished blocks.
  for (int level = 0; level < kLevels; ++level) {
    for (std::size_t b = staleFrom_ >> LevelShift(level); b < blocks_[level].size(); ++b) {
      if (level == 0) {
        ComputeBase(points, b);
      } else {
        Combine(level, b);
      }
    }
  }
  staleFrom_ = points_;
}

// The highest level whose block starts at first and ends by last. Callers ensure that first is a
// multiple of the base size and that at least one base block fits, else the level would be
// negative. Were kBaseShift 4, 96 to 200 would give alignment 5 - 4 = 1 and fit 7 - 1 - 4 = 2,
// hence level 1 if it exists: points 96 to 127.
int SeriesSummary::LargestBlockAt(std::size_t first, std::size_t last) {
  const int aligned = first == 0 ? kLevels - 1 : std::countr_zero(first) - kBaseShift;
  const int fits = static_cast<int>(std::bit_width(last - first)) - 1 - kBaseShift;
  return std::min({aligned, fits, kLevels - 1});
}

SeriesSummary::Extremes SeriesSummary::Over(const std::vector<SeriesPoint>& points,
                                            std::size_t first, std::size_t last) const {
  constexpr std::size_t kBase = std::size_t{1} << kBaseShift;
  Extremes e{kNone, kNone};
  std::size_t i = first;
  while (i < last) {
    if (i % kBase != 0 || last - i < kBase) {
      e.lowest = Lower(e.lowest, points[i].y);
      e.highest = Higher(e.highest, points[i].y);
      ++i;
      continue;
    }
    const int level = LargestBlockAt(i, last);
    const Block& b = blocks_[level][i >> LevelShift(level)];
    e.lowest = Lower(e.lowest, b.lowest);
    e.highest = Higher(e.highest, b.highest);
    i += std::size_t{1} << LevelShift(level);
  }
  return e;
}

std::size_t SeriesSummary::FindShown(const std::vector<SeriesPoint>& points, std::size_t first,
                                     std::size_t last, bool shown) const {
  constexpr std::size_t kBase = std::size_t{1} << kBaseShift;
  const std::uint8_t wanted = shown ? kHasShown : kHasHidden;
  std::size_t i = first;
  while (i < last) {
    if (i % kBase != 0 || last - i < kBase) {
      if (Shown(points[i].y) == shown) return i;
      ++i;
      continue;
    }
    // Down to the first block at i without what is looked for, or to a base block with it.
    int level = LargestBlockAt(i, last);
    while (level > 0 && (flags_[level][i >> LevelShift(level)] & wanted) != 0) --level;
    // Nothing wanted in this block, so it is skipped whole; otherwise the descent has ended at
    // level 0 and its points are searched singly.
    if ((flags_[level][i >> LevelShift(level)] & wanted) == 0) {
      i += std::size_t{1} << LevelShift(level);
      continue;
    }
    for (const std::size_t end = i + kBase; i < end; ++i) {
      if (Shown(points[i].y) == shown) return i;
    }
  }
  return last;
}

}  // namespace chart
