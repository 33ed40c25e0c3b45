// The main window: the chart, the N and m fields, the two command buttons and the button (and
// F2) that opens the errors window.
#pragma once

#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>

#include "chart/SaveFileChooser.h"
#include "core/Build.h"
#include "core/Experiment.h"
#include "ui/ErrorView.h"
// Before the global Form1 below: its Curve::Form1, declared after, would shadow that name.
#include "ui/SeriesStyle.h"

namespace Ui {
class TForm1;
}

namespace chart {
class TChart;
class TLineSeries;
}  // namespace chart

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

class BuildProgress;
class ExperimentSettings;
class FunctionSettings;

class TForm1 : public QWidget {
  Q_OBJECT

public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // The components, as the form description creates them.
  chart::TChart* Chart1;
  QLineEdit* Edit2;
  QLabel* Label2;
  QPushButton* btBuild;
  QPushButton* btExit;
  QPushButton* btErrors;
  chart::TLineSeries* Series1;
  chart::TLineSeries* Series2;
  chart::TLineSeries* Series3;
  QLineEdit* Edit1;
  QLabel* Label1;
  // The barycentric form's series, fourth, while the chart shows an experiment with it; null
  // (and no such series in the chart) otherwise.
  chart::TLineSeries* Series4 = nullptr;

public slots:
  void btBuildClick();
  void btExitClick();
  // Shows the errors window for the last finished build, empty before the first one; restores it
  // from minimised and raises it.
  void btErrorsClick();

public:
  // The settings for the next build, below "Погрешности".
  ExperimentSettings* Settings() const { return settings_; }
  // The function and the interval for the next build, above N and m.
  FunctionSettings* Function() const { return function_; }
  // The build whose points the chart shows, all of them or, after a build that was cancelled or
  // failed, those before it stopped; none before the first build. While a build runs the chart
  // shows what it showed before.
  const std::optional<core::Build>& ShownBuild() const { return shown_; }
  bool ShownBuildIsComplete() const { return shownComplete_; }
  // The errors window, once it has been opened.
  ErrorView* ErrorWindow() const { return errors_; }
  // The chart menu's "Сохранить точки…" (Ctrl+Shift+S), enabled once a build has finished; the
  // picture's "Сохранить рисунок…" answers Ctrl+S.
  QAction* SavePointsAction() const { return savePoints_; }
  // Where the points' and the picture's save dialogs ask; the system's dialog by default and for
  // an empty one.
  void SetSaveFileChooser(chart::SaveFileChooser chooser);
  // Writes the last build's points as `lagrange-sample N m` with the build's experiment
  // (--nodes, --barycentric, --arithmetic, --function, --interval) does, byte for byte. Nothing is
  // left under the name when the write fails; throws rtl::Exception with the system's reason.
  void SavePoints(const QString& path) const;
  // The chart's readout for sample k of the last finished build, while the chart shows it: k, x, F,
  // form 1, form 2 (and the barycentric form, for a build that computes it) with 17 significant
  // digits, and form 1 − form 2 rounded once from the extended values and in units in the last
  // place of the larger of them (ui/UlpDifference.h). The line of a series hidden in the chart is
  // left out, and the two of the difference unless both forms are shown. The sample is computed
  // anew by the build (core::Build::Sample); empty without a build, for a k outside it or for a
  // build without an evaluator.
  QString SampleReadout(std::int64_t k) const;

protected:
  void showEvent(QShowEvent* event) override;
  // A close during a long build ends the build as Cancel does; the window closes once the build
  // has unwound.
  void closeEvent(QCloseEvent* event) override;

private:
  void Build();
  void SetUpSeries();
  // Adds or removes Series4 as the experiment asks.
  void UseBarycentricSeries(bool used);
  void ApplyOuterSize();
  void SetUpMenu();
  void SavePointsAs();
  // The chart now shows the points of `build`, all of them when `complete`.
  void SetShownBuild(const core::Build& build, bool complete);
  // Under the saved picture: what the chart shows.
  QStringList PictureCaption() const;

  std::unique_ptr<Ui::TForm1> form_;
  bool sized_ = false;
  BuildProgress* build_ = nullptr;  // the build in progress
  bool closeAfterBuild_ = false;
  std::optional<core::Build> lastBuild_;
  // The last build while its points are the chart's: none while a build runs or after one failed.
  std::optional<core::Build> readoutBuild_;
  ErrorView* errors_ = nullptr;
  ExperimentSettings* settings_ = nullptr;
  FunctionSettings* function_ = nullptr;
  std::optional<core::Build> shown_;
  bool shownComplete_ = true;
  QAction* savePoints_ = nullptr;
  chart::SaveFileChooser chooseSaveFile_ = &chart::ChooseSaveFileByDialog;
};

// The main window, once created.
extern TForm1* Form1;

}  // namespace ui
