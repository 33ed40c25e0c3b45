#include "chart/TChart.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QRubberBand>
#include <QShowEvent>
#include <QStandardPaths>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "chart/AxisLimitsDialog.h"
#include "chart/AxisRange.h"
#include "chart/AxisTickers.h"
#include "chart/ChartDecorations.h"
#include "chart/ChartMetrics.h"
#include "chart/ChartNote.h"
#include "chart/ChartPicture.h"
#include "chart/ChartReadout.h"
#include "chart/LeftAxisFit.h"
#include "chart/ReadoutPlacement.h"
#include "chart/SaveFolder.h"
#include "chart/SeriesPlottable.h"

namespace chart {
namespace {

void StyleAxis(QCPAxis& axis, int minorTickLength) {
  axis.setTickLabelFont(metrics::LabelFont());
  axis.setTickLabelColor(Qt::black);
  axis.setTickPen(QPen(metrics::kTickColour, 1));
  axis.setSubTickPen(QPen(metrics::kTickColour, 1));
  axis.setTickLengthIn(0);
  axis.setTickLengthOut(metrics::kMajorTickLength);
  axis.setSubTickLengthIn(0);
  axis.setSubTickLengthOut(minorTickLength);
  axis.grid()->setPen(QPen(metrics::kGridColour, 1, Qt::DotLine));
  axis.grid()->setSubGridVisible(false);
  axis.grid()->setZeroLinePen(Qt::NoPen);
  axis.grid()->setAntialiased(false);
  axis.setAntialiased(false);
}

}  // namespace

TChart::TChart(QWidget* parent) : QCustomPlot(parent) {
  setAutoAddPlottableToLegend(false);
  legend->setVisible(false);
  setNotAntialiasedElements(QCP::aeAll);
  setPlottingHint(QCP::phFastPolylines);
  setInteractions(QCP::Interactions());
  setSelectionRectMode(QCP::srmNone);
  setBackground(QBrush(palette().color(QPalette::Button)));
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::ArrowCursor);

  // The series lie on top of grid, axis lines and ticks.
  addLayer(QStringLiteral("series"), layer(QStringLiteral("axes")), limAbove);

  plotLayout()->insertRow(0);
  title_ = new QCPTextElement(this, QString(), metrics::TitleFont());
  title_->setTextColor(metrics::kTitleColour);
  plotLayout()->addElement(0, 0, title_);
  plotLayout()->setRowSpacing(0);
  plotLayout()->setAutoMargins(QCP::msNone);

  axisRect()->setBackground(Qt::NoBrush);
  StyleAxis(*xAxis, metrics::kBottomMinorTickLength);
  StyleAxis(*yAxis, metrics::kLeftMinorTickLength);
  xAxis->setBasePen(QPen(Qt::black, metrics::kAxisPenWidth, Qt::SolidLine, Qt::FlatCap));
  yAxis->setBasePen(Qt::NoPen);  // drawn by LeftAxisLine, ending short of the bottom
  xAxis->setNumberFormat(QStringLiteral("f"));
  yAxis->setNumberFormat(QStringLiteral("f"));

  bottomTicker_ = QSharedPointer<BottomTicker>::create(*xAxis, metrics::LabelFont());
  leftTicker_ = QSharedPointer<LeftTicker>::create(*yAxis);
  xAxis->setTicker(bottomTicker_);
  yAxis->setTicker(leftTicker_);

  decorations_ = new ChartDecorations(*this);
  leftAxisLine_ = new LeftAxisLine(*this);
  rubberBand_ = new QRubberBand(QRubberBand::Rectangle, this);

  readout_ = std::make_unique<ChartReadout>(*this);
  note_ = AddChartNote(*this);

  savePicture_ = new QAction(texts_.savePicture, this);
  copyPicture_ = new QAction(texts_.copyPicture, this);
  restoreScaling_ = new QAction(texts_.restoreScaling, this);
  connect(savePicture_, &QAction::triggered, this,
          [this] { RunCommand([this] { SavePictureAs(); }); });
  connect(copyPicture_, &QAction::triggered, this,
          [this] { RunCommand([this] { CopyPictureToClipboard(*this, PictureCaption()); }); });
  connect(restoreScaling_, &QAction::triggered, this, &TChart::RestoreAutomaticScaling);
  connect(this, &QCustomPlot::afterReplot, this, [this] { curveAreas_.reset(); });
  fitLeft_ = new QAction(texts_.fitLeft, this);
  axisLimits_ = new QAction(texts_.axisLimits, this);
  connect(fitLeft_, &QAction::triggered, this, [this] { FitLeftToSeries(fitSeries_); });
  connect(axisLimits_, &QAction::triggered, this, &TChart::EditAxisLimits);

