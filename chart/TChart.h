// The chart: a title, a legend of its line series, a left and a bottom axis scaled to the points,
// the series drawn as 3-pixel polylines, and zooming and scrolling with the mouse.
#pragma once

#include <qcustomplot.h>

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "chart/AxisLimits.h"
#include "chart/AxisScale.h"
#include "chart/ChartPicture.h"
#include "chart/SaveFileChooser.h"
#include "chart/TLineSeries.h"
#include "chart/ZoomHistory.h"

class QAction;
class QMenu;
class QRubberBand;

namespace chart {

class BottomTicker;
class ChartReadout;
class LeftTicker;
class SeriesPlottable;
class ChartDecorations;
class LeftAxisLine;

// The texts the chart shows of its own, in the window's language: its menu's entries and the name
// its picture's save dialog offers (without a folder) and the names of its file types.
struct ChartTexts {
  QString savePicture = QString::fromUtf8("Save Picture…");
  QString copyPicture = QStringLiteral("Copy Picture");
  QString restoreScaling = QStringLiteral("Original Scale");
  QString pictureName = QStringLiteral("chart.png");
  PictureTypeNames pictureTypes{};
  QString fitLeft = QStringLiteral("Fit to Series");
  QString axisLimits = QString::fromUtf8("Axis Limits…");
  AxisLimitsTexts limits{};  // the axis limits' dialog
  QString back = QStringLiteral("Back");
  QString forward = QStringLiteral("Forward");
  // The menu's tooltip: what a right drag does.
  QString menuHint = QStringLiteral("A drag with the right button scrolls the chart");
};

class TChart : public QCustomPlot {
  Q_OBJECT

public:
  explicit TChart(QWidget* parent = nullptr);
  ~TChart() override;

  // Appends a series; it is drawn after, and listed below, the series added before it.
  TLineSeries& AddSeries();
  // Removes the series added last, its points and its legend entry, as if it had never been
  // added; nothing without a series.
  void RemoveLastSeries();
  int SeriesCount() const { return static_cast<int>(series_.size()); }
  TLineSeries& Series(int index) { return *series_[static_cast<std::size_t>(index)]; }
  const TLineSeries& Series(int index) const { return *series_[static_cast<std::size_t>(index)]; }

  QString TitleText() const;
  void SetTitleText(const QString& text);

  // Asks for a repaint from the series' current points; many requests before the next turn of
  // the event loop make one repaint.
  void ScheduleRepaint();
  // Brings the picture up to date at once.
  void RepaintNow();
  // While suspended, requests are held back and the chart shows its last picture; resuming
  // serves them.
  void SetRepaintSuspended(bool suspended);

  // Logarithmic: the left axis shows log10 of the values, each series' points with values that
  // are not positive are left out (breaking its line there), and the automatic range spans the
  // positive values; a series of exponents (TLineSeries::SetValuesAreExponents) is shown as it
  // is, leaving out only values that are not finite. Off at start; the linear axis is unchanged
  // by it.
  void SetLogarithmicLeftAxis(bool logarithmic);
  bool IsLogarithmicLeftAxis() const { return logarithmic_; }

  // False once the user has zoomed or scrolled, until a drag, "Original Scale" or a step back
  // restores the automatic scaling.
  bool IsAutomaticScaling() const { return automatic_; }
  // The ranges the axes show, in true values: the left one from its minimum at 99 % of the plot
  // height to its maximum at the top. No range is narrower than one unit in the last place of
  // its values per pixel. On a logarithmic left axis LeftRange is one of exponents: log10 of the
  // values.
  // A notch of the wheel zooms by this factor about the pointer.
  static constexpr double kWheelZoomFactor = 1.25;
  QCPRange BottomRange() const { return bottomRange_; }
  QCPRange LeftRange() const { return leftRange_; }

  // Between true values and widget pixels. QCustomPlot's axes hold the values scaled by a power
  // of two where they are too large or too fine for it; these take that into account.
  double BottomToPixel(double x) const;
  double LeftToPixel(double y) const;
  double PixelToBottom(double pixel) const;
  double PixelToLeft(double pixel) const;
  // The pixel row of a value of the left range: the value itself, or on a logarithmic axis its
  // log10 (TLineSeries::LogarithmicValue). The inverse of PixelToLeftRange.
  double LeftRangeToPixel(double axisValue) const;
  // The true values of the axes' tick marks, as their labels show them; deep in a zoom the
  // bottom labels show only the multiples k, and xAxis->label() under them the part they share
  // ("0.9999999997433 + k·1E-14"), empty otherwise. On a logarithmic left axis LeftToPixel is
  // NaN for values that are not positive.
  QVector<double> BottomTicks() const;
  QVector<double> LeftTicks() const;

  // Ends a zoom drag in progress without zooming. The chart does so itself when a modal window
  // blocks its window, as the button's release would never reach it.
  void CancelMouseMode();

