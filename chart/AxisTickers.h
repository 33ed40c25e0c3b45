// Tick positions and labels of the two axes. Both take the true values of their axis and hand
// QCustomPlot the positions in its own, possibly scaled, values (see AxisScale).
#pragma once

#include <qcustomplot.h>

#include <QFont>

#include "chart/AxisScale.h"

namespace chart {

class TLineSeries;

// Left axis: ticks at a round step (1, 2 or 5 times a power of ten) for the range and the axis
// height, only within the range the points span (the axis range itself reaches below it, so
// that the minimum lies at 99 % of the plot height); four minor ticks between neighbours;
// labels "#,##0.###" where that pattern tells them apart, else the compact scientific form.
// Logarithmic: the range is one of exponents (log10 of the values), the ticks stand at whole
// powers of ten a step of 1, 2, 5, 10, 20, ... decades apart, labelled in the compact scientific
// form ("1E-17", "1E0", "1E5"), with minor ticks at 2 to 9 times each power where the step is
// one decade; zoomed in to a decade or two, at 1, 2 and 5 times the powers or at round values
// between them, so that two labels or more stay in view (LogTicks.h).
class LeftTicker : public QCPAxisTicker {
public:
  explicit LeftTicker(QCPAxis& axis) : axis_(axis) {}

  void SetLogarithmic(bool logarithmic) { logarithmic_ = logarithmic; }

  void SetLogicalRange(const QCPRange& range, const AxisScale& scale, bool hasPoints) {
    logical_ = range;
    scale_ = scale;
    hasPoints_ = hasPoints;
  }
  // The plot height the last ticks were made for.
  int HeightUsed() const { return heightUsed_; }

  void generate(const QCPRange& range, const QLocale& locale, QChar formatChar, int precision,
                QVector<double>& ticks, QVector<double>* subTicks,
                QVector<QString>* tickLabels) override;

private:
  QCPAxis& axis_;
  QCPRange logical_{0.0, 1.0};
  AxisScale scale_;
  bool hasPoints_ = false;
  bool logarithmic_ = false;
  int heightUsed_ = -1;

  void GenerateLogarithmic(double pixels, const QLocale& locale, QVector<double>& ticks,
                           QVector<double>* subTicks, QVector<QString>* tickLabels) const;
};

// Bottom axis: one candidate label per point of the first series that has points, at the point's
// x, thinned from left to right so that every label drawn keeps clear of the one before by a
// tenth of the wider of the two (at least a blank's width) and reads differently from it. Ticks
// stand only at the labels drawn. The candidates are taken one per pixel column (the first point
// in it), so that the cost follows the axis width, not the count of points. Where fewer than two
// labels of points are left in view (zoomed in between them), the labels stand at round values
// instead, as on the left axis, at the smallest round step that keeps them clear of each other;
// where the digits they share leave no such step deep in a zoom, they read only what tells them
// apart, and the axis' label (under them) shows the shared part once (RoundLabels.h). The axis'
// label is empty otherwise.
class BottomTicker : public QCPAxisTicker {
public:
  BottomTicker(QCPAxis& axis, QFont font) : axis_(axis), font_(std::move(font)) {}

  void SetSource(const TLineSeries* series, const AxisScale& scale) {
    source_ = series;
    scale_ = scale;
  }
  // The plot width the last ticks were made for.
  int WidthUsed() const { return widthUsed_; }
  // What the axis measures, in its label; the shared part of deep-zoom labels then follows it
  // ("x = 0.9999999997433 + k·1E-14").
  void SetTitle(const QString& title) {
    title_ = title;
    axis_.setLabel(title);
  }

  void generate(const QCPRange& range, const QLocale& locale, QChar formatChar, int precision,
                QVector<double>& ticks, QVector<double>* subTicks,
                QVector<QString>* tickLabels) override;

private:
  // The axis' label: the title, the shared part of the labels, or both.
  QString Label(const QString& sharedPart) const;

  QCPAxis& axis_;
  QFont font_;
  QString title_;
  const TLineSeries* source_ = nullptr;
  AxisScale scale_;
  int widthUsed_ = -1;
};

}  // namespace chart
