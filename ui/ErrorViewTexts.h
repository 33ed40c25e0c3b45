// The errors window's own texts and the way its charts take the errors, shared by its two tabs.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <optional>

#include "chart/TChart.h"
#include "chart/TLineSeries.h"
#include "core/Build.h"
#include "core/UnboundedDouble.h"
#include "ui/ExperimentText.h"
#include "ui/SeriesStyle.h"

namespace ui {

// UTF-8 texts, for QCoreApplication::translate in the errors window's context.
inline constexpr char kFaultText[] =
    QT_TRANSLATE_NOOP("ErrorsWindow", "вычисление прервано сбоем арифметики");
inline constexpr char kBuildFirstText[] = QT_TRANSLATE_NOOP(
    "ErrorsWindow", "Сначала постройте графики: кнопка «Построить графики» в главном окне.");
inline constexpr char kErrorAxisTitle[] = QT_TRANSLATE_NOOP("ErrorsWindow", "|погрешность|");

// The window's title: the build's whole experiment, as the main window names it.
inline QString ErrorsWindowTitle(const std::optional<core::Build>& build) {
  const QString title = QCoreApplication::translate("ErrorsWindow", kErrorsTitle);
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