  // A right click (a press that moves less than the drag distance) opens a menu: save the picture,
  // copy it, back and forward through the views, restore the automatic scaling, fit the left
  // axis to a series (where offered), the axis limits, then the window's own entries; its
  // tooltip says that a right drag scrolls. The actions belong to the chart.
  QAction* SavePictureAction() const { return savePicture_; }
  QAction* CopyPictureAction() const { return copyPicture_; }
  // Back (Alt+Left) and forward (Alt+Right) through the views the user has moved to: each zoom
  // drag, scroll, run of wheel notches at one place, restore, fit and axis limits makes one
  // step, and a new one drops the steps ahead, as in a browser. Disabled where there is no step
  // to take. The history starts anew at a switch of the left axis' kind, and at a new build's
  // points while the chart scales itself.
  QAction* BackAction() const { return back_; }
  QAction* ForwardAction() const { return forward_; }
  // Restores the automatic scaling (Ctrl+0), a step of the history as a zoom is.
  QAction* RestoreScalingAction() const { return restoreScaling_; }
  // Appends an entry of the window's to the menu, after a separator.
  void AddMenuAction(QAction* action);

  // The left axis scaled to the values of Series(index) with a margin (LeftAxisFit.h), the bottom
  // one as it is; non-automatic afterwards, as after a zoom. Nothing for a series without values.
  void FitLeftToSeries(int index);
  // Puts the fit's entry in the menu, after the restore's, fitting to Series(index).
  void OfferFitLeftToSeries(int index);
  QAction* FitLeftAction() const { return fitLeft_; }
  // The entry after those opens the axis limits' dialog (AxisLimitsDialog.h); on OK the chart
  // shows the limits typed, widened about their middle where narrower than a zoom may go.
  QAction* AxisLimitsAction() const { return axisLimits_; }
  // The limits the axes show, in true values except on a logarithmic left axis: there the y ones
  // are log10 of the values (AxisLimits.h).
  AxisLimits ShownLimits() const;
  // Shows these limits as a zoom would; on a logarithmic left axis the y ones are log10 too.
  void ShowLimits(const AxisLimits& limits);
  // The menu while it is open, else null.
  QMenu* OpenMenu() const;
  // The menu's entries and the picture's name; English ones and "chart.png" by default.
  void SetTexts(const ChartTexts& texts);

  // A line of text inside the plot's upper-left corner, drawn with the chart and so in its saved
  // pictures; none for an empty text, as at start.
  void SetNote(const QString& text);
  QString Note() const;

  // The name the picture's save dialog offers, without a folder, where it changes; the texts'
  // pictureName without it. The dialog opens in the folder of the last save (SaveFolder.h), the
  // pictures folder before the first.
  void SetPictureName(std::function<QString()> name) { pictureName_ = std::move(name); }
  // Lines saying what the chart shows, drawn under the plot in saved and copied pictures only
  // (ChartPicture.h); asked for at each save or copy. None by default.
  // The bottom axis' title, under its labels (none by default).
  void SetBottomTitle(const QString& title);
  void SetPictureCaption(std::function<QStringList()> caption) {
    pictureCaption_ = std::move(caption);
  }
  QStringList PictureCaption() const { return pictureCaption_ ? pictureCaption_() : QStringList(); }
  // Where the picture's save dialog asks; ChooseSaveFileByDialog by default and for an empty one.
  void SetSaveFileChooser(SaveFileChooser chooser);
  // Called inside the catch of a failed command of the menu; by default a box with its text.
  void SetErrorHandler(std::function<void()> handler) { errorHandler_ = std::move(handler); }
  // Writes the picture at the chart's size with its caption, as WritePicture (ChartPicture.h)
  // does; throws PictureWriteError with the system's reason.
  void SavePicture(const QString& path);

  // The readout: while the pointer rests over the plot, a tooltip with the text `textOf` gives
  // for the first visible series' point nearest to it in x (its x and its index in Points()), and
  // a thin vertical line at that x. The tooltip stands in a corner of the plot away from the line
  // and the curves (ReadoutPlacement.h). Hidden while a drag is in progress and when the pointer
  // leaves the plot. No readout without a function, nor where it gives an empty text.
  using ReadoutTextOf = std::function<QString(double x, int index)>;
  void SetReadout(ReadoutTextOf textOf);
  // The index in the first visible series' Points() of the point nearest to x (the lower one of
  // two equally near), by binary search on the ascending abscissae; -1 without a visible series
  // or points.
  int NearestPointIndex(double x) const;
  // The first series not hidden, or null.
  const TLineSeries* FirstVisibleSeries() const;
  // Shows the readout for the pointer at `pos`, or hides it where there is none; what the mouse
  // does on a move without a button.
  void UpdateReadout(const QPoint& pos);
  void HideReadout();
  // The index and the text the readout shows; -1 and empty while it is hidden.
  int ReadoutIndex() const;
  QString ReadoutText() const;
  // The marker line, for tests: visible exactly while the readout is shown.
  const QCPItemStraightLine* ReadoutMarker() const;
  // Where the readout's tooltip stands, in widget pixels; empty while it is hidden.
  QRect ReadoutTipRect() const;

