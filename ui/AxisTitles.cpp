#include "ui/AxisTitles.h"

#include "chart/ChartMetrics.h"
#include "chart/TChart.h"

namespace ui {
namespace {

// Between the axis' labels and its title.
constexpr int kTitlePadding = 2;

void StyleTitle(QCPAxis& axis) {
  axis.setLabelFont(chart::metrics::LabelFont());
  axis.setLabelColor(Qt::black);
  axis.setLabelPadding(kTitlePadding);
}

}  // namespace

void SetAxisTitles(chart::TChart& chart, const QString& bottom, const QString& left) {
  StyleTitle(*chart.xAxis);
  StyleTitle(*chart.yAxis);
  // The bottom axis' label also carries the shared part of its labels deep in a zoom.
  chart.SetBottomTitle(bottom);
  chart.yAxis->setLabel(left);
  chart.ScheduleRepaint();
}

}  // namespace ui
