// The errors window's own texts and the way its charts take the errors, shared by its two tabs.
#pragma once

#include <QString>

#include "chart/TChart.h"
#include "chart/TLineSeries.h"
#include "core/UnboundedDouble.h"
#include "ui/SeriesStyle.h"

namespace ui {

// UTF-8 texts, for QString::fromUtf8.
inline constexpr char kFaultText[] = "вычисление прервано сбоем арифметики";
inline constexpr char kBuildFirstText[] =
    "Сначала постройте графики: кнопка «Построить графики» в главном окне.";
inline constexpr char kErrorAxisTitle[] = "|погрешность|";

// A series of errors' sizes on a logarithmic axis.
inline chart::TLineSeries& AddErrorSeries(chart::TChart& chart, Curve curve) {
  chart::TLineSeries& series = AddStyledSeries(chart, curve);
  series.SetValuesAreExponents(true);  // the errors reach far below the doubles
  return series;
}

// A point of a size the logarithmic axis shows: none for an exact zero.
inline void AddSize(chart::TLineSeries& series, double x, const core::UnboundedDouble& size) {
  if (!size.IsZero()) series.AddXY(x, size.Log10(), QStringLiteral(" "), chart::clDefault);
}

}  // namespace ui
