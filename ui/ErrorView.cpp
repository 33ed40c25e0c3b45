/*
 * Holds three error tabs in one window, each with a run of its own, and one shared action that
 * saves the points of the tab in front. A new build goes to all three tabs; hiding the window by a
 * close, or destroying it, stops their runs. The action is enabled anew whenever a tab's
 * completeness changes or another tab comes to the front.
 */
#include "ui/ErrorView.h"

#include <QAction>
#include <QCoreApplication>
#include <QHideEvent>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>
#include <utility>

#include "chart/TChart.h"
#include "ui/ErrorTab.h"
#include "ui/ErrorTabSource.h"
#include "ui/ErrorViewTexts.h"
#include "ui/LabApplication.h"
#include "ui/PointsSaveDialog.h"
#include "ui/ScreenFit.h"

namespace ui {
namespace {

constexpr QSize kSize{860, 600};
// After the first show, when the window manager has framed the window.
constexpr int kFrameKnownMs = 100;

inline constexpr char kSamplesTabTitle[] = QT_TRANSLATE_NOOP("ErrorsWindow", "По точкам");
inline constexpr char kSweepTabTitle[] = QT_TRANSLATE_NOOP("ErrorsWindow", "По степеням");
inline constexpr char kLebesgueTabTitle[] = QT_TRANSLATE_NOOP("ErrorsWindow", "Функция Лебега");

}  // namespace

ErrorView::ErrorView(QWidget* parent) : QWidget(parent, Qt::Window) {
  // This window left open does not keep the application running once the others are closed.
  setAttribute(Qt::WA_QuitOnClose, false);
  auto* windowLayout = new QVBoxLayout(this);
  tabs_ = new QTabWidget(this);
  windowLayout->addWidget(tabs_);
  samples_ = new ErrorTab(MakeSamplesSource(), tabs_);
  sweep_ = new ErrorTab(MakeSweepSource(), tabs_);
  tabs_->addTab(samples_, QCoreApplication::translate("ErrorsWindow", kSamplesTabTitle));
  lebesgue_ = new ErrorTab(MakeLebesgueSource(), tabs_);
  tabs_->addTab(sweep_, QCoreApplication::translate("ErrorsWindow", kSweepTabTitle));
  tabs_->addTab(lebesgue_, QCoreApplication::translate("ErrorsWindow", kLebesgueTabTitle));

  savePoints_ = new QAction(QCoreApplication::translate("ErrorsWindow", "Сохранить точки…"), this);
  savePoints_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  savePoints_->setEnabled(false);
  connect(savePoints_, &QAction::triggered, this, &ErrorView::SavePointsAs);
  addAction(savePoints_);
  for (ErrorTab* tab : {samples_, sweep_, lebesgue_}) {
    tab->Chart().AddMenuAction(savePoints_);
    connect(tab, &ErrorTab::CompleteChanged, this, &ErrorView::UpdateSavePoints);
  }
  connect(tabs_, &QTabWidget::currentChanged, this, &ErrorView::UpdateSavePoints);
  // A tab switch sends the window no show event, so a tab that waits to be seen itself is told
  // here. The call starts nothing while the tab is hidden, complete or already running.
  connect(tabs_, &QTabWidget::currentChanged, this, [this] { lebesgue_->WindowShown(); });
  setWindowTitle(ErrorsWindowTitle(std::nullopt));
  resize(kSize);
}

// Ends the runs while this window's members still exist; the tabs are children, deleted later by
// the QWidget base.
ErrorView::~ErrorView() {
  lebesgue_->Stop();
  sweep_->Stop();
  samples_->Stop();
}

ErrorTab& ErrorView::CurrentTab() const {
  if (tabs_->currentWidget() == lebesgue_) return *lebesgue_;
  return tabs_->currentWidget() == sweep_ ? *sweep_ : *samples_;
}

void ErrorView::SetSaveFileChooser(chart::SaveFileChooser chooser) {
  // An empty chooser brings back the ordinary dialog.
  chooseSaveFile_ = chooser ? std::move(chooser) : &chart::ChooseSaveFileByDialog;
}

QString ErrorView::PointsFileName() const { return CurrentTab().PointsFileName(); }

void ErrorView::SavePoints(const QString& path) const { CurrentTab().SavePoints(path); }

void ErrorView::SavePointsAs() {
  try {
    // A direct call passes by the action's disabled state; without this check the dialog could ask
    // for a path and ErrorTab::SavePoints would then write nothing.
    if (!savePoints_->isEnabled()) return;
    SavePointsThroughDialog(this, chooseSaveFile_, PointsFileName(),
                            [this](const QString& path) { SavePoints(path); });
  } catch (...) {
    LabApplication::Instance()->HandleCurrentException();
  }
}

// Asks the front tab, not the signal's argument: samples completed behind an unfinished sweep
// leave the action disabled.
void ErrorView::UpdateSavePoints() { savePoints_->setEnabled(CurrentTab().IsComplete()); }

void ErrorView::SetBuild(const core::Build& build) {
  // Stops the sweep's old run before the samples start computing the new build.
  sweep_->SetBuild(build);
  setWindowTitle(ErrorsWindowTitle(build));
  samples_->SetBuild(build);
  lebesgue_->SetBuild(build);
}

void ErrorView::showEvent(QShowEvent* event) {
  // Only the first show places the window, so reopening it does not undo the user's move.
  if (!placed_) {
    // By the main window and within the screen; once the window manager has framed it, its own
    // frame is checked again.
    placed_ = true;
    PlaceOnScreen(*this, parentWidget() != nullptr ? parentWidget()->window() : nullptr, kSize);
    QTimer::singleShot(kFrameKnownMs, this, [this] { KeepOnScreen(*this); });
  }
  QWidget::showEvent(event);
  // What an earlier, cancelled computation of the samples left is computed again from the start;
  // the sweep keeps what it has.
  samples_->WindowShown();
  lebesgue_->WindowShown();
}

// A close, not a minimisation, ends the computations.
void ErrorView::hideEvent(QHideEvent* event) {
  if (!event->spontaneous()) {
    // The rows received stay in each tab.
    samples_->Stop();
    sweep_->Stop();
    lebesgue_->Stop();
  }
  QWidget::hideEvent(event);
}

}  // namespace ui
