// One point of a line series as the series stores it.
#pragma once

#include <cstdint>

#include "chart/TColor.h"

namespace chart {

struct SeriesPoint {
  double x;
  double y;
  TColor colour;
  std::uint32_t label;  // index into the series' label texts
};
static_assert(sizeof(SeriesPoint) == 24, "a point costs 24 bytes");

}  // namespace chart
