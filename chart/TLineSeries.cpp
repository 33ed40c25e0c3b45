#include "chart/TLineSeries.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <stdexcept>

#include "chart/MemoryBudget.h"
#include "chart/TChart.h"

namespace chart {

void TLineSeries::SetTitle(const QString& title) {
  title_ = title;
  Changed();
}

void TLineSeries::SetSeriesColor(TColor colour) {
  seriesColour_ = colour;
  Changed();
}

void TLineSeries::SetValuesAreExponents(bool exponents) {
  exponents_ = exponents;
  summary_.SetExponents(exponents);
  Changed();
}

void TLineSeries::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  chart_.OnSeriesVisibility(*this);
}

void TLineSeries::SetListedInLegend(bool listed) {
  if (listed == listed_) return;
  listed_ = listed;
  Changed();
}

void TLineSeries::Clear() {
  points_.clear();
  points_.shrink_to_fit();
  summary_.Clear();
  CountBytes();
  labels_.clear();
  bounds_ = Bounds{};
  pointColours_ = 0;
  chart_.OnSeriesCleared();
  Changed();
}

TColor TLineSeries::ValueColor(int index) const {
  const TColor colour = points_[index].colour;
  return colour == clDefault ? seriesColour_ : colour;
}

// Capacity grows by half at a time, and only while the system can hold the new block and all
// series together stay within half of the physical memory: past that the append fails with
// std::bad_alloc rather than having the desktop swap, or the process killed later for touching
// the memory. A refused block is reported the same way as one the allocator refuses.
void TLineSeries::Grow() {
  const std::size_t capacity = points_.capacity();
  if (points_.size() < capacity) return;
  const std::size_t limit =
      std::min<std::size_t>(points_.max_size(), std::numeric_limits<int>::max());
  if (capacity >= limit) throw std::bad_alloc();
  const std::size_t wanted = std::min(limit, std::max<std::size_t>(1024, capacity + capacity / 2));
  if (!pointBytes_.MayGrowTo(wanted * sizeof(Point) + SeriesSummary::BytesFor(wanted))) {
    throw std::bad_alloc();
  }
  // Either reservation may fail after the other succeeded: the points stay, and what is held is
  // counted either way.
  try {
    points_.reserve(wanted);
    summary_.Reserve(points_.capacity());
  } catch (const std::length_error&) {
    CountBytes();
    throw std::bad_alloc();
  } catch (const std::bad_alloc&) {
    CountBytes();
    throw;
  }
  CountBytes();
}

void TLineSeries::CountBytes() {
  pointBytes_.Set(points_.capacity() * sizeof(Point) + summary_.CapacityBytes());
}

const SeriesSummary& TLineSeries::Summary() const {
  summary_.Refresh(points_);
  return summary_;
}

// Consecutive points mostly carry the same label: they share one stored text.
std::uint32_t TLineSeries::LabelIndex(const QString& label) {
  if (!labels_.empty() && labels_.back() == label) {
    return static_cast<std::uint32_t>(labels_.size() - 1);
  }
  labels_.push_back(label);
  return static_cast<std::uint32_t>(labels_.size() - 1);
}

int TLineSeries::AddXY(double X, double Y, const QString& Label, TColor Colour) {
  Grow();
  const Point point{X, Y, Colour, LabelIndex(Label)};
  std::size_t index = points_.size();
  if (!points_.empty() && X < points_.back().x) {
    // After the last point whose X is not greater, so that equal X keep their order.
    const auto after = std::upper_bound(points_.begin(), points_.end(), X,
                                        [](double x, const Point& p) { return x < p.x; });
    index = static_cast<std::size_t>(after - points_.begin());
    points_.insert(after, point);  // capacity is there: cannot throw
  } else {
    points_.push_back(point);
  }
  summary_.Added(points_, index);
  if (points_.size() == 1) {
    bounds_ = Bounds{X, X, Y, Y};
  } else {
    bounds_.minX = std::min(bounds_.minX, X);
    bounds_.maxX = std::max(bounds_.maxX, X);
    bounds_.minY = std::min(bounds_.minY, Y);
    bounds_.maxY = std::max(bounds_.maxY, Y);
  }
  if (Colour != clDefault) ++pointColours_;
  Changed();
  return static_cast<int>(index);
}

void TLineSeries::Changed() { chart_.ScheduleRepaint(); }

}  // namespace chart
