#include "ui/Main.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QShowEvent>
#include <QTimer>

#include "chart/TChart.h"
#include "core/BuildPreparation.h"
#include "core/My_types.h"
#include "core/Sampling.h"
#include "ui/BuildProgress.h"
#include "ui/KeyboardRules.h"
#include "ui/LabApplication.h"
#include "ui/SeriesReceiver.h"
#include "ui/SeriesStyle.h"
#include "ui/lagrange-lab.xpm"
#include "ui_Main.h"

namespace ui {

TForm1* Form1 = nullptr;

namespace {

constexpr QPoint kPosition{148, 156};
constexpr QSize kOuterSize{870, 640};

// Keeps the chart from repainting half-filled series while a long build processes events.
class RepaintSuspension {
public:
  explicit RepaintSuspension(chart::TChart& chart) : chart_(chart) {
    chart_.SetRepaintSuspended(true);
  }
  ~RepaintSuspension() { chart_.SetRepaintSuspended(false); }

private:
  chart::TChart& chart_;
};

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), form_(std::make_unique<Ui::TForm1>()) {
  form_->setupUi(this);
  Chart1 = form_->Chart1;
  Edit2 = form_->Edit2;
  Label2 = form_->Label2;
  btBuild = form_->btBuild;
  btExit = form_->btExit;
  btErrors = form_->btErrors;
  Edit1 = form_->Edit1;
  Label1 = form_->Label1;
  SetUpSeries();

  auto* keys = new KeyboardRules(this);
  keys->WatchButton(btBuild);
  keys->WatchButton(btExit);
  keys->WatchEdit(Edit2);
  keys->WatchEdit(Edit1);
  new QShortcut(QKeySequence(Qt::Key_F2), this, this, &TForm1::btErrorsClick);

  setWindowIcon(QIcon(QPixmap(lagrange_lab_icon)));
  move(kPosition);
  Edit2->setFocus(Qt::OtherFocusReason);
  Edit2->selectAll();
}

TForm1::~TForm1() = default;

void TForm1::SetUpSeries() {
  Chart1->SetTitleText(QString::fromUtf8(kChartTitle));
  Series1 = &Chart1->AddSeries();
  Series1->SetTitle(QString::fromUtf8(kFunctionTitle));
  Series1->SetSeriesColor(kFunctionColour);
  Series2 = &Chart1->AddSeries();
  Series2->SetTitle(QString::fromUtf8(kForm1Title));
  Series2->SetSeriesColor(kForm1Colour);
  Series3 = &Chart1->AddSeries();
  Series3->SetTitle(QString::fromUtf8(kForm2Title));
  Series3->SetSeriesColor(kForm2Colour);
}

// The stored size is the outer one; the frame is known only once the window is shown.
void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!sized_) {
    sized_ = true;
    ApplyOuterSize();
    QTimer::singleShot(100, this, &TForm1::ApplyOuterSize);
  }
}

void TForm1::ApplyOuterSize() {
  const QSize frame = frameGeometry().size() - size();
  resize(kOuterSize - frame);
  move(kPosition);  // the frame's corner, now that the frame is known
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (build_ != nullptr) {
    build_->Cancel();
    closeAfterBuild_ = true;
    event->ignore();
    return;
  }
  if (errors_ != nullptr) errors_->close();
  QWidget::closeEvent(event);
}

void TForm1::btBuildClick() {
  try {
    Build();
  } catch (const BuildCancelled&) {
    // Cancelled by the user: the points so far stay, and there is nothing to report.
  } catch (...) {
    LabApplication::Instance()->HandleCurrentException();
  }
  if (closeAfterBuild_) {
    closeAfterBuild_ = false;
    close();
  }
}

void TForm1::btExitClick() { close(); }

void TForm1::btErrorsClick() {
  try {
    if (errors_ == nullptr) {
      errors_ = new ErrorView(this);
      if (lastBuild_) errors_->SetBuild(*lastBuild_);
    }
    errors_->show();
    errors_->raise();
    errors_->activateWindow();
  } catch (...) {
    LabApplication::Instance()->HandleCurrentException();
  }
}

void TForm1::Build() {
  const core::PreparedBuild build =
      core::PrepareBuild(Edit1->text().toStdString(), Edit2->text().toStdString());
  Series1->Clear();
  Series2->Clear();
  Series3->Clear();
  BuildProgress progress(this, build.points);
  const QScopedValueRollback running(build_, &progress);
  SeriesReceiver receiver(*Series1, *Series2, *Series3, progress);
  const RepaintSuspension suspension(*Chart1);
  core::SampleCurves(build.degree, build.pointsPerInterval, build.step, receiver);
  lastBuild_ = FinishedBuild{build.degree, build.pointsPerInterval, build.step, build.points / 3};
  if (errors_ != nullptr) errors_->SetBuild(*lastBuild_);
}

}  // namespace ui
