// The chart's menu, its commands and their keys.
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMessageBox>
#include <QStandardPaths>
#include <exception>

#include "chart/AxisLimitsDialog.h"
#include "chart/ChartPicture.h"
#include "chart/SaveFolder.h"
#include "chart/TChart.h"

namespace chart {

// The keys of the view's commands work wherever the chart is shown in the active window, as the
// actions belong to the chart itself; those of the picture's are the window's to give.
void TChart::CreateActions() {
  savePicture_ = new QAction(texts_.savePicture, this);
  copyPicture_ = new QAction(texts_.copyPicture, this);
  back_ = new QAction(texts_.back, this);
  forward_ = new QAction(texts_.forward, this);
  restoreScaling_ = new QAction(texts_.restoreScaling, this);
  fitLeft_ = new QAction(texts_.fitLeft, this);
  axisLimits_ = new QAction(texts_.axisLimits, this);
  // Both picture commands run inside RunCommand, as an exception must not pass through Qt's signal
  // delivery.
  connect(savePicture_, &QAction::triggered, this,
          [this] { RunCommand([this] { SavePictureAs(); }); });
  connect(copyPicture_, &QAction::triggered, this,
          [this] { RunCommand([this] { CopyPictureToClipboard(*this, PictureCaption()); }); });
  connect(back_, &QAction::triggered, this, &TChart::GoBack);
  connect(forward_, &QAction::triggered, this, &TChart::GoForward);
  connect(restoreScaling_, &QAction::triggered, this, &TChart::RestoreAutomaticScaling);
  // fitSeries_ is read when the action fires, so a later OfferFitLeftToSeries needs no new
  // connection.
  connect(fitLeft_, &QAction::triggered, this, [this] { FitLeftToSeries(fitSeries_); });
  connect(axisLimits_, &QAction::triggered, this, &TChart::EditAxisLimits);

  back_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
  forward_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));
  restoreScaling_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
  for (QAction* action : {back_, forward_, restoreScaling_}) addAction(action);
  UpdateHistoryActions();
}

// The list is read only while ShowMenu builds the menu: an action added after that appears once
// OfferFitLeftToSeries has dropped the built menu and it opens again.
void TChart::AddMenuAction(QAction* action) { windowActions_.push_back(action); }

// CreateActions must have run, as the actions are used unchecked. A built menu holds these same
// actions, so its entries follow at once and only its tooltip is set separately.
void TChart::SetTexts(const ChartTexts& texts) {
  texts_ = texts;
  savePicture_->setText(texts_.savePicture);
  copyPicture_->setText(texts_.copyPicture);
  back_->setText(texts_.back);
  forward_->setText(texts_.forward);
  restoreScaling_->setText(texts_.restoreScaling);
  fitLeft_->setText(texts_.fitLeft);
  axisLimits_->setText(texts_.axisLimits);
  if (menu_ != nullptr) menu_->setToolTip(texts_.menuHint);
}

void TChart::SetSaveFileChooser(SaveFileChooser chooser) {
  chooseSaveFile_ = chooser ? std::move(chooser) : SaveFileChooser(&ChooseSaveFileByDialog);
}

QMenu* TChart::OpenMenu() const { return menu_ != nullptr && menu_->isVisible() ? menu_ : nullptr; }

void TChart::ShowMenu(const QPoint& pos) {
  if (menu_ == nullptr) {
    menu_ = new QMenu(this);
    // What a right drag does, which the menu cannot offer: the menu itself says it.
    menu_->setToolTip(texts_.menuHint);
    menu_->addAction(savePicture_);
    menu_->addAction(copyPicture_);
    menu_->addAction(back_);
    menu_->addAction(forward_);
    menu_->addAction(restoreScaling_);
    // A negative index means that no series is offered. The choice is fixed in the built menu,
    // which is why OfferFitLeftToSeries discards it.
    if (fitSeries_ >= 0) menu_->addAction(fitLeft_);
    menu_->addAction(axisLimits_);
    if (!windowActions_.empty()) menu_->addSeparator();
    for (QAction* action : windowActions_) menu_->addAction(action);
  }
  menu_->popup(mapToGlobal(pos));
}

void TChart::RunCommand(const std::function<void()>& command) {
  try {
    command();
  } catch (...) {
    // The handler runs inside the catch block, so it can rethrow the current exception with a bare
    // throw to learn its type.
    if (errorHandler_) {
      errorHandler_();
      return;
    }
    QString text = QStringLiteral("Error");
    try {
      // Rethrown to sort it by type: a std::exception gives its text, read as UTF-8, and anything
      // else leaves the plain "Error".
      throw;
    } catch (const std::exception& e) {
      text = QString::fromUtf8(e.what());
    } catch (...) {
    }
    QMessageBox::critical(this, QString(), text);
  }
}

void TChart::SavePictureAs() {
  const QString name = pictureName_ ? pictureName_() : texts_.pictureName;
  const QString path =
      chooseSaveFile_(this, SuggestedSavePath(name, QStandardPaths::PicturesLocation),
                      PictureFileFilters(texts_.pictureTypes));
  // An empty path ends the command with nothing written. Otherwise the folder is remembered after
  // the write, so an exception there skips it.
  if (path.isEmpty()) return;
  SavePicture(path);
  RememberSaveFolder(path);
}

void TChart::SavePicture(const QString& path) {
  WritePicture(*this, path, TitleText(), PictureCaption());
}

// The chart's own actions are its children, not the menu's, so they outlive the menu. The index is
// not checked here: FitLeftToSeries ignores one outside the series.
void TChart::OfferFitLeftToSeries(int index) {
  fitSeries_ = index;
  delete menu_;  // made anew with the entry when it next opens
  menu_ = nullptr;
}

// CancelMouseMode comes first so that a scroll under way becomes its own history step before
// ShowLimits records another.
void TChart::EditAxisLimits() {
  CancelMouseMode();
  HideReadout();
  if (const auto limits = AskAxisLimits(this, ShownLimits(), logarithmic_, texts_.limits))
    ShowLimits(*limits);
}

}  // namespace chart