  // Geometry of the picture, in widget pixels.
  QRect PlotRect() const;
  QRect LegendRect() const;
  // The row of the legend that names Series(index); a left click on it hides or shows the series.
  // Empty for a series the legend does not list (TLineSeries::SetListedInLegend).
  QRect LegendEntryRect(int index) const;
  // The index of the series whose legend row holds `pos`, or -1.
  int LegendEntryAt(const QPoint& pos) const;

signals:
  // Series(index) has been hidden or shown, by a click on its legend entry or by SetVisible.
  void SeriesVisibilityChanged(int index, bool visible);

protected:
  bool event(QEvent* event) override;
  void updateLayout() override;
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  friend class TLineSeries;
  enum class Drag { None, Zoom, Scroll };

  void ScrollTo(const QPoint& pos);

  // Called by a series whose visibility has changed.
  void OnSeriesVisibility(const TLineSeries& series);
  // A left click (or double click) on a legend entry toggles its series; false elsewhere.
  bool ToggleLegendEntry(const QMouseEvent& event);

  void ApplyRanges();
  void SetBottomRange(const QCPRange& range);
  void SetLeftRange(const QCPRange& range);
  double LeftPixels() const;
  // Between pixels and the left range's values: the values themselves or their log10.
  double PixelToLeftRange(double pixel) const;
  void PositiveValueBounds(bool& found, double& lower, double& upper) const;
  void FixRanges(const QCPRange& bottom, const QCPRange& left);
  void RestoreAutomaticScaling();
  ChartView CurrentView() const;
  // The view shown now as the next step of the history, or, continuing the step in progress, in
  // its place.
  void RecordView(bool continuesStep = false);
  void StartHistory();
  // Called by a series emptied.
  void OnSeriesCleared();
  void GoBack();
  void GoForward();
  void ShowView(ChartView view);
  void UpdateHistoryActions();
  void CreateActions();
  int LegendWidth() const;
  void ShowMenu(const QPoint& pos);
  void SavePictureAs();
  void EditAxisLimits();
  void RunCommand(const std::function<void()>& command);

  std::vector<std::unique_ptr<TLineSeries>> series_;
  QCPTextElement* title_ = nullptr;
  QCPItemText* note_ = nullptr;
  QSharedPointer<BottomTicker> bottomTicker_;
  QSharedPointer<LeftTicker> leftTicker_;
  ChartDecorations* decorations_ = nullptr;
  LeftAxisLine* leftAxisLine_ = nullptr;
  QRubberBand* rubberBand_ = nullptr;

  bool repaintPending_ = false;
  bool repaintSuspended_ = false;
  bool repaintHeld_ = false;
  bool automatic_ = true;
  bool logarithmic_ = false;
  QCPRange bottomFixed_;
  QCPRange leftFixed_;
  QCPRange bottomRange_{0.0, 1.0};
  QCPRange leftRange_{0.0, 1.0};
  AxisScale bottomScale_;
  AxisScale leftScale_;
  ZoomHistory history_;

  // The values a run of notches at one pointer position zooms about, taken at its first notch:
  // read again at each, they would walk away with the rounding of the narrowest ranges.
  struct WheelAnchor {
    bool valid = false;
    QPointF at;
    double x = 0.0, y = 0.0;
    QCPRange bottom, left;  // the ranges the last notch left
  } wheelAnchor_;

  Drag drag_ = Drag::None;
  QPoint dragStart_;
  QPoint dragLast_;
  bool scrolled_ = false;

  QAction* savePicture_ = nullptr;
  QAction* copyPicture_ = nullptr;
  QAction* back_ = nullptr;
  QAction* forward_ = nullptr;
  QAction* restoreScaling_ = nullptr;
  QAction* fitLeft_ = nullptr;
  QAction* axisLimits_ = nullptr;
  int fitSeries_ = -1;
  std::vector<QAction*> windowActions_;
  QMenu* menu_ = nullptr;
  ChartTexts texts_;
  std::function<QString()> pictureName_;
  std::function<QStringList()> pictureCaption_;
  SaveFileChooser chooseSaveFile_ = &ChooseSaveFileByDialog;
  std::function<void()> errorHandler_;

  std::unique_ptr<ChartReadout> readout_;
  // The areas the lines take in the last picture (CurveAreas), found at the first readout after
  // each replot: the pointer moves far more often than the picture changes.
  std::optional<std::vector<QRect>> curveAreas_;
};

}  // namespace chart
