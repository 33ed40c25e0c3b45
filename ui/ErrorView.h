// The errors window: where the error of each sample of a build comes from. For every sample the
// exact reference (core/ExactReference.h) splits it into the method error F* − P*, the data
// error P − P* and the rounding errors L1 − P and L2 − P of the two forms; the window draws their
// absolute values on a logarithmic axis and names each one's maximum and where it lies.
//
// The reference is computed on a worker thread, only while the window is shown; a new build, or
// closing the window, cancels it and waits for the worker to end.
//
// A second tab draws the sweep (core/ErrorSweep.h): for every degree n = 1 .. N of the build, with
// its m, the largest absolute values of the four errors and of L1 − L2 over the samples of a build
// of degree n. It is computed on request only, on a worker thread of its own; a new build, closing
// the window or its Cancel button stops it.
#pragma once

#include <QWidget>
#include <atomic>
#include <cstdint>
#include <exception>
#include <optional>
#include <thread>
#include <vector>

#include "core/My_types.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace chart {
class TChart;
class TLineSeries;
}  // namespace chart

namespace ui {

// What the errors window needs of a finished build.
struct FinishedBuild {
  std::int32_t degree;             // N
  std::int32_t pointsPerInterval;  // m
  core::Extended step;             // h
  std::int64_t samples;            // N·m + 1, or 0 when there are none
};

// One sample's abscissa and its four errors, in the order of the series.
struct ErrorSample {
  double x;
  double errors[4];  // method, data, form 1, form 2
};

class ErrorView : public QWidget {
  Q_OBJECT

public:
  // A window of its own, which its parent deletes.
  explicit ErrorView(QWidget* parent = nullptr);
  ~ErrorView() override;

  // Shows the errors of this build from now on: cancels what is being computed and, while the
  // window is shown, computes them anew.
  void SetBuild(const FinishedBuild& build);

  // Whether a worker is computing the errors of the current build.
  bool IsComputing() const { return worker_.joinable() && !complete_; }
  // Whether every sample of the current build has been received.
  bool IsComplete() const { return complete_; }

  // Starts the sweep of the current build anew, as the button "Построить" does; nothing without
  // a build that has samples.
  void StartSweep();
  // Stops the sweep, as the button "Отмена" does: what has been received stays.
  void StopSweep();
  // Whether a worker is computing the sweep.
  bool IsSweeping() const { return sweepWorker_.joinable() && !sweepComplete_; }
  // Whether the maxima of every degree of the current build have been received.
  bool IsSweepComplete() const { return sweepComplete_; }

  QTabWidget* Tabs;
  chart::TChart* Chart;
  chart::TLineSeries* Series[4];  // method, data, form 1, form 2
  QProgressBar* Progress;
  QLabel* Maxima;

  // The second tab.
  chart::TChart* SweepChart;
  chart::TLineSeries* SweepSeries[5];  // method, data, form 1, form 2, L1 − L2; against n
  QPushButton* SweepStart;
  QPushButton* SweepCancel;
  QProgressBar* SweepProgress;
  QLabel* SweepStatus;

signals:
  // The errors of the current build are all there.
  void Completed();
  // The sweep of the current build is all there.
  void SweepCompleted();

protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

  // The samples tab's readout at the abscissa x of a point of the first series: x and the four
  // errors' sizes with 17 significant digits, from the series' points (0 where a series has none
  // at x: an exact zero).
  QString SampleReadout(double x) const;

private:
  void RestartSamples();
  void Start();
  void Stop();
  void Work(FinishedBuild build, std::uint64_t generation);
  void Receive(std::uint64_t generation, const std::vector<ErrorSample>& samples,
               std::int64_t done);
  void Fail(std::uint64_t generation, const std::exception_ptr& error);
  void ShowMaxima();
  void ClearSweep();
  void SweepWork(FinishedBuild build, std::uint64_t generation);
  void ReceiveSweep(std::uint64_t generation, std::int32_t n, const std::vector<double>& maxima,
                    std::int64_t done);
  void SweepProgressed(std::uint64_t generation, std::int64_t done);
  void SweepFault(std::uint64_t generation, std::int32_t n);
  void SweepFail(std::uint64_t generation, const std::exception_ptr& error);
  void EndSweep();

  std::optional<FinishedBuild> build_;
  bool complete_ = false;
  std::uint64_t generation_ = 0;  // of the build whose results are wanted
  std::thread worker_;
  std::atomic<bool> cancel_{false};

  struct Maximum {
    double value = 0.0;
    double x = 0.0;
  };
  Maximum maxima_[4];

  bool sweepComplete_ = false;
  std::uint64_t sweepGeneration_ = 0;  // of the sweep whose results are wanted
  std::int64_t sweepTotal_ = 0;        // samples over all degrees
  std::thread sweepWorker_;
  std::atomic<bool> sweepCancel_{false};
};

}  // namespace ui
