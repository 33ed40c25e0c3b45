// The errors window's own texts and the way its charts take the errors, shared by its two tabs.
#pragma once

#include <QString>
#include <optional>

#include "chart/TChart.h"
#include "chart/TLineSeries.h"
#include "core/Build.h"
#include "core/UnboundedDouble.h"
#include "ui/ExperimentText.h"
#include "ui/SeriesStyle.h"

namespace ui {

// UTF-8 texts, for QString::fromUtf8.
inline constexpr char kFaultText[] = "вычисление прервано сбоем арифметики";
inline constexpr char kBuildFirstText[] =
    "Сначала постройте графики: кнопка «Построить графики» в главном окне.";
inline constexpr char kErrorAxisTitle[] = "|погрешность|";

// The window's title: the build's whole experiment, as the main window names it.
inline QString ErrorsWindowTitle(const std::optional<core::Build>& build) {
  const QString title = QString::fromUtf8(kErrorsTitle);
  if (!build) return title;
  return title + QString::fromUtf8(" — ") + BuildDescription(*build);
}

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
