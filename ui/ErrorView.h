// The errors window: where the error of each sample of a build comes from. For every sample the
// exact reference (core/ExactReference.h) splits it into the method error F* − P*, the data
// error P − P* and the rounding errors of the forms the build computes (L1 − P, L2 − P, and L3 − P
// of the barycentric form); the window draws their absolute values on a logarithmic axis and names
// each one's maximum and where it lies. The forms' whole errors L − F*, which those add up to, can
// be shown too: their legend entries are off at start. Each legend entry's tooltip gives its
// curve's formula (ui/ErrorCurves.h), the axes say what they measure, and the readouts of both tabs
// give the errors under the pointer. Its title names the build and, where they are not the
// defaults, its nodes and arithmetic. It opens a little below and right of the main window, within
// the screen (ui/ScreenFit.h).
//
// The errors are computed on the core's worker pool (core/ErrorLoop.h), on the cores their work
// pays for, driven from a background job (ui/BackgroundJob.h), only while the window is shown; a
// new build, or closing the window, cancels it and waits for its threads to end. A sample where the
// sampling faults ends the computation there, and the window says so.
//
// A second tab draws the sweep (core/ErrorSweep.h): for every degree n = 1 .. N of the build, with
// its m, the largest absolute values of the errors and of L1 − L2 over the samples of a build of
// degree n on the build's experiment. It is computed on request only, by a background job of its
// own; a new build, closing the window or its Cancel button stops it, and a degree that faults ends
// it with a message, as does a sweep stopped before its end.
//
// "Сохранить точки…" (Ctrl+Shift+S, and in the charts' menus) saves the current tab's result,
// once it is complete, as the CSV lagrange-sample --errors or --sweep writes for the build; with
// a whole error shown, as --errors --totals writes it. Each tab's chart saves its picture under
// Ctrl+S with a name of the build's, and the picture says what it shows: the build, the maxima or
// the sweep's state.
#pragma once

#include <QStringList>
#include <QWidget>
#include <atomic>
#include <cstdint>
#include <exception>
#include <optional>
#include <vector>

#include "chart/SaveFileChooser.h"
#include "core/Build.h"
#include "core/ErrorSweep.h"
#include "core/ExactReference.h"
#include "core/UnboundedDouble.h"
#include "ui/BackgroundJob.h"
#include "ui/SeriesStyle.h"

class QAction;
class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace chart {
class TChart;
class TLineSeries;
}  // namespace chart

namespace ui {

class MaximaTable;

// One sample's abscissa, F there and its errors (the barycentric form's 0 for a build without it).
struct ErrorSample {
  double x;
  double f;
  core::SampleErrors errors;
};

class ErrorView : public QWidget {
  Q_OBJECT

public:
  // A window of its own, which its parent deletes.
  explicit ErrorView(QWidget* parent = nullptr);
  ~ErrorView() override;

  // Shows the errors of this build from now on: cancels what is being computed and, while the
  // window is shown, computes them anew.
  void SetBuild(const core::Build& build);

  // Whether the errors of the current build are being computed.
  bool IsComputing() const { return samplesJob_.Active() && !complete_; }
  // Whether every sample of the current build has been received.
  bool IsComplete() const { return complete_; }

  // Starts the sweep of the current build anew, as the button "Построить" does; nothing without
  // a build that has samples.
  void StartSweep();
  // Stops the sweep, as the button "Отмена" does: what has been received stays.
  void StopSweep();
  // Whether the sweep is being computed.
  bool IsSweeping() const { return sweepJob_.Active() && !sweepComplete_; }
  // Whether the maxima of every degree of the current build have been received.
  bool IsSweepComplete() const { return sweepComplete_; }

  QTabWidget* Tabs;
  chart::TChart* Chart;
  // Method, data, form 1, form 2; a form's null while the build does not compute it.
  chart::TLineSeries* Series[4];
  // Fifth, while the build has the barycentric form: that form's error; null otherwise.
  chart::TLineSeries* BarycentricSeries = nullptr;
  // After those, hidden at start: the whole errors of form 1, form 2 and, while the build has it,
  // the barycentric form (null otherwise). Each holds its points only while it is shown.
  chart::TLineSeries* TotalSeries[3] = {};
  QProgressBar* Progress;
  MaximaTable* MaximaCells;  // the maxima so far: each error's largest size and where it lies
  QLabel* Maxima;            // under them, where a fault ended the computation
  QLabel* BuildFirst;        // before any build: that a build comes first

  // The second tab.
  chart::TChart* SweepChart;
  // Method, data, form 1, form 2, L1 − L2, against n; a form's null while the build does not
  // compute it, L1 − L2 while it does not compute both.
  chart::TLineSeries* SweepSeries[5];
  // Sixth, while the build has the barycentric form: that form's largest error; null otherwise.
  chart::TLineSeries* SweepBarycentricSeries = nullptr;
  QPushButton* SweepStart;
  QPushButton* SweepCancel;
  QProgressBar* SweepProgress;
  QLabel* SweepStatus;  // a fault, or a stop before the end, and the degree where it came

