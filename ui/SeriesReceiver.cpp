/*
 * Sorts sampled points into their curves' series and counts them for the progress.
 */
#include "ui/SeriesReceiver.h"

#include "chart/TLineSeries.h"
#include "ui/BuildProgress.h"

namespace ui {

void SeriesReceiver::ReceivePoint(int Curve, double X, double Y) {
  static const QString kLabel = QStringLiteral(" ");
  // Curves count from 1: curve 4 reads series_[3], which may be null.
  chart::TLineSeries* const series = series_[Curve - 1];
  if (series != nullptr) series->AddXY(X, Y, kLabel, chart::clDefault);
  progress_.Tick(++points_);
}

}  // namespace ui