  ApplyRanges();
}

void TChart::AddMenuAction(QAction* action) { windowActions_.push_back(action); }

void TChart::SetTexts(const ChartTexts& texts) {
  texts_ = texts;
  savePicture_->setText(texts_.savePicture);
  copyPicture_->setText(texts_.copyPicture);
  restoreScaling_->setText(texts_.restoreScaling);
  fitLeft_->setText(texts_.fitLeft);
  axisLimits_->setText(texts_.axisLimits);
}

void TChart::SetNote(const QString& text) {
  note_->setText(text);
  note_->setVisible(!text.isEmpty());
  ScheduleRepaint();
}

QString TChart::Note() const { return note_->visible() ? note_->text() : QString(); }

void TChart::SetSaveFileChooser(SaveFileChooser chooser) {
  chooseSaveFile_ = chooser ? std::move(chooser) : SaveFileChooser(&ChooseSaveFileByDialog);
}

QMenu* TChart::OpenMenu() const { return menu_ != nullptr && menu_->isVisible() ? menu_ : nullptr; }

void TChart::ShowMenu(const QPoint& pos) {
  if (menu_ == nullptr) {
    menu_ = new QMenu(this);
    menu_->addAction(savePicture_);
    menu_->addAction(copyPicture_);
    menu_->addAction(restoreScaling_);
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
    if (errorHandler_) {
      errorHandler_();
      return;
    }
    QString text = QStringLiteral("Error");
    try {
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
  if (path.isEmpty()) return;
  SavePicture(path);
  RememberSaveFolder(path);
}

void TChart::SavePicture(const QString& path) {
  WritePicture(*this, path, TitleText(), PictureCaption());
}

TChart::~TChart() = default;

TLineSeries& TChart::AddSeries() {
  series_.push_back(std::unique_ptr<TLineSeries>(new TLineSeries(*this)));
  TLineSeries& series = *series_.back();
  auto* plottable =
      new SeriesPlottable(xAxis, yAxis, bottomScale_, leftScale_, logarithmic_, series);
  plottable->setLayer(QStringLiteral("series"));
  ScheduleRepaint();
  return series;
}

void TChart::RemoveLastSeries() {
  if (series_.empty()) return;
  const TLineSeries* const last = series_.back().get();
  for (int i = plottableCount() - 1; i >= 0; --i) {
    const auto* drawn = dynamic_cast<const SeriesPlottable*>(plottable(i));
    if (drawn != nullptr && &drawn->Series() == last) {
      removePlottable(i);
      break;
    }
  }
  HideReadout();
  curveAreas_.reset();
  series_.pop_back();
  ScheduleRepaint();
}

QString TChart::TitleText() const { return title_->text(); }

void TChart::SetTitleText(const QString& text) {
  title_->setText(text);
  ScheduleRepaint();
}

void TChart::ScheduleRepaint() {
  if (repaintPending_) return;
  repaintPending_ = true;
  QMetaObject::invokeMethod(this, &TChart::RepaintNow, Qt::QueuedConnection);
}

void TChart::RepaintNow() {
  repaintPending_ = false;
  if (repaintSuspended_) {
    repaintHeld_ = true;
    return;
  }
  ApplyRanges();
  replot(rpQueuedRefresh);
}

void TChart::SetRepaintSuspended(bool suspended) {
  repaintSuspended_ = suspended;
  if (!suspended && repaintHeld_) {
    repaintHeld_ = false;
    ScheduleRepaint();
  }
}

double TChart::BottomToPixel(double x) const { return xAxis->coordToPixel(bottomScale_.ToAxis(x)); }

double TChart::LeftToPixel(double y) const {
  if (logarithmic_) {
    if (!(y > 0.0)) return std::numeric_limits<double>::quiet_NaN();
    return yAxis->coordToPixel(leftScale_.ToAxis(std::log10(y)));
  }
  return yAxis->coordToPixel(leftScale_.ToAxis(y));
}

double TChart::PixelToBottom(double pixel) const {
  return bottomScale_.FromAxis(xAxis->pixelToCoord(pixel));
}

double TChart::PixelToLeftRange(double pixel) const {
  return leftScale_.FromAxis(yAxis->pixelToCoord(pixel));
}

double TChart::LeftRangeToPixel(double axisValue) const {
  return yAxis->coordToPixel(leftScale_.ToAxis(axisValue));
}

double TChart::PixelToLeft(double pixel) const {
  const double value = PixelToLeftRange(pixel);
  return logarithmic_ ? std::pow(10.0, value) : value;
}

void TChart::SetLogarithmicLeftAxis(bool logarithmic) {
  if (logarithmic == logarithmic_) return;
  logarithmic_ = logarithmic;
  leftTicker_->SetLogarithmic(logarithmic);
  automatic_ = true;  // a zoom of the other kind of range means nothing here
  RepaintNow();
}

// The smallest and largest log10 of the values of the visible series the logarithmic axis shows;
// 0 and 1 without any.
void TChart::PositiveValueBounds(bool& found, double& lower, double& upper) const {
  found = false;
  lower = 0.0;
  upper = 1.0;
  for (const auto& series : series_) {
    if (!series->IsVisible()) continue;
    for (const TLineSeries::Point& p : series->Points()) {
      double e = 0.0;
      if (!series->LogarithmicValue(p, e)) continue;
      if (!found) {
        lower = upper = e;
        found = true;
      } else {
        lower = std::min(lower, e);
        upper = std::max(upper, e);
      }
    }
  }
}

// Whether a visible series has a value the logarithmic axis shows, as PositiveValueBounds finds,
// from the series' summaries rather than from every point.
static bool ShowsLogarithmicValues(const std::vector<std::unique_ptr<TLineSeries>>& series) {
  return std::any_of(series.begin(), series.end(), [](const auto& s) {
    const std::vector<TLineSeries::Point>& points = s->Points();
    return s->IsVisible() && s->Summary().FindShown(points, 0, points.size(), true) < points.size();
  });
}

QVector<double> TChart::BottomTicks() const {
  QVector<double> ticks = xAxis->tickVector();
  for (double& t : ticks) t = bottomScale_.FromAxis(t);
  return ticks;
}

QVector<double> TChart::LeftTicks() const {
  QVector<double> ticks = yAxis->tickVector();
  for (double& t : ticks) {
    t = leftScale_.FromAxis(t);
    if (logarithmic_) t = std::pow(10.0, t);
  }
  return ticks;
}

QRect TChart::PlotRect() const { return axisRect()->rect(); }

QRect TChart::LegendRect() const { return decorations_->LegendBox(); }

int TChart::LegendWidth() const { return decorations_->LegendSpace(); }

QRect TChart::LegendEntryRect(int index) const { return decorations_->LegendEntry(index); }

int TChart::LegendEntryAt(const QPoint& pos) const {
  for (int i = 0; i < SeriesCount(); ++i) {
    if (LegendEntryRect(i).contains(pos)) return i;
  }
  return -1;
}

void TChart::OnSeriesVisibility(const TLineSeries& series) {
  HideReadout();
  ScheduleRepaint();
  for (int i = 0; i < SeriesCount(); ++i) {
    if (series_[static_cast<std::size_t>(i)].get() == &series) {
      emit SeriesVisibilityChanged(i, series.IsVisible());
    }
  }
}

bool TChart::ToggleLegendEntry(const QMouseEvent& event) {
  if (event.button() != Qt::LeftButton) return false;
  const int entry = LegendEntryAt(event.position().toPoint());
  if (entry < 0) return false;
  TLineSeries& series = Series(entry);
  series.SetVisible(!series.IsVisible());
  return true;
}

// The first visible series with points labels the bottom axis; all visible ones decide the
// automatic ranges.
void TChart::ApplyRanges() {
  const TLineSeries* labelSource = nullptr;
  bool hasPoints = false;
  double minX = 0.0, maxX = 1.0, minY = 0.0, maxY = 1.0;
  for (const auto& series : series_) {
    if (series->Count() == 0 || !series->IsVisible()) continue;
    const TLineSeries::Bounds& b = series->PointBounds();
    if (!hasPoints) {
      labelSource = series.get();
      minX = b.minX, maxX = b.maxX, minY = b.minY, maxY = b.maxY;
      hasPoints = true;
    } else {
      minX = std::min(minX, b.minX), maxX = std::max(maxX, b.maxX);
      minY = std::min(minY, b.minY), maxY = std::max(maxY, b.maxY);
    }
  }
  // The bounds of the logarithmic values serve the automatic range only; a zoom or a scroll,
  // repainted at every move, needs to know just whether there are any.
  if (logarithmic_ && automatic_) PositiveValueBounds(hasPoints, minY, maxY);
  if (logarithmic_ && !automatic_) hasPoints = ShowsLogarithmicValues(series_);
  plotLayout()->setMargins(
      QMargins(metrics::kInnerMargin, metrics::kInnerMargin, LegendWidth(), metrics::kInnerMargin));
  if (automatic_) {
    SetBottomRange(AtLeastMinimumSpan(QCPRange(minX, maxX), axisRect()->width()));
    SetLeftRange(AtLeastMinimumSpan(QCPRange(minY, maxY), LeftPixels()));
  } else {
    SetBottomRange(bottomFixed_);
    SetLeftRange(leftFixed_);
  }
  bottomTicker_->SetSource(labelSource, bottomScale_);
  leftTicker_->SetLogicalRange(leftRange_, leftScale_, hasPoints);
}

void TChart::SetBottomRange(const QCPRange& range) {
  bottomRange_ = range;
  bottomScale_ = AxisScale::For(range.lower, range.upper);
  xAxis->setRange(bottomScale_.ToAxis(range));
}

// The axis range reaches below the shown range by a 99th of it, so that the minimum stands at
// 99 % of the plot height and the maximum at the top. Worked out in the axis' own values, which
// stay far from overflow.
void TChart::SetLeftRange(const QCPRange& range) {
  leftRange_ = range;
  leftScale_ = AxisScale::For(range.lower, range.upper);
  const QCPRange scaled = leftScale_.ToAxis(range);
  const double below = scaled.size() * (1.0 - metrics::kLeftAxisEnd) / metrics::kLeftAxisEnd;
  yAxis->setRange(scaled.lower - below, scaled.upper);
}

double TChart::LeftPixels() const { return metrics::kLeftAxisEnd * axisRect()->height(); }

// A zoom never goes below a unit in the last place per pixel: a smaller rectangle is widened
// about its middle to that limit.
void TChart::FixRanges(const QCPRange& bottom, const QCPRange& left) {
  const auto sound = [](const QCPRange& r) {
    return std::isfinite(r.lower) && std::isfinite(r.upper) && r.lower != r.upper;
  };
  if (!sound(bottom) || !sound(left)) return;
  automatic_ = false;
  bottomFixed_ = AtLeastMinimumSpan(bottom, axisRect()->width());
  leftFixed_ = AtLeastMinimumSpan(left, LeftPixels());
  RepaintNow();
}

void TChart::FitLeftToSeries(int index) {
  if (index < 0 || index >= SeriesCount()) return;
  const std::optional<QCPRange> left = FittedLeftRange(Series(index), logarithmic_);
  if (left) FixRanges(bottomRange_, AtLeastMinimumSpan(*left, LeftPixels()));
}

void TChart::OfferFitLeftToSeries(int index) {
  fitSeries_ = index;
  delete menu_;  // made anew with the entry when it next opens
  menu_ = nullptr;
}

AxisLimits TChart::ShownLimits() const {
  return {{bottomRange_.lower, bottomRange_.upper, leftRange_.lower, leftRange_.upper}};
}

void TChart::ShowLimits(const AxisLimits& limits) {
  FixRanges(BottomRangeOf(limits), LeftRangeOf(limits, logarithmic_));
}

void TChart::EditAxisLimits() {
  CancelMouseMode();
  HideReadout();
  if (const auto limits = AskAxisLimits(this, ShownLimits(), logarithmic_, texts_.limits))
    ShowLimits(*limits);
}

void TChart::RestoreAutomaticScaling() {
  automatic_ = true;
  RepaintNow();
}

// Ticks are made before the layout; the labels depend on the plot's size, so a layout that
// changes it is followed by a second pass with ticks for the new size.
void TChart::updateLayout() {
  const auto layOut = [this] {
    QCustomPlot::updateLayout();
    if (bottomTicker_->WidthUsed() != axisRect()->width() ||
        leftTicker_->HeightUsed() != axisRect()->height()) {
      QCustomPlot::updateLayout();
    }
  };
  QFont font = metrics::LabelFont();
  if (yAxis->tickLabelFont() != font) yAxis->setTickLabelFont(font);
  layOut();
  // The plot keeps two thirds of the room left of the legend: left labels too long for the rest
  // (17 digits and a three-digit exponent) are set a pixel smaller at a time.
  while (3 * axisRect()->width() < 2 * LegendRect().left() &&
         font.pixelSize() > metrics::kSmallestLabelPixels) {
    font.setPixelSize(font.pixelSize() - 1);
    yAxis->setTickLabelFont(font);
    layOut();
  }
}

void TChart::showEvent(QShowEvent* event) {
  setBufferDevicePixelRatio(devicePixelRatioF());
  QCustomPlot::showEvent(event);
}

void TChart::SetReadout(ReadoutTextOf textOf) {
  readout_->SetTextOf(std::move(textOf));
  setMouseTracking(readout_->HasText());
  if (!readout_->HasText()) HideReadout();
}

const TLineSeries* TChart::FirstVisibleSeries() const {
  for (const auto& series : series_) {
    if (series->IsVisible()) return series.get();
  }
  return nullptr;
}

int TChart::NearestPointIndex(double x) const {
  const TLineSeries* series = FirstVisibleSeries();
  return series == nullptr ? -1 : chart::NearestPointIndex(series->Points(), x);
}

void TChart::UpdateReadout(const QPoint& pos) {
  const int index = readout_->HasText() && drag_ == Drag::None && PlotRect().contains(pos)
                        ? NearestPointIndex(PixelToBottom(pos.x()))
                        : -1;
  if (index < 0) {
    HideReadout();
    return;
  }
  const double x = FirstVisibleSeries()->XValue(index);
  const int markerX = static_cast<int>(std::lround(BottomToPixel(x)));
  readout_->Show(index, x, bottomScale_.ToAxis(x), [&](const QSize& size) {
    if (!curveAreas_) curveAreas_ = CurveAreas(*this);
    return PlaceReadoutTip(PlotRect(), size, markerX, pos.x(), *curveAreas_);
  });
}

void TChart::HideReadout() { readout_->Hide(); }

int TChart::ReadoutIndex() const { return readout_->Index(); }

QString TChart::ReadoutText() const { return readout_->Text(); }

const QCPItemStraightLine* TChart::ReadoutMarker() const { return readout_->Marker(); }

QRect TChart::ReadoutTipRect() const { return readout_->TipRect(); }

void TChart::leaveEvent(QEvent* event) {
  HideReadout();
  QCustomPlot::leaveEvent(event);
}

void TChart::CancelMouseMode() {
  drag_ = Drag::None;
  rubberBand_->hide();
}

// Qt sends WindowBlocked to a window that a modal one now blocks, and to every widget in it.
bool TChart::event(QEvent* event) {
  if (event->type() == QEvent::WindowBlocked) CancelMouseMode();
  return QCustomPlot::event(event);
}

// The mouse is handled here alone: the base class would hit-test every series on each press.
void TChart::mousePressEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  if (drag_ != Drag::None) return;
  HideReadout();
  if (ToggleLegendEntry(*event)) {
    event->accept();
    return;
  }
  if (event->button() == Qt::LeftButton && axisRect()->outerRect().contains(pos)) {
    drag_ = Drag::Zoom;
    dragStart_ = dragLast_ = pos;
    rubberBand_->setGeometry(QRect(pos, QSize()));
    rubberBand_->show();
  } else if (event->button() == Qt::RightButton && PlotRect().contains(pos)) {
    drag_ = Drag::Scroll;
    dragStart_ = dragLast_ = pos;
    scrolled_ = false;
  }
  event->accept();
}

void TChart::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  if (drag_ == Drag::Zoom) {
    dragLast_ = pos;
    rubberBand_->setGeometry(QRect(dragStart_, pos).normalized());
  } else if (drag_ == Drag::Scroll) {
    ScrollTo(pos);
  } else if (drag_ == Drag::None && event->buttons() == Qt::NoButton) {
    UpdateReadout(pos);
  }
  event->accept();
}

