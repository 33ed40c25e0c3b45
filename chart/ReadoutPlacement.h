// Where the readout's tooltip stands: in a corner of the plot clear of the marker line, of the
// pointer and, where one is, of the curves, so that it never hides what it describes.
#pragma once

#include <QRect>
#include <QSize>
#include <vector>

namespace chart {

class TChart;

// The tooltip's gap to the plot's frame, and the room it leaves on each side of the marker line
// and of the pointer.
inline constexpr int kReadoutTipInset = 4;
inline constexpr int kReadoutTipClearance = 3;

// The tooltip's rectangle of `tip`'s size inside `plot`. The corners are tried in this order:
// the upper and the lower one on the side away from the marker at `markerX`, then those on its
// side; a corner whose columns hold the marker or the pointer (`pointerX`) is passed over while
// another is clear of both. Of the rest, the first that no rectangle of `curves` (the areas the
// lines take, from CurveAreas) meets is taken; where each meets some, the one that the fewest meet.
QRect PlaceReadoutTip(const QRect& plot, const QSize& tip, int markerX, int pointerX,
                      const std::vector<QRect>& curves);

// The areas the chart's visible lines take in the plot, a rectangle per pixel column and series:
// the column's height from the lowest to the highest point drawn in it (at most a few dozen of
// them looked at), the lines' joins to the next column and the pen's width included.
std::vector<QRect> CurveAreas(const TChart& chart);

}  // namespace chart
