// The lowest and highest value of a series over blocks of 16·2^k points, so that the extremes of
// any run of points come from O(log n) blocks and at most 30 single points, and runs of values a
// logarithmic axis shows (or leaves out) are found as quickly.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "chart/SeriesPoint.h"

namespace chart {

class SeriesSummary {
public:
  // Lowest and highest value that is not NaN (the first of equal ones), NaN when there is none.
  struct Extremes {
    double lowest, highest;
  };

  // What the blocks of `points` points take.
  static std::size_t BytesFor(std::size_t points);
  std::size_t CapacityBytes() const;
  // Room for `points` points, so that Added() never allocates. Throws std::bad_alloc or
  // std::length_error, leaving the summary as it was apart from its capacity.
  void Reserve(std::size_t points);
  // Forgets every point and frees the blocks.
  void Clear();
  // After points[index] was stored (at the end, or inserted before later points).
  void Added(const std::vector<SeriesPoint>& points, std::size_t index);
  // Brings the blocks an insertion left stale up to date; does not allocate.
  void Refresh(const std::vector<SeriesPoint>& points);

  // False once a point with a NaN x was stored: the points are then not ordered by x.
  bool OrderedByX() const { return orderedByX_; }
  // The extremes of the values of points [first, last). Needs Refresh() after the last change.
  Extremes Over(const std::vector<SeriesPoint>& points, std::size_t first, std::size_t last) const;
  // The first index in [first, last) whose value a logarithmic axis shows (Shown)
  // when `shown`, or leaves out when not; `last` when none. Needs Refresh() too.
  std::size_t FindShown(const std::vector<SeriesPoint>& points, std::size_t first, std::size_t last,
                        bool shown) const;

  // Whether a logarithmic axis shows a value: a positive finite one, or any finite one of a
  // series whose values are log10 already (TLineSeries::SetValuesAreExponents).
  static bool ShownOnLogAxis(double y);
  bool Shown(double y) const;
  void SetExponents(bool exponents);
  bool Exponents() const { return exponents_; }

private:
  struct Block {
    double lowest, highest;
  };
  // Blocks of level k hold 16·2^k points; a level keeps only whole blocks.
  static constexpr int kBaseShift = 4;
  static constexpr int kLevels = 28;
  // Per block: whether it holds values a logarithmic axis shows, and values it leaves out.
  static constexpr std::uint8_t kHasShown = 1, kHasHidden = 2;

  static int LevelShift(int level) { return kBaseShift + level; }
  // The largest level whose block starts at `first` (a multiple of 16) and ends by `last`.
  static int LargestBlockAt(std::size_t first, std::size_t last);
  void ComputeBase(const std::vector<SeriesPoint>& points, std::size_t block);
  void Combine(int level, std::size_t block);

  std::array<std::vector<Block>, kLevels> blocks_;
  std::array<std::vector<std::uint8_t>, kLevels> flags_;
  std::size_t points_ = 0;
  std::size_t staleFrom_ = 0;  // blocks holding points from here on need Refresh()
  bool orderedByX_ = true;
  bool exponents_ = false;
};

}  // namespace chart