// A right press becomes a scroll once the pointer has moved the drag distance from it (a smaller
// move is a click's); from then on the ranges follow the pointer, starting with that move.
void TChart::ScrollTo(const QPoint& pos) {
  if (!scrolled_ && (pos - dragStart_).manhattanLength() < QApplication::startDragDistance())
    return;
  if (pos == dragLast_) return;
  const QRect plot = PlotRect();
  // From half the widths, which never overflow.
  const double dx = HalfSpan(bottomRange_) * (2.0 * (pos.x() - dragLast_.x()) / plot.width());
  const double dy = HalfSpan(leftRange_) *
                    (2.0 * (pos.y() - dragLast_.y()) / (metrics::kLeftAxisEnd * plot.height()));
  dragLast_ = pos;
  scrolled_ = true;
  FixRanges(Shifted(bottomRange_, -dx), Shifted(leftRange_, dy));
}

void TChart::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  if (drag_ == Drag::Zoom && event->button() == Qt::LeftButton) {
    CancelMouseMode();
    const int dx = pos.x() - dragStart_.x();
    const int dy = pos.y() - dragStart_.y();
    if (std::abs(dx) > metrics::kZoomThreshold && std::abs(dy) > metrics::kZoomThreshold) {
      if (dx > 0 && dy > 0) {
        FixRanges(QCPRange(PixelToBottom(dragStart_.x()), PixelToBottom(pos.x())),
                  QCPRange(PixelToLeftRange(pos.y()), PixelToLeftRange(dragStart_.y())));
      } else {
        RestoreAutomaticScaling();
      }
    }
  } else if (drag_ == Drag::Scroll && event->button() == Qt::RightButton) {
    ScrollTo(pos);
    drag_ = Drag::None;
    if (!scrolled_) ShowMenu(pos);
  }
  event->accept();
}