  // The texts the tabs' saved pictures carry under the plot.
  QStringList SamplesCaption() const;
  QStringList SweepCaption() const;

  // "Сохранить точки…": enabled while the current tab's result is complete.
  QAction* SavePointsAction() const { return savePoints_; }
  // Where the points' save dialog asks; ChooseSaveFileByDialog by default and for an empty one.
  void SetSaveFileChooser(chart::SaveFileChooser chooser);
  // The name the dialog offers for the current tab: lagrange-errors-N-m.csv or
  // lagrange-sweep-N-m.csv, with the experiment's departures from the defaults (BuildFileName.h).
  QString PointsFileName() const;
  // Writes the current tab's complete result to path, as lagrange-sample --errors N m or
  // --sweep N m with the build's --nodes, --forms and --arithmetic prints it, and with
  // --totals while a whole error is shown; nothing while it is not complete. Throws
  // rtl::Exception "Не удалось сохранить «<path>»: <reason>", the file as it was.
  void SavePoints(const QString& path) const;

signals:
  // The errors of the current build are all there.
  void Completed();
  // The sweep of the current build is all there.
  void SweepCompleted();

protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

  // The samples tab's readout at the abscissa x of a point of the first series: x and the
  // errors' sizes, from the samples received, in the text lagrange-sample writes them
  // (core/UnboundedDouble.h): 17 significant digits, whatever the exponent, 0 for an exact zero;
  // a series hidden in the chart is left out.
  QString SampleReadout(double x) const;
  // The sweep tab's, likewise at the degree n: n and the largest sizes there.
  QString SweepReadout(double n) const;

private:
  void RestartSamples();
  void Start();
  void Stop();
  void Work(const core::Build& build, std::uint64_t generation, const std::atomic<bool>& cancel);
  void Receive(std::uint64_t generation, const std::vector<ErrorSample>& samples,
               std::int64_t done);
  void SampleFault(std::uint64_t generation, std::int64_t k);
  void Fail(std::uint64_t generation, const std::exception_ptr& error);
  void ShowMaxima();
  void ShowBuildFirst();
  // Makes the series of both charts and the maxima's rows those of the forms the build computes.
  void UseForms(core::FormSet forms);
  // A whole error's series shown gets the points of the samples so far; hidden, it lets them go.
  void WholeErrorShown(int index, bool shown);
  // Makes the samples chart's series those of `curves`, keeping the ones it has in their place
  // and the legend's choices of those that come again.
  void UseSampleCurves(const std::vector<Curve>& curves);
  // Likewise the sweep chart's.
  void UseSweepCurves(const std::vector<Curve>& curves);
  // The samples tab's errors with a row in the maxima: all but the whole errors.
  int ErrorCount() const;
  // Whether a whole error is shown, and so saved with the points.
  bool ShowsWholeErrors() const;
  QWidget* MakeSamplesTab();
  QWidget* MakeSweepTab();
  void SetUpChart(chart::TChart& chart, const char* title, const char* bottomTitle);
  void SetUpPicture(chart::TChart& chart, const char* stem);
  void ClearSweep();
  void SweepWork(const core::Build& build, std::uint64_t generation,
                 const std::atomic<bool>& cancel);
  void ReceiveSweep(std::uint64_t generation, std::int32_t n, const core::ErrorMaxima& maxima,
                    std::int64_t done);
  void SweepProgressed(std::uint64_t generation, std::int64_t done);
  void SweepFault(std::uint64_t generation, std::int32_t n);
  void SweepFail(std::uint64_t generation, const std::exception_ptr& error);
  void EndSweep();
  void SavePointsAs();
  void UpdateSavePoints();

  std::optional<core::Build> build_;
  core::FormSet forms_ = core::kDefaultForms;  // whose curves the charts have
  std::vector<Curve> curves_;                  // of the samples chart's series, in their order
  std::vector<Curve> sweepCurves_;             // of the sweep chart's
  bool placed_ = false;                        // on the screen, at the first show
  bool complete_ = false;
  BackgroundJob samplesJob_;
  std::vector<ErrorSample> samples_;  // in order of k, as received

  struct Maximum {
    double value = 0.0;
    double x = 0.0;
  };
  Maximum maxima_[5];

  bool sweepComplete_ = false;
  std::int32_t sweepDegree_ = 0;  // the last degree received
  std::int64_t sweepTotal_ = 0;   // samples over all degrees
  BackgroundJob sweepJob_;
  std::vector<core::ErrorMaxima> sweepMaxima_;  // of n = 1, 2, ..., as received

  QAction* savePoints_ = nullptr;
  chart::SaveFileChooser chooseSaveFile_ = &chart::ChooseSaveFileByDialog;
};

}  // namespace ui
