// Titles on a chart's axes, saying what they measure: beside the bottom axis under its labels,
// and along the left axis, turned, left of its labels. Drawn with the chart, so in its saved
// pictures too; the plot gives up the room they take.
#pragma once

#include <QString>

namespace chart {
class TChart;
}

namespace ui {

// Empty texts take the titles away.
void SetAxisTitles(chart::TChart& chart, const QString& bottom, const QString& left);

}  // namespace ui
