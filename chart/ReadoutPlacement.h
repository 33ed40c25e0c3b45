// Where the readout's tooltip stands: in a corner of the plot clear of the marker line, of the
// pointer and, where one is, of the curves, so that it never hides what it describes.
#pragma once

#include <QRect>
#include <QSize>
#include <vector>

namespace chart {

class TChart;

// The tooltip's gap to the plot's frame, the room it leaves on each side of the marker line and
// of the pointer, and the steps it moves by along the plot's upper and lower edge.
inline constexpr int kReadoutTipInset = 4;
inline constexpr int kReadoutTipClearance = 3;
inline constexpr int kReadoutTipStep = 8;

// The tooltip's rectangle of `tip`'s size inside `plot`, along its upper or lower edge and clear
// of the marker at `markerX`. The places are tried from the corners on the side away from the
// marker, upper before lower, moving toward the marker a step at a time, then the same on the
// marker's other side; a tip too wide for either side goes to a corner, over the marker. Places
// over the pointer (`pointerX`) are passed over while others are not. The first place that no
// rectangle of `curves` (the areas the lines take, from CurveAreas) meets is taken; where each
// meets some, the first that the fewest meet.
QRect PlaceReadoutTip(const QRect& plot, const QSize& tip, int markerX, int pointerX,
                      const std::vector<QRect>& curves);

// The areas the chart's visible lines take in the plot, a rectangle per pixel column and series:
// the column's height from the lowest to the highest point drawn in it (at most a few dozen of
// them looked at), the lines' joins to the next column and the pen's width included.
std::vector<QRect> CurveAreas(const TChart& chart);

}  // namespace chart
