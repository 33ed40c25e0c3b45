// Timings of the chart with many points: filling three series, repainting them, and a zoom step.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <cmath>
#include <memory>

#include "chart/TChart.h"
#include "ui/SeriesStyle.h"

namespace {

// The chart at its size in the window, with the window's three series of `points` points each
// on [0, 2].
std::unique_ptr<chart::TChart> FilledChart(int points) {
  auto chart = std::make_unique<chart::TChart>();
  chart->resize(681, 521);
  chart->SetTitleText(QString::fromUtf8(ui::kChartTitle));
  for (int s = 0; s < 3; ++s) {
    chart::TLineSeries& series = chart->AddSeries();
    series.SetTitle(QString::fromUtf8(ui::kSeriesStyles[s].title));
    series.SetSeriesColor(ui::kSeriesStyles[s].colour);
    for (int i = 0; i < points; ++i) {
      const double x = 2.0 * i / (points - 1);
      series.AddXY(x, std::sin(20 * x) * x + s * 1e-3, QStringLiteral(" "), chart::clDefault);
    }
  }
  chart->show();
  QApplication::processEvents();
  return chart;
}

void BM_AppendThreeSeries(benchmark::State& state) {
  const int points = static_cast<int>(state.range(0));
  for (auto _ : state) {
    auto chart = FilledChart(points);
    benchmark::DoNotOptimize(chart->Series(2).Count());
  }
  state.SetItemsProcessed(state.iterations() * 3 * points);
}
BENCHMARK(BM_AppendThreeSeries)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Repaint(benchmark::State& state) {
  auto chart = FilledChart(static_cast<int>(state.range(0)));
  for (auto _ : state) chart->RepaintNow();
}
BENCHMARK(BM_Repaint)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// One zoom into the middle of the plot and one restore, each with its repaint.
void BM_ZoomStep(benchmark::State& state) {
  auto chart = FilledChart(static_cast<int>(state.range(0)));
  const QRect plot = chart->PlotRect();
  const QPoint from = plot.topLeft() + QPoint(plot.width() / 4, plot.height() / 4);
  const QPoint to = plot.topLeft() + QPoint(plot.width() * 3 / 4, plot.height() * 3 / 4);
  for (auto _ : state) {
    QTest::mousePress(chart.get(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(chart.get(), to);
    QTest::mouseRelease(chart.get(), Qt::LeftButton, Qt::NoModifier, to);
    QTest::mousePress(chart.get(), Qt::LeftButton, Qt::NoModifier, to);
    QTest::mouseMove(chart.get(), from);
    QTest::mouseRelease(chart.get(), Qt::LeftButton, Qt::NoModifier, from);
  }
  state.counters["repaints"] = benchmark::Counter(2.0 * state.iterations());
}
BENCHMARK(BM_ZoomStep)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
