// The chart's note after a build the user cancelled: where the points stop.
#pragma once

#include <QString>
#include <cstdint>

namespace ui {

// "Построение отменено: точки до x = <x> (k = <lastSample> из <samples>)", the last sample whose
// points all arrived, with x in as many decimals as the step `step` needs to tell samples
// apart; "Построение отменено до первой точки (из <samples>)" for lastSample < 0.
QString CancelledBuildNote(std::int64_t lastSample, std::int64_t samples, double x, double step);

}  // namespace ui
