// What one tab of the errors window computes (ui/ErrorTab.h), and how what it computes becomes the
// rows of the tab's chart: one row per abscissa, ascending (a sample's x, a degree n), with a
// value for each of the tab's curves. The samples tab (ui/ErrorViewSamples.cpp) and the sweep tab
// (ui/ErrorViewSweep.cpp) are the two sources; the tab does the rest.
#pragma once

#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/Build.h"
#include "core/ExactReference.h"
#include "core/Forms.h"
#include "core/UnboundedDouble.h"
#include "ui/SeriesStyle.h"

namespace ui {

// One sample's abscissa, F there and its errors (the barycentric form's 0 for a build without it).
struct ErrorSample {
  double x;
  double f;
  core::SampleErrors errors;
};

// How a tab runs and what it is called.
struct ErrorTabLook {
  enum class Start {
    kWhileShown,  // computed while the window is shown; with the maxima of its errors
    // Likewise, but begun only while the tab itself is shown: a run of its own beside the
    // samples' only when asked for by a look at it.
    kWhileTabShown,
    kOnRequest,  // computed when its button asks, with a button that cancels
  };
  Start start;
  const char* chartTitle;  // UTF-8, as all of these
  const char* abscissa;    // the bottom axis' title and the readout's first line: "x", "n"
  const char* index;       // what a fault or a stop names its place by: "k", "n"
  const char* fileStem;    // of the picture and the points saved: "lagrange-errors"
  bool inSweep;            // whether the legend's tips speak of the largest errors of a degree
  const char* ordinate;    // the left axis' title: kErrorAxisTitle
  // A tab computed while shown with one curve: the line under the chart that names its maximum
  // and where it lies, "%1" the maximum and "%2" its x; null for the table of the maxima.
  const char* maximumLine;
};

// The way a run hands its results over from the job's thread: each call is queued to the tab's
// thread and taken there only while the run is still the tab's current one.
class ErrorTabFeed {
public:
  virtual ~ErrorTabFeed() = default;
  // Rows that `append` adds to the source's, and the progress after them, in the steps of
  // ErrorTabSource::ProgressSteps.
  virtual void Rows(std::function<void()> append, std::int64_t progress) const = 0;
  // The progress alone.
  virtual void Progress(std::int64_t progress) const = 0;
  // A fault ends the run at the place `at` (of ErrorTabLook::index); the rows before it stay.
  virtual void Fault(std::int64_t at) const = 0;
};

class ErrorTabSource {
public:
  virtual ~ErrorTabSource() = default;

  virtual const ErrorTabLook& Look() const = 0;
  // The chart's curves for a build of these forms, in their order.
  virtual std::vector<Curve> Curves(core::FormSet forms) const = 0;
  // The progress bar's steps for the build.
  virtual int ProgressSteps(const core::Build& build) const = 0;
  // How many rows the complete result of the build has.
  virtual std::size_t CompleteRows(const core::Build& build) const = 0;

  // On the job's thread: computes the build's result and hands it over through `feed`; touches
  // no widget and none of the rows, and stops soon once `cancel` is set. What it throws ends the
  // run with a message.
  virtual void Compute(const core::Build& build, const ErrorTabFeed& feed,
                       const std::atomic<bool>& cancel) = 0;

  // The rows received so far.
  virtual std::size_t Rows() const = 0;
  virtual double Abscissa(std::size_t row) const = 0;
  virtual core::UnboundedDouble Value(std::size_t row, Curve curve) const = 0;
  // Keeps the first `rows` rows only.
  virtual void Truncate(std::size_t rows) = 0;

  // Writes the complete result as lagrange-sample does for the build's forms; withTotals, with
  // the forms' whole errors where the source has them. Throws rtl::Exception "Не удалось
  // сохранить «<path>»: <reason>", the file as it was.
  virtual void Save(const QString& path, core::FormSet forms, bool withTotals) const = 0;
};

// The errors of every sample of the build (core/ErrorLoop.h), while the window is shown.
std::unique_ptr<ErrorTabSource> MakeSamplesSource();
// The largest errors of every degree n = 1 .. N (core/ErrorSweep.h), on request.
std::unique_ptr<ErrorTabSource> MakeSweepSource();
// The Lebesgue function of the build's nodes at its samples (core/Lebesgue.h), while the window
// is shown.
std::unique_ptr<ErrorTabSource> MakeLebesgueSource();

}  // namespace ui
