// The chart's title and the titles and colours of its three series: F, form 1 and form 2. The
// window sets them up from here, and the tests and benchmarks draw the same chart. Below them,
// the same for the errors window.
#pragma once

#include <QString>

#include "chart/TChart.h"
#include "chart/TColor.h"

namespace ui {

// UTF-8 texts, for QString::fromUtf8.
inline constexpr char kChartTitle[] = "Графики";
inline constexpr char kFunctionTitle[] = " F:=x*sqrt(x)/((1+x*x)*sqrt(1+10*x*x));";
inline constexpr char kForm1Title[] = "интерполяц. мн-н 1";
inline constexpr char kForm2Title[] = "Интерполяц. мн-н 2";

inline constexpr chart::TColor kFunctionColour = 16711808;      // RGB(128, 0, 255), violet
inline constexpr chart::TColor kForm1Colour = 8388863;          // RGB(255, 0, 128), rose
inline constexpr chart::TColor kForm2Colour = chart::clYellow;  // RGB(255, 255, 0), yellow

struct SeriesStyle {
  const char* title;
  chart::TColor colour;
};

// Appends a series with the style's title and colour to the chart.
inline chart::TLineSeries& AddStyledSeries(chart::TChart& chart, const SeriesStyle& style) {
  chart::TLineSeries& series = chart.AddSeries();
  series.SetTitle(QString::fromUtf8(style.title));
  series.SetSeriesColor(style.colour);
  return series;
}

// In the order the window adds the series, which is also the order they are drawn in.
inline constexpr SeriesStyle kSeriesStyles[] = {
    {kFunctionTitle, kFunctionColour}, {kForm1Title, kForm1Colour}, {kForm2Title, kForm2Colour}};

// The barycentric form's series, fourth, while the chart shows an experiment that computes it.
inline constexpr SeriesStyle kBarycentricStyle = {"барицентрич. форма",
                                                  45056};  // RGB(0, 176, 0), green

// The errors window (ErrorView): its title and its four series, in the order they are drawn.
inline constexpr char kErrorsTitle[] = "Погрешности";
inline constexpr SeriesStyle kErrorStyles[] = {
    {"погрешность метода", 10485760},                  // RGB(0, 0, 160), navy
    {"погрешность округления данных", 40960},          // RGB(0, 160, 0), green
    {"погрешность округления, мн-н 1", kForm1Colour},  // RGB(255, 0, 128), rose
    {"погрешность округления, мн-н 2", 33023}};        // RGB(255, 128, 0), orange
// Fifth, for a build with the barycentric form, that form's rounding error; the sweep draws it too.
inline constexpr SeriesStyle kBarycentricErrorStyle = {"погрешность округления, барицентрич.",
                                                       1328780};  // RGB(140, 70, 20), brown
// Its second tab draws those four per degree and, fifth, the largest |L1 − L2|.
inline constexpr SeriesStyle kFormsDifferenceStyle = {"разность мн-нов 1 и 2",
                                                      8421376};  // RGB(0, 128, 128), teal

}  // namespace ui
