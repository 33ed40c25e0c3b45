// Cuts a line segment to a rectangle in data coordinates, so that only the visible part of a
// line is mapped to pixels, however far its ends lie outside.
#pragma once

namespace chart {

struct DataPoint {
  double x, y;
};

// Bounds may be infinite.
struct DataRect {
  double left, right, bottom, top;
};

// Replaces a and b by the ends of the part of the segment a–b inside the rectangle and returns
// true, or returns false when no part of it is inside (or an end is not finite). Each new end
// is computed from the nearer old end and lies on the rectangle's edge exactly, so the cut
// keeps its place to the last bits of the visible values even when an end is of the order of
// the largest double.
bool ClipSegment(DataPoint& a, DataPoint& b, const DataRect& rect);

}  // namespace chart
