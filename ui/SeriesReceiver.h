// Puts the points of a sampling into the chart's series: F, form 1, form 2 and, where the
// sampling computes it, the barycentric form.
#pragma once

#include "core/Sampling.h"

namespace chart {
class TLineSeries;
}

namespace ui {

class BuildProgress;

class SeriesReceiver final : public core::TSampleReceiver {
public:
  SeriesReceiver(chart::TLineSeries& f, chart::TLineSeries& form1, chart::TLineSeries& form2,
                 BuildProgress& progress, chart::TLineSeries* barycentric = nullptr)
      : series_{&f, &form1, &form2, barycentric}, progress_(progress) {}

  // Appends (X, Y, " ", clDefault) to the series of the curve; curve 4 without a series of its
  // own is left out.
  void ReceivePoint(int Curve, double X, double Y) override;

private:
  chart::TLineSeries* series_[4];
  BuildProgress& progress_;
  std::int64_t points_ = 0;
};

}  // namespace ui
