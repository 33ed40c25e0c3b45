// Axis labels read back as the numbers they show, and the rectangles they take on the screen.
#pragma once

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLocale>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

#include "chart/TChart.h"

namespace testing_support {

// A label read as a number, whatever the locale's separators (the grouping one too, a blank in
// some locales, which the bottom axis breaks lines at).
inline double ReadLabel(QString label, const QLocale& locale) {
  label = label.simplified().remove(QLatin1Char(' '));
  label.remove(locale.groupSeparator());
  label.replace(locale.decimalPoint(), QStringLiteral("."));
  label.replace(locale.negativeSign(), QStringLiteral("-"));
  bool ok = false;
  const double value = QLocale::c().toDouble(label, &ok);
  EXPECT_TRUE(ok) << label.toStdString();
  return value;
}

// The value a bottom label stands for: the label itself, or with a caption under the labels
// ("0.9999999997433 + k·1E-14", "k·1E-14", "12 + k") the caption's value for k = the label.
inline double BottomLabelValue(const QString& label, const QString& caption,
                               const QLocale& locale) {
  if (caption.isEmpty()) return ReadLabel(label, locale);
  const double k = ReadLabel(label, locale);
  QString rest = caption;
  double base = 0.0;
  const qsizetype plus = rest.indexOf(QStringLiteral(" + "));
  if (plus >= 0) {
    base = ReadLabel(rest.left(plus), locale);
    rest = rest.mid(plus + 3);
  }
  EXPECT_TRUE(rest.startsWith(QLatin1Char('k'))) << caption.toStdString();
  const qsizetype dot = rest.indexOf(QString::fromUtf8("·"));
  const double unit = dot < 0 ? 1.0 : ReadLabel(rest.mid(dot + 1), locale);
  return base + k * unit;
}

// Where QCustomPlot draws an axis' tick labels: each text's bounding box (lines broken at
// '\n'), centred on its tick along the axis, measured with the axis' own label font.
inline QVector<QRectF> TickLabelRects(const QCPAxis& axis) {
  const QFontMetrics fm(axis.tickLabelFont());
  const bool horizontal = axis.orientation() == Qt::Horizontal;
  QVector<QRectF> rects;
  const QVector<double> ticks = axis.tickVector();
  const QVector<QString> labels = axis.tickVectorLabels();
  for (qsizetype i = 0; i < ticks.size() && i < labels.size(); ++i) {
    const QRect box = fm.boundingRect(0, 0, 0, 0, Qt::TextDontClip | Qt::AlignCenter, labels[i]);
    const double at = axis.coordToPixel(ticks[i]);
    rects.push_back(horizontal ? QRectF(at - box.width() / 2.0, 0, box.width(), box.height())
                               : QRectF(0, at - box.height() / 2.0, box.width(), box.height()));
  }
  return rects;
}

}  // namespace testing_support
