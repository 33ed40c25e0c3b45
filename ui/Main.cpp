#include "ui/Main.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QShowEvent>
#include <QTimer>
#include <cmath>

#include "chart/TChart.h"
#include "core/Build.h"
#include "core/ExactReference.h"
#include "core/My_types.h"
#include "core/PointCsv.h"
#include "core/Sampling.h"
#include "ui/BuildFileName.h"
#include "ui/BuildProgress.h"
#include "ui/CancelledBuildNote.h"
#include "ui/ChartTexts.h"
#include "ui/CsvFile.h"
#include "ui/ExperimentSettings.h"
#include "ui/ExperimentText.h"
#include "ui/FunctionSettings.h"
#include "ui/KeyboardRules.h"
#include "ui/LabApplication.h"
#include "ui/PointsSaveDialog.h"
#include "ui/ReadoutFormat.h"
#include "ui/ReadoutLines.h"
#include "ui/SeriesReceiver.h"
#include "ui/SeriesStyle.h"
#include "ui/UlpDifference.h"
#include "ui/WindowRestore.h"
#include "ui/lagrange-lab.xpm"
#include "ui_Main.h"

namespace ui {

TForm1* Form1 = nullptr;

namespace {

constexpr QPoint kPosition{148, 156};
constexpr QSize kOuterSize{870, 640};
// The settings' group in the client area, below "Погрешности".
constexpr QPoint kSettingsPosition{712, 424};
// The function and the interval, above N and m.
constexpr QPoint kFunctionPosition{712, 8};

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

// The points as CSV lines into the file.
class CsvFileReceiver final : public core::TSampleReceiver {
public:
  CsvFileReceiver(CsvFile& file, int curves) : file_(file), curves_(curves) {}

  void ReceivePoint(int Curve, double X, double Y) override {
    std::string& text = file_.Text();
    const std::size_t used = text.size();
    // Room for the longest line is made first, the line is formatted in place, and the string is
    // then cut back to the end that was written.
    text.resize(used + core::kLongestPointCsvLine);
    // Each sample brings one point per curve, so points_ / curves_ is the sample's index: with 3
    // curves, points 0 to 2 give 0 and point 3 gives 1.
    char* const end = core::FormatPointCsvLine(text.data() + used, points_ / curves_, Curve, X, Y);
    text.resize(static_cast<std::size_t>(end - text.data()));
    ++points_;
    file_.Written();
  }

private:
  CsvFile& file_;
  int curves_;
  std::int64_t points_ = 0;
};

// Marks the chart of a cancelled build with where its points stop: at the last sample of the
// last curve, which is the last to receive each sample.
void NoteCancelledBuild(chart::TChart& chart, const chart::TLineSeries& last,
                        const core::Build& build) {
  // A cancel may fall between two curves of one sample, so the last curve's count is the number of
  // samples that all curves have. With none complete, the index passed on is -1 and x is 0.
  const int complete = last.Count();
  const double x = complete > 0 ? last.XValue(complete - 1) : 0.0;
  chart.SetNote(
      CancelledBuildNote(complete - 1, build.samples, x, static_cast<double>(build.step)));
}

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
  SetUpMenu();
  settings_ = new ExperimentSettings(form_->client);
  settings_->move(kSettingsPosition);
  settings_->AddShortcuts(*this);
  function_ = new FunctionSettings(form_->client);
  function_->move(kFunctionPosition);
  settings_->UseFunctionSettings(*function_);
  // In the tab cycle after the exit button and before N, so that N, m and «Построить графики»
  // stay one after another.
  setTabOrder(btExit, function_->FormulaBox());
  setTabOrder(function_->FormulaBox(), function_->LeftEdit());
  setTabOrder(function_->LeftEdit(), function_->RightEdit());
  setTabOrder(function_->RightEdit(), Edit1);
  setTabOrder(Edit1, Edit2);
  connect(function_, &FunctionSettings::EnterPressed, btBuild, &QPushButton::click);

  auto* keys = new KeyboardRules(this);
  keys->WatchButton(btBuild);
  keys->WatchButton(btExit);
  keys->WatchEdit(Edit2);
  keys->WatchEdit(Edit1);
  keys->WatchEdit(function_->LeftEdit());
  keys->WatchEdit(function_->RightEdit());
  new QShortcut(QKeySequence(Qt::Key_F2), this, this, &TForm1::btErrorsClick);

