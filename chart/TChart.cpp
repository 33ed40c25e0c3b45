/*
 * Works out the ranges of the two axes, lays out and repaints the plot, and converts between true
 * values, axis values and pixels. A change to the series, title or note queues one RepaintNow,
 * which sets ranges and scales in ApplyRanges and then replots. The plottables hold references to
 * the chart's scales and logarithmic flag, so they draw with whatever ApplyRanges stored last. The
 * pixel conversions use the same scales and therefore describe the ranges last applied, not
 * changes still waiting for a repaint.
 */
#include "chart/TChart.h"

#include <QMenu>
#include <QMouseEvent>
#include <QRubberBand>
#include <QShowEvent>
#include <algorithm>
#include <cmath>
#include <limits>

#include "chart/AxisRange.h"
#include "chart/AxisTickers.h"
#include "chart/ChartDecorations.h"
#include "chart/ChartMetrics.h"
#include "chart/ChartNote.h"
#include "chart/ChartReadout.h"
#include "chart/ReadoutPlacement.h"
#include "chart/SeriesPlottable.h"

namespace chart {
namespace {

void StyleAxis(QCPAxis& axis, int minorTickLength) {
  axis.setTickLabelFont(metrics::LabelFont());
  axis.setTickLabelColor(Qt::black);
  axis.setTickPen(QPen(metrics::kTickColour, 1));
  axis.setSubTickPen(QPen(metrics::kTickColour, 1));
  // Inner lengths of 0 make the tick marks point outwards, away from the curves.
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
  // QCustomPlot's own legend stays empty and hidden; the legend's geometry comes from
  // decorations_.
  setAutoAddPlottableToLegend(false);
  legend->setVisible(false);
  setNotAntialiasedElements(QCP::aeAll);
  setPlottingHint(QCP::phFastPolylines);
  // With the built-in dragging and zooming on, the axis ranges could move without bottomRange_,
  // leftRange_ and the scales following.
  setInteractions(QCP::Interactions());
  setSelectionRectMode(QCP::srmNone);
  setBackground(QBrush(palette().color(QPalette::Button)));
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::ArrowCursor);

  // The series lie on top of grid, axis lines and ticks.
  addLayer(QStringLiteral("series"), layer(QStringLiteral("axes")), limAbove);

  // The new row pushes the axis rect down to row 1, which frees cell (0, 0) for the title.
  plotLayout()->insertRow(0);
  title_ = new QCPTextElement(this, QString(), metrics::TitleFont());
  title_->setTextColor(metrics::kTitleColour);
  plotLayout()->addElement(0, 0, title_);
  plotLayout()->setRowSpacing(0);
  // The outer margins are set by ApplyRanges, which reserves the legend's width on the right.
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
  connect(this, &QCustomPlot::afterReplot, this, [this] { curveAreas_.reset(); });
  CreateActions();

  // Must come after the tickers and decorations_ are created, as it uses all three.
  ApplyRanges();
}

void TChart::SetNote(const QString& text) {
  note_->setText(text);
  note_->setVisible(!text.isEmpty());
  ScheduleRepaint();
}

QString TChart::Note() const { return note_->visible() ? note_->text() : QString(); }

TChart::~TChart() = default;

// The plottable refers to the series itself, so each series lives in its own allocation: its
// address stays the same when series_ grows. The plottable registers itself with the plot, which
// then owns it.
TLineSeries& TChart::AddSeries() {
  series_.push_back(std::unique_ptr<TLineSeries>(new TLineSeries(*this)));
  TLineSeries& series = *series_.back();
  auto* plottable =
      new SeriesPlottable(xAxis, yAxis, bottomScale_, leftScale_, logarithmic_, series);
  plottable->setLayer(QStringLiteral("series"));
  ScheduleRepaint();
  return series;
}

// The plottable goes before the series, because it holds a reference to it. The readout and the
// curve areas may come from the removed points, so they are dropped too.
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
  // Queued, so it runs from the event loop once the caller has finished its other changes; until
  // then repaintPending_ swallows further requests.
  QMetaObject::invokeMethod(this, &TChart::RepaintNow, Qt::QueuedConnection);
}

