// Tick positions and labels of the two axes.
#pragma once

#include <qcustomplot.h>

#include <QFont>

namespace chart {

class TLineSeries;

// Left axis: ticks at a readable step, only within the range the points span (the axis range
// itself reaches below it, so that the minimum lies at 99 % of the plot height); four minor
// ticks between neighbours; labels "#,##0.###".
class LeftTicker : public QCPAxisTicker {
public:
  void SetLogicalRange(const QCPRange& range, bool hasPoints) {
    logical_ = range;
    hasPoints_ = hasPoints;
  }
  void generate(const QCPRange& range, const QLocale& locale, QChar formatChar, int precision,
                QVector<double>& ticks, QVector<double>* subTicks,
                QVector<QString>* tickLabels) override;

protected:
  int getSubTickCount(double tickStep) override;
  QString getTickLabel(double tick, const QLocale& locale, QChar formatChar,
                       int precision) override;

private:
  QCPRange logical_{0.0, 1.0};
  bool hasPoints_ = false;
};

// Bottom axis: one candidate label per point of the first series that has points, at the point's
// x, thinned from left to right so that every label drawn keeps clear of the one before by a
// tenth of its width. Ticks stand only at the labels drawn. The candidates are taken one per
// pixel column (the first point in it), so that the cost follows the axis width, not the count
// of points.
class BottomTicker : public QCPAxisTicker {
public:
  BottomTicker(QCPAxis& axis, QFont font) : axis_(axis), font_(std::move(font)) {}

  void SetSource(const TLineSeries* series) { source_ = series; }
  // The plot width the last ticks were made for.
  int WidthUsed() const { return widthUsed_; }

  void generate(const QCPRange& range, const QLocale& locale, QChar formatChar, int precision,
                QVector<double>& ticks, QVector<double>* subTicks,
                QVector<QString>* tickLabels) override;

private:
  QCPAxis& axis_;
  QFont font_;
  const TLineSeries* source_ = nullptr;
  int widthUsed_ = -1;
};

}  // namespace chart
