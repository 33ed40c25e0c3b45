// A note inside the plot's upper-left corner: a line of text on a white box, where the curves of
// the window's builds rise from the lower left and leave the corner free.
#pragma once

class QCustomPlot;
class QCPItemText;

namespace chart {

// The note's item, hidden until it is given a text.
QCPItemText* AddChartNote(QCustomPlot& plot);

}  // namespace chart
