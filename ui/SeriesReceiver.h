// Puts the points of a sampling into the chart's three series.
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
                 BuildProgress& progress)
      : series_{&f, &form1, &form2}, progress_(progress) {}

  // Appends (X, Y, " ", clDefault) to the series of the curve.
  void ReceivePoint(int Curve, double X, double Y) override;

private:
  chart::TLineSeries* series_[3];
  BuildProgress& progress_;
  std::int64_t points_ = 0;
};

}  // namespace ui
