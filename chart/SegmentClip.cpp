#include "chart/SegmentClip.h"

#include <algorithm>
#include <cmath>

namespace chart {
namespace {

bool Finite(const DataPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Liang–Barsky: narrows [t0, t1] by the half plane p·t <= q. False when nothing is left.
bool Narrow(double p, double q, double& t0, double& t1) {
  if (p == 0.0) return q >= 0.0;
  const double t = q / p;
  if (p < 0.0) {
    if (t > t1) return false;
    t0 = std::max(t0, t);
  } else {
    if (t < t0) return false;
    t1 = std::min(t1, t);
  }
  return true;
}

enum class Edge { None, Left, Right, Bottom, Top };

// The point at parameter t, from the nearer end, put exactly onto the edge that gave t.
DataPoint PointAt(const DataPoint& a, const DataPoint& b, double t, Edge edge,
                  const DataRect& rect) {
  DataPoint p = t <= 0.5 ? DataPoint{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}
                         : DataPoint{b.x - (1 - t) * (b.x - a.x), b.y - (1 - t) * (b.y - a.y)};
  switch (edge) {
    case Edge::Left:
      p.x = rect.left;
      break;
    case Edge::Right:
      p.x = rect.right;
      break;
    case Edge::Bottom:
      p.y = rect.bottom;
      break;
    case Edge::Top:
      p.y = rect.top;
      break;
    case Edge::None:
      break;
  }
  // Rounding in a steep segment may put the other coordinate off the edge: back into the
  // rectangle, which moves the drawn line by less than its rounding.
  p.x = std::clamp(p.x, rect.left, rect.right);
  p.y = std::clamp(p.y, rect.bottom, rect.top);
  return p;
}

bool ClipFinite(DataPoint& a, DataPoint& b, const DataRect& rect) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  double t0 = 0.0, t1 = 1.0;
  Edge edge0 = Edge::None, edge1 = Edge::None;
  struct HalfPlane {
    double p, q;
    Edge edge;
  };
  const HalfPlane planes[] = {{-dx, a.x - rect.left, Edge::Left},
                              {dx, rect.right - a.x, Edge::Right},
                              {-dy, a.y - rect.bottom, Edge::Bottom},
                              {dy, rect.top - a.y, Edge::Top}};
  for (const HalfPlane& h : planes) {
    const double before0 = t0, before1 = t1;
    if (!Narrow(h.p, h.q, t0, t1)) return false;
    if (t0 != before0) edge0 = h.edge;
    if (t1 != before1) edge1 = h.edge;
  }
  if (t0 > t1) return false;
  const DataPoint start = t0 > 0.0 ? PointAt(a, b, t0, edge0, rect) : a;
  const DataPoint end = t1 < 1.0 ? PointAt(a, b, t1, edge1, rect) : b;
  a = start;
  b = end;
  return true;
}

}  // namespace

bool ClipSegment(DataPoint& a, DataPoint& b, const DataRect& rect) {
  if (!Finite(a) || !Finite(b)) return false;
  if (std::isfinite(b.x - a.x) && std::isfinite(b.y - a.y)) return ClipFinite(a, b, rect);
  // Ends of opposite sign near the largest double: the same cut on everything halved, which is
  // exact for such values.
  DataPoint ha{a.x / 2, a.y / 2}, hb{b.x / 2, b.y / 2};
  const DataRect hr{rect.left / 2, rect.right / 2, rect.bottom / 2, rect.top / 2};
  if (!ClipFinite(ha, hb, hr)) return false;
  a = {ha.x * 2, ha.y * 2};
  b = {hb.x * 2, hb.y * 2};
  return true;
}

}  // namespace chart
