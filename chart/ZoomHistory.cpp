/*
 * Keeps the chart's views in a list with an index to the current one: going back or forward only
 * moves the index, while recording drops the views ahead of it.
 */
#include "chart/ZoomHistory.h"

namespace chart {

void ZoomHistory::Reset(const ChartView& view) {
  views_.assign(1, view);
  current_ = 0;
}

void ZoomHistory::Record(const ChartView& view) {
  if (view == Current()) return;
  views_.resize(current_ + 1);
  views_.push_back(view);
  // Dropping the oldest view shifts the rest down, so current_ is set only afterwards.
  if (views_.size() > kMaxViews) views_.erase(views_.begin());
  current_ = views_.size() - 1;
}

void ZoomHistory::ReplaceCurrent(const ChartView& view) {
  views_.resize(current_ + 1);
  views_[current_] = view;
  // A step that has come back to where it began is no step.
  if (current_ > 0 && views_[current_ - 1] == view) {
    views_.pop_back();
    --current_;
  }
}

const ChartView& ZoomHistory::Back() {
  if (CanGoBack()) --current_;
  return Current();
}

const ChartView& ZoomHistory::Forward() {
  if (CanGoForward()) ++current_;
  return Current();
}

}  // namespace chart
