// Timings of the chart with many points: filling three series, repainting them, a zoom step, a
// readout update and saving a PNG. The argument is the points of each of the three series; a
// repaint and a zoom step should cost about the same at 3·10^6 points as at 3·10^3
// (bench/chart_ratios.sh prints the ratios).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <cstdint>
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
    chart::TLineSeries& series = ui::AddStyledSeries(*chart, ui::kSeriesStyles[s].curve);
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
BENCHMARK(BM_Repaint)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(1000000)
    ->Arg(3000000)
    ->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_ZoomStep)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(1000000)
    ->Arg(3000000)
    ->Unit(benchmark::kMillisecond);

// One readout update: the nearest point's search, the text's function and the marker's repaint,
// between two places so that each update moves the marker.
void BM_ReadoutUpdate(benchmark::State& state) {
  auto chart = FilledChart(static_cast<int>(state.range(0)));
  std::int64_t calls = 0;
  chart->SetReadout([&calls](double x, int index) {
    ++calls;
    return QStringLiteral("%1: %2").arg(index).arg(x, 0, 'g', 17);
  });
  const QRect plot = chart->PlotRect();
  const QPoint places[] = {plot.topLeft() + QPoint(plot.width() / 3, plot.height() / 2),
                           plot.topLeft() + QPoint(plot.width() * 2 / 3, plot.height() / 2)};
  int turn = 0;
  for (auto _ : state) {
    chart->UpdateReadout(places[turn]);
    turn ^= 1;
  }
  if (chart->ReadoutIndex() < 0 || calls != state.iterations()) {
    state.SkipWithError("no readout");
  }
}
BENCHMARK(BM_ReadoutUpdate)->Arg(1000)->Arg(3000000)->Unit(benchmark::kMicrosecond);

// Saving the picture as PNG at the chart's size.
void BM_SavePng(benchmark::State& state) {
  auto chart = FilledChart(static_cast<int>(state.range(0)));
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("chart.png"));
  for (auto _ : state) chart->SavePicture(path);
  if (!QFileInfo(path).isFile() || QFileInfo(path).size() == 0) state.SkipWithError("no picture");
}
BENCHMARK(BM_SavePng)->Arg(1000)->Arg(3000000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
