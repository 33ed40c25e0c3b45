// The errors window: where the error of each sample of a build comes from. For every sample the
// exact reference (core/ExactReference.h) splits it into the method error F* − P*, the data
// error P − P* and the rounding errors of the forms the build computes (L1 − P, L2 − P, and L3 − P
// of the barycentric form); the window draws their absolute values on a logarithmic axis and names
// each one's maximum and where it lies. The forms' whole errors L − F*, which those add up to, can
// be shown too: their legend entries are off at start. Its title names the build and, where they
// are not the defaults, its nodes and arithmetic. It opens a little below and right of the main
// window, within the screen (ui/ScreenFit.h).
//
// Its tabs (ui/ErrorTab.h) are the samples, computed only while the window is shown, the sweep
// over the degrees, computed on request, and the Lebesgue function of the build's nodes
// (core/Lebesgue.h), computed while that tab is shown, all on the core's worker pool
// (core/ErrorLoop.h) on the cores their work pays for; a new build cancels them, and closing the
// window too.
//
// "Сохранить точки…" (Ctrl+Shift+S, and in the charts' menus) saves the current tab's result,
// once it is complete, as the CSV lagrange-sample --errors, --sweep or --lebesgue writes for the
// build; with
// a whole error shown, as --errors --totals writes it. Each tab's chart saves its picture under
// Ctrl+S.
#pragma once

#include <QString>
#include <QWidget>

#include "chart/SaveFileChooser.h"
#include "core/Build.h"

class QAction;
class QTabWidget;

namespace ui {

class ErrorTab;

class ErrorView : public QWidget {
  Q_OBJECT

public:
  // A window of its own, which its parent deletes.
  explicit ErrorView(QWidget* parent = nullptr);
  ~ErrorView() override;

  // Shows the errors of this build from now on: cancels what is being computed and, while the
  // window is shown, computes the samples' errors anew.
  void SetBuild(const core::Build& build);

  // The errors of the samples, and the sweep over the degrees.
  ErrorTab& SamplesTab() const { return *samples_; }
  ErrorTab& SweepTab() const { return *sweep_; }
  // The Lebesgue function of the build's nodes.
  ErrorTab& LebesgueTab() const { return *lebesgue_; }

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

protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  ErrorTab& CurrentTab() const;
  void SavePointsAs();
  void UpdateSavePoints();

  QTabWidget* tabs_ = nullptr;
  ErrorTab* samples_ = nullptr;
  ErrorTab* sweep_ = nullptr;
  ErrorTab* lebesgue_ = nullptr;
  bool placed_ = false;  // on the screen, at the first show
  QAction* savePoints_ = nullptr;
  chart::SaveFileChooser chooseSaveFile_ = &chart::ChooseSaveFileByDialog;
};

}  // namespace ui
