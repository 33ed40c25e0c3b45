#include "ui/AxisTitles.h"

#include "chart/ChartMetrics.h"
#include "chart/TChart.h"

namespace ui {
namespace {

// Between the axis' labels and its title.
constexpr int kTitlePadding = 2;

void SetTitle(QCPAxis& axis, const QString& text) {
  axis.setLabel(text);
  axis.setLabelFont(chart::metrics::LabelFont());
  axis.setLabelColor(Qt::black);
  axis.setLabelPadding(kTitlePadding);
}

}  // namespace

void SetAxisTitles(chart::TChart& chart, const QString& bottom, const QString& left) {
  SetTitle(*chart.xAxis, bottom);
  SetTitle(*chart.yAxis, left);
  chart.ScheduleRepaint();
}

}  // namespace ui