void TChart::RepaintNow() {
  // Cleared first, so that a request made during this repaint queues another one instead of being
  // lost.
  repaintPending_ = false;
  if (repaintSuspended_) {
    repaintHeld_ = true;
    return;
  }
  // The scales must be current before the replot, or the series would be mapped with the old ones.
  ApplyRanges();
  // The picture is drawn into the buffers at once; just the widget's refresh waits for the event
  // loop.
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
    // Written as a negation so that NaN is caught along with zero and negative values.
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
  // On a logarithmic axis this is an exponent: a pixel at range value 2 stands for 100.
  const double value = PixelToLeftRange(pixel);
  return logarithmic_ ? std::pow(10.0, value) : value;
}

void TChart::SetLogarithmicLeftAxis(bool logarithmic) {
  // Returning here keeps the user's zoom and history when the kind of axis does not change.
  if (logarithmic == logarithmic_) return;
  logarithmic_ = logarithmic;
  leftTicker_->SetLogarithmic(logarithmic);
  automatic_ = true;  // a zoom of the other kind of range means nothing here
  StartHistory();
  // Not queued, so that unless repaints are suspended the ranges and pixel conversions already fit
  // the new kind of axis on return.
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
      // The first value replaces both defaults, so 0 and 1 never widen the result: values 100 and
      // 1000 give 2 and 3.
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
  // FindShown returns the end of the run when it finds nothing, so an index below the size means a
  // hit; an empty series compares 0 with 0 and gives false.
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
    // The scale is undone before the power of ten is taken, since it was applied to the exponent.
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

// The readout belongs to the first visible series, which may now be another one. The index is
// found by address, and the signal goes out before the queued repaint.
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
  // From here hasPoints means values the logarithmic axis can show: a visible series of negative
  // values alone still labels the bottom axis but leaves this false.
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
  // The tickers come last because they take the scales and the range set just above.
  bottomTicker_->SetSource(labelSource, bottomScale_);
  leftTicker_->SetLogicalRange(leftRange_, leftScale_, hasPoints);
}

void TChart::SetBottomRange(const QCPRange& range) {
  // Kept in true values; just the axis receives the scaled range.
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
  // With an end of 0.99, a scaled range of 0 to 99 gives 99 · 0.01 / 0.99 = 1, so the axis runs
  // from -1 to 99 and 0 stands 99 % of the way down.
  const double below = scaled.size() * (1.0 - metrics::kLeftAxisEnd) / metrics::kLeftAxisEnd;
  yAxis->setRange(scaled.lower - below, scaled.upper);
}

// The pixels the range itself covers, without the strip below its minimum: 297 of a plot 300 high.
double TChart::LeftPixels() const { return metrics::kLeftAxisEnd * axisRect()->height(); }

// changes it is followed by a second pass with ticks for the new size.
void TChart::updateLayout() {
  // Tick labels decide the margins and so the plot's size, while the ticks depend on that size.
  // One extra pass at most, so the two cannot chase each other endlessly.
  const auto layOut = [this] {
    QCustomPlot::updateLayout();
    if (bottomTicker_->WidthUsed() != axisRect()->width() ||
        leftTicker_->HeightUsed() != axisRect()->height()) {
      QCustomPlot::updateLayout();
    }
  };
  QFont font = metrics::LabelFont();
  // Each layout starts from the full size again, so labels shrunk in a narrow window grow back
  // when there is room.
  if (yAxis->tickLabelFont() != font) yAxis->setTickLabelFont(font);
  layOut();
  // The plot keeps two thirds of the room left of the legend: left labels too long for the rest
  // (17 digits and a three-digit exponent) are set a pixel smaller at a time.
  while (3 * axisRect()->width() < 2 * LegendRect().left() &&
         font.pixelSize() > metrics::kSmallestLabelPixels) {
    // With the legend starting at 300, a plot narrower than 200 pixels gets here. The width is
    // known again only after another layout, and the smallest font size ends the loop even if the
    // plot is still too narrow.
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
  // Without tracking, Qt reports moves only while a button is held, and the readout must follow a
  // free pointer.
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
  // Qualified to reach the free function; the plain name would find this method.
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
  // An index of 0 or more implies a visible series, so the pointer is not null here.
  const double x = FirstVisibleSeries()->XValue(index);
  const int markerX = static_cast<int>(std::lround(BottomToPixel(x)));
  // The text needs the true x, the marker line the scaled one. The callback captures locals by
  // reference, so it may be used only during this call.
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

}  // namespace chart
