// The views a chart has shown, to step back and forward through its zooms and scrolls as a
// browser steps through the pages it has shown.
#pragma once

#include <qcustomplot.h>

#include <cstddef>
#include <vector>

namespace chart {

// What the axes show: the automatic scaling, which follows the points, or fixed ranges (as
// TChart::BottomRange and LeftRange give them).
struct ChartView {
  bool automatic = true;
  QCPRange bottom, left;

  friend bool operator==(const ChartView& a, const ChartView& b) {
    if (a.automatic || b.automatic) return a.automatic == b.automatic;
    return a.bottom == b.bottom && a.left == b.left;
  }
};

class ZoomHistory {
public:
  // The views kept at most; the oldest go first.
  static constexpr std::size_t kMaxViews = 100;

  // Only `view`, as at start, where it is the automatic scaling.
  void Reset(const ChartView& view = ChartView());
  // The user has moved to `view`: it follows the current one, and the views ahead of that are
  // dropped. Nothing where it is the current one.
  void Record(const ChartView& view);
  // The current view becomes `view`, for a step the user is still taking (a run of wheel
  // notches), so that the whole step goes back at once.
  void ReplaceCurrent(const ChartView& view);

  bool CanGoBack() const { return current_ > 0; }
  bool CanGoForward() const { return current_ + 1 < views_.size(); }
  // Step to the view before or after the current one and return it; the current one where there
  // is none.
  const ChartView& Back();
  const ChartView& Forward();
  const ChartView& Current() const { return views_[current_]; }

private:
  std::vector<ChartView> views_{ChartView()};
  std::size_t current_ = 0;
};

}  // namespace chart
