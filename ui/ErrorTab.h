// A tab of the errors window: a chart of the sizes of errors of the current build on a
// logarithmic axis, which a source (ui/ErrorTabSource.h) computes in a background job of the
// tab's own (ui/BackgroundJob.h). A new build, or closing the window, cancels the run and waits
// for its threads to end; a fault ends it with a message where it came. The legend's tips give
// each curve's formula (ui/ErrorCurves.h), the readout the sizes under the pointer, and Ctrl+S
// saves the picture under a name of the build's, with a caption that says what it shows.
//
// A tab computed while shown has the maxima of its errors under the chart (or the line that
// names its one curve's maximum) and, before any build, says that a build comes first; one computed
// on request has the buttons "Построить" and "Отмена", and says where a run was stopped before its
// end.
#pragma once

#include <QStringList>
#include <QWidget>
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/Build.h"
#include "ui/BackgroundJob.h"
#include "ui/ErrorTabSource.h"
#include "ui/SeriesStyle.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace chart {
class TChart;
class TLineSeries;
}  // namespace chart

namespace ui {

class MaximaTable;

class ErrorTab : public QWidget {
  Q_OBJECT

public:
  ErrorTab(std::unique_ptr<ErrorTabSource> source, QWidget* parent);
  ~ErrorTab() override;

  // Shows the errors of this build from now on: stops the run and clears what it has; a tab
  // computed while shown computes them anew while the window is shown.
  void SetBuild(const core::Build& build);
  // The window, or the tab, has been shown: a tab computed while shown computes again from the
  // start what an earlier, cancelled run left.
  void WindowShown();
  // Computes anew, as the button "Построить" does; nothing without a build that has samples.
  void Start();
  // Stops the run: what has been received stays.
  void Stop();

  // Whether the current build's result is being computed.
  bool IsComputing() const { return job_.Active() && !complete_; }
  // Whether the current build's result is all there.
  bool IsComplete() const { return complete_; }
  // The line that says where a fault, or a stop before the end, ended the run (and, in a tab
  // computed on request, before any build, that a build comes first); empty for none.
  QString Status() const;

  chart::TChart& Chart() const { return *chart_; }
  // The curve's series; null while the build has no such curve.
  chart::TLineSeries* Series(Curve curve) const;

  // The text the saved picture carries under the plot: the window's title, the maxima or the
  // chart's title, and how far the computation came.
  QStringList Caption() const;
  // lagrange-errors-N-m.csv or the like, with the experiment's departures from the defaults
  // (BuildFileName.h).
  QString PointsFileName() const;
  // Writes the complete result to path, as lagrange-sample does for the build, with the whole
  // errors while one is shown; nothing while it is not complete. Throws rtl::Exception
  // "Не удалось сохранить «<path>»: <reason>", the file as it was.
  void SavePoints(const QString& path) const;

signals:
  // The result has become complete, or is complete no more.
  void CompleteChanged(bool complete);

private:
  class Feed;

  struct Maximum {
    double value = 0.0;
    double x = 0.0;
  };

  bool ComputedWhileShown() const;
  // Whether a tab computed while shown is seen: its window, or the tab itself, is shown.
  bool Seen() const;
  void MakeChart();
  void LayOutWhileShown();
  void LayOutOnRequest();
  void ShowBuildFirst();
  void UseCurves(const std::vector<Curve>& curves);
  void Clear();
  void Run();
  void EndRun();
  void Work(const core::Build& build, std::uint64_t generation, const std::atomic<bool>& cancel);
  void Receive(std::uint64_t generation, const std::function<void()>& append,
               std::int64_t progress);
  void Plot(std::size_t row);
  void Progressed(std::uint64_t generation, std::int64_t progress);
  void Fault(std::uint64_t generation, std::int64_t at);
  void Fail(std::uint64_t generation, const std::exception_ptr& error);
  void SetStatus(const QString& text);
  void ShowMaxima();
  // The errors with a row in the maxima: all but the whole errors.
  int ErrorCount() const;
  void WholeErrorShown(int index, bool shown);
  bool ShowsWholeErrors() const;
  QString Readout(double at) const;

  std::unique_ptr<ErrorTabSource> source_;
  const ErrorTabLook& look_;
  std::optional<core::Build> build_;
  core::FormSet forms_ = core::kDefaultForms;  // whose curves the chart has
  std::vector<Curve> curves_;                  // of the chart's series, in their order
  bool complete_ = false;
  std::vector<Maximum> maxima_;  // of the first ErrorCount() curves

  chart::TChart* chart_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* status_ = nullptr;
  MaximaTable* maximaCells_ = nullptr;  // computed while shown only, without a maximum line
  QLabel* maximumLine_ = nullptr;       // computed while shown only, with one
  QLabel* buildFirst_ = nullptr;        // likewise
  QPushButton* start_ = nullptr;        // computed on request only
  QPushButton* cancel_ = nullptr;       // likewise

  BackgroundJob job_;  // last: its thread ends before the rest goes
};

}  // namespace ui