  setWindowIcon(QIcon(QPixmap(lagrange_lab_icon)));
  move(kPosition);
  Edit2->setFocus(Qt::OtherFocusReason);
  Edit2->selectAll();
}

// Defined here, where ui_Main.h makes Ui::TForm1 a complete type, as the unique_ptr needs to
// delete it.
TForm1::~TForm1() = default;

void TForm1::SetUpSeries() {
  Chart1->SetTitleText(QCoreApplication::translate("MainWindow", kChartTitle));
  Series1 = &AddStyledSeries(*Chart1, Curve::Function);
  Series2 = &AddStyledSeries(*Chart1, Curve::Form1);
  Series3 = &AddStyledSeries(*Chart1, Curve::Form2);
}

void TForm1::UseBarycentricSeries(bool used) {
  if (used == (Series4 != nullptr)) return;
  if (!used) {
    Chart1->RemoveLastSeries();
    Series4 = nullptr;
    return;
  }
  Series4 = &AddStyledSeries(*Chart1, Curve::Barycentric);
}

void TForm1::SetUpMenu() {
  savePoints_ = new QAction(QCoreApplication::translate("MainWindow", "Сохранить точки…"), this);
  savePoints_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  savePoints_->setEnabled(false);
  connect(savePoints_, &QAction::triggered, this, &TForm1::SavePointsAs);
  Chart1->SetTexts(ProgramChartTexts());
  QAction* savePicture = Chart1->SavePictureAction();
  savePicture->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  addAction(savePicture);
  // F's scale, where the forms' swings of a high degree dwarf it.
  Chart1->OfferFitLeftToSeries(0);
  Chart1->FitLeftAction()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
  addAction(Chart1->FitLeftAction());
  addAction(savePoints_);
  Chart1->AddMenuAction(savePoints_);
  // The picture is named after the build the chart shows, the points after the last finished one.
  Chart1->SetPictureName(
      [this] { return BuildFileName(QStringLiteral("lagrange"), shown_, QStringLiteral("png")); });
  Chart1->SetPictureCaption([this] { return PictureCaption(); });
  Chart1->SetSaveFileChooser(chooseSaveFile_);
  Chart1->SetErrorHandler([] { LabApplication::Instance()->HandleCurrentException(); });
  Chart1->SetReadout([this](double, int index) { return SampleReadout(index); });
}

void TForm1::SetSaveFileChooser(chart::SaveFileChooser chooser) {
  chooseSaveFile_ = chooser ? std::move(chooser) : &chart::ChooseSaveFileByDialog;
  Chart1->SetSaveFileChooser(chooseSaveFile_);
}

QStringList TForm1::PictureCaption() const {
  if (!shown_) return {};
  QStringList lines{BuildDescription(*shown_)};
  if (!shownComplete_) lines << QCoreApplication::translate("MainWindow", "построено не до конца");
  return lines;
}

void TForm1::SavePointsAs() {
  try {
    if (!lastBuild_) return;
    SavePointsThroughDialog(
        this, chooseSaveFile_,
        BuildFileName(QStringLiteral("lagrange"), lastBuild_, QStringLiteral("csv")),
        [this](const QString& path) { SavePoints(path); });
  } catch (...) {
    LabApplication::Instance()->HandleCurrentException();
  }
}

void TForm1::SavePoints(const QString& path) const {
  if (!lastBuild_) return;
  CsvFile file(path, core::kPointCsvHeader);
  CsvFileReceiver receiver(file, lastBuild_->Curves());
  // The points are computed again from the stored build, not read from the series, so a chart left
  // half-filled by a later cancelled build does not matter. Commit comes last, so an exception
  // during the sampling skips it.
  core::SampleCurves(*lastBuild_, receiver);
  file.Commit();
}

QString TForm1::SampleReadout(std::int64_t k) const {
  if (!readoutBuild_ || k < 0 || k >= readoutBuild_->samples) return QString();
  if (!readoutBuild_->evaluator) return QString();  // not for a degree the build has sampled
  // As the sampling computes it.
  const core::SampleValues values = readoutBuild_->Sample(k);
  const core::Extended x = values.x;
  // A hidden series' line is left out, as is a form the build did not compute, and the forms'
  // difference unless both are shown.
  const core::Experiment& experiment = readoutBuild_->experiment;
  const bool form1 = experiment.Computes(core::FormId::Form1) && Series2->IsVisible();
  const bool form2 = experiment.Computes(core::FormId::Form2) && Series3->IsVisible();
  const bool bothForms = form1 && form2;
  ReadoutLines lines;
  lines.Add(QStringLiteral("k = %1").arg(k));
  lines.Add(QStringLiteral("x = ") + Digits17(static_cast<double>(x)));
  if (Series1->IsVisible())
    lines.Add(QStringLiteral("F = ") + Digits17(static_cast<double>(values.f)));
  if (form1) {
    lines.Add(QCoreApplication::translate("MainWindow", "мн-н 1 = ") +
              Digits17(static_cast<double>(values.form1)));
  }
  if (form2) {
    lines.Add(QCoreApplication::translate("MainWindow", "мн-н 2 = ") +
              Digits17(static_cast<double>(values.form2)));
  }
  if (experiment.Computes(core::FormId::Barycentric) && Series4 != nullptr &&
      Series4->IsVisible()) {
    lines.Add(QCoreApplication::translate("MainWindow", "барицентрич. = ") +
              Digits17(static_cast<double>(values.form3)));
  }
  if (bothForms) {
    lines.Add(QCoreApplication::translate("MainWindow", "мн-н 1 − мн-н 2 = ") +
              Digits17(core::ExactReference::Difference(values.form1, values.form2)));
    lines.Add(QCoreApplication::translate("MainWindow", "в ulp = ") +
              DifferenceInUlps(values.form1, values.form2));
  }
  return lines.Text();
}

// The stored size is the outer one; the frame is known only once the window is shown.
void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Only the first show sets the size; a later one keeps what the user has made of the window.
  if (!sized_) {
    sized_ = true;
    ApplyOuterSize();
    // The frame may not be known yet in the first show event, so the size is worked out once more
    // a little later.
    QTimer::singleShot(100, this, &TForm1::ApplyOuterSize);
  }
}

