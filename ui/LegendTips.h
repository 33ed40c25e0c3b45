// Tooltips on a chart's legend entries: resting the pointer on the row of a series shows what
// that series is. The chart itself knows only its rows; the window says what each one means.
#pragma once

#include <QString>
#include <functional>

namespace chart {
class TChart;
}

namespace ui {

// From now on, the tooltip over the legend row of chart.Series(index) is tipOf(index); none where
// it is empty, nor elsewhere on the chart. The chart owns what this installs.
void ExplainLegendEntries(chart::TChart& chart, std::function<QString(int index)> tipOf);

}  // namespace ui