// The second click of a quick pair on a legend entry toggles its series back.
void TChart::mouseDoubleClickEvent(QMouseEvent* event) {
  if (drag_ == Drag::None) ToggleLegendEntry(*event);
  event->accept();
}

// The range scaled about `pivot` so that `pivot` keeps its place: each side divided by `factor`.
// Each side is worked out from halves, which never overflow.
static QCPRange ScaledAbout(const QCPRange& range, double pivot, double factor) {
  const double below = 2.0 * ((pivot / 2 - range.lower / 2) / factor);
  const double above = 2.0 * ((range.upper / 2 - pivot / 2) / factor);
  return QCPRange(pivot - below, pivot + above);
}

// A notch (120 eighths of a degree) up zooms in by kWheelZoomFactor about the pointer, down
// zooms out; with Ctrl only the left axis changes. The pointer's position is taken as Qt gives it,
// between pixels, so that the values under it are those the user sees there.
void TChart::wheelEvent(QWheelEvent* event) {
  const QPointF pos = event->position();
  const int delta = event->angleDelta().y();
  if (delta == 0 || drag_ != Drag::None || !PlotRect().contains(pos.toPoint())) {
    event->ignore();
    return;
  }
  HideReadout();
  const double factor = std::pow(kWheelZoomFactor, delta / 120.0);
  const WheelAnchor& last = wheelAnchor_;
  const bool sameRun = last.valid && !automatic_ && last.at == pos && last.bottom == bottomRange_ &&
                       last.left == leftRange_;
  const double x = sameRun ? last.x : PixelToBottom(pos.x());
  const double y = sameRun ? last.y : PixelToLeftRange(pos.y());
  const bool leftOnly = event->modifiers() & Qt::ControlModifier;
  FixRanges(leftOnly ? bottomRange_ : ScaledAbout(bottomRange_, x, factor),
            ScaledAbout(leftRange_, y, factor));
  // New tick labels may move the plot's edges, and a range at its narrowest is widened about its
  // middle: the ranges follow until the values under the pointer are back there, to a small
  // fraction of a pixel, so that notch after notch the point stays put (the bottom range only
  // when it zooms too).
  constexpr double kAnchorSlack = 1.0 / 64;
  for (int pass = 0; pass < 4 && !automatic_; ++pass) {
    const bool xThere = leftOnly || std::abs(BottomToPixel(x) - pos.x()) < kAnchorSlack;
    const bool yThere = std::abs(LeftRangeToPixel(y) - pos.y()) < kAnchorSlack;
    if (xThere && yThere) break;
    const double dx = xThere ? 0.0 : x - PixelToBottom(pos.x());
    const double dy = yThere ? 0.0 : y - PixelToLeftRange(pos.y());
    FixRanges(Shifted(bottomFixed_, dx), Shifted(leftFixed_, dy));
  }
  // The next notch at this position zooms about the same values.
  wheelAnchor_.valid = !automatic_;
  wheelAnchor_.at = pos;
  wheelAnchor_.x = leftOnly ? PixelToBottom(pos.x()) : x;
  wheelAnchor_.y = y;
  wheelAnchor_.bottom = bottomRange_;
  wheelAnchor_.left = leftRange_;
  event->accept();
}

}  // namespace chart