void TForm1::ApplyOuterSize() {
  // resize() takes the size without the frame. With a frame that adds 2 by 30 pixels, the client
  // area becomes 868 by 610.
  const QSize frame = frameGeometry().size() - size();
  resize(kOuterSize - frame);
  move(kPosition);  // the frame's corner, now that the frame is known
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (build_ != nullptr) {
    // Build is still on the stack and uses this window's series, so the close is only noted here;
    // btBuildClick repeats it once the build has unwound.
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
  // Reached after success, cancel and error alike. By now build_ is null again, so this close()
  // takes the ordinary path through closeEvent.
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
      // A window opened after a build gets that build here; later ones are handed over at the end
      // of Build.
      if (lastBuild_) errors_->SetBuild(*lastBuild_);
    }
    ShowRestored(*errors_);
  } catch (...) {
    LabApplication::Instance()->HandleCurrentException();
  }
}

void TForm1::Build() {
  const core::Experiment experiment = settings_->Current();
  const core::Build build =
      core::PrepareBuild(Edit1->text().toStdString(), Edit2->text().toStdString(), experiment);
  Series1->Clear();
  Series2->Clear();
  Series3->Clear();
  Series1->SetTitle(FunctionLegendTitle(experiment));
  UseBarycentricSeries(experiment.Computes(core::FormId::Barycentric));
  if (Series4 != nullptr) Series4->Clear();
  // The legend names F and the forms this build computes, in their order; a form's series left
  // out stays, empty, with its hidden or shown state for the next build that computes it.
  Series2->SetListedInLegend(experiment.Computes(core::FormId::Form1));
  Series3->SetListedInLegend(experiment.Computes(core::FormId::Form2));
  // From here on the series hold this build's points, the ones before are gone; the chart shows
  // them once the build ends, until then the picture before stays on the screen.
  Chart1->SetNote(QString());
  readoutBuild_.reset();
  Chart1->HideReadout();
  settings_->BuildStarted();
  try {
    BuildProgress progress(this, build.Points());
    const QScopedValueRollback running(build_, &progress);
    SeriesReceiver receiver(*Series1, *Series2, *Series3, progress, Series4);
    const RepaintSuspension suspension(*Chart1);
    try {
      core::SampleCurves(build, receiver);
    } catch (const BuildCancelled&) {
      // The last form's curve gets each sample's points last.
      const chart::TLineSeries& last = Series4 != nullptr                         ? *Series4
                                       : experiment.Computes(core::FormId::Form2) ? *Series3
                                                                                  : *Series2;
      NoteCancelledBuild(*Chart1, last, build);
      throw;
    }
  } catch (...) {
    SetShownBuild(build, false);
    throw;
  }
  SetShownBuild(build, true);
  lastBuild_ = build;
  readoutBuild_ = lastBuild_;
  savePoints_->setEnabled(true);
  if (errors_ != nullptr) errors_->SetBuild(*lastBuild_);
}

void TForm1::SetShownBuild(const core::Build& build, bool complete) {
  shown_ = build;
  shownComplete_ = complete;
  settings_->BuildEnded(build.experiment, complete);
}

}  // namespace ui
