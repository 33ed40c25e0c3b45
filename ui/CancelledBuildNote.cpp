#include "ui/CancelledBuildNote.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace ui {
namespace {

// Decimals enough for x to change from one sample to the next: those of the step's first
// significant digit.
int DecimalsOfStep(double step) {
  if (!(step > 0.0) || !std::isfinite(step)) return 4;
  constexpr int kMostDecimals = 17;
  // The margin keeps a step of exactly 10^-d, rounded to a double, at d decimals.
  const double decimals = std::ceil(-std::log10(step) - 1e-9);
  return std::clamp(static_cast<int>(decimals), 0, kMostDecimals);
}

}  // namespace

QString CancelledBuildNote(std::int64_t lastSample, std::int64_t samples, double x, double step) {
  if (lastSample < 0) {
    return QCoreApplication::translate("MainWindow", "Построение отменено до первой точки (из %1)")
        .arg(samples);
  }
  return QCoreApplication::translate("MainWindow",
                                     "Построение отменено: точки до x = %1 (k = %2 из %3)")
      .arg(QString::number(x, 'f', DecimalsOfStep(step)))
      .arg(lastSample)
      .arg(samples);
}

}  // namespace ui
