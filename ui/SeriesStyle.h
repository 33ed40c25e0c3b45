// The titles and colours of every curve the program draws, in one table keyed by what the curve
// shows, so that a colour means the same in every window: a form is drawn in its colour in the
// main chart, and its rounding error in the same colour in the errors window, its whole error in
// a darker shade of it; the method and data errors and the forms' difference have colours of
// their own, and no two curves of a window share one. The main chart's three colours are the
// exercise's. The windows, the tests and the benchmarks all take their series from here.
#pragma once

#include <QCoreApplication>
#include <QString>

#include "chart/TChart.h"
#include "chart/TColor.h"

namespace ui {

// UTF-8 texts, for QCoreApplication::translate in the context each names.
inline constexpr char kChartTitle[] = QT_TRANSLATE_NOOP("MainWindow", "Графики");
inline constexpr char kErrorsTitle[] = QT_TRANSLATE_NOOP("ErrorsWindow", "Погрешности");

// What a curve shows: the main chart's first four, the errors window's the others.
enum class Curve {
  Function,     // F
  Form1,        // the form-1 interpolant L1
  Form2,        // the form-2 interpolant L2
  Barycentric,  // the barycentric form L3, while the experiment computes it
  MethodError,  // F* − P*
  DataError,    // P − P*
  Form1Error,   // L1 − P
  Form2Error,   // L2 − P
  BarycentricError,
  Form1Total,  // L1 − F*
  Form2Total,
  BarycentricTotal,
  FormsDifference,  // L1 − L2, in the sweep
  Lebesgue,         // λ(x) = Σ|ℓ_j(x)| of the build's nodes, in its own tab
};

struct SeriesStyle {
  Curve curve;
  const char* title;  // the legend's, UTF-8
  chart::TColor colour;
  // What the curve is and how it is computed, UTF-8: the tooltip of its legend entry in the
  // errors window; empty for the main chart's curves.
  const char* explanation;
};

// 0x00BBGGRR, as the chart stores colours.
constexpr chart::TColor Rgb(unsigned red, unsigned green, unsigned blue) {
  return red | green << 8 | blue << 16;
}

inline constexpr chart::TColor kFunctionColour = Rgb(128, 0, 255);   // violet
inline constexpr chart::TColor kForm1Colour = Rgb(255, 0, 128);      // rose
inline constexpr chart::TColor kForm2Colour = chart::clYellow;       // yellow
inline constexpr chart::TColor kBarycentricColour = Rgb(0, 176, 0);  // green

// In the order of Curve; the main chart's three first, in the order the window adds them.
inline constexpr SeriesStyle kSeriesStyles[] = {
    {Curve::Function, " F:=x*sqrt(x)/((1+x*x)*sqrt(1+10*x*x));", kFunctionColour, ""},
    {Curve::Form1, QT_TRANSLATE_NOOP("Curves", "интерполяц. мн-н 1"), kForm1Colour, ""},
    {Curve::Form2, QT_TRANSLATE_NOOP("Curves", "Интерполяц. мн-н 2"), kForm2Colour, ""},
    {Curve::Barycentric, QT_TRANSLATE_NOOP("Curves", "барицентрич. форма"), kBarycentricColour, ""},
    {Curve::MethodError, QT_TRANSLATE_NOOP("Curves", "погрешность метода"), Rgb(0, 0, 160),  // navy
     QT_TRANSLATE_NOOP("Curves",
                       "|F* − P*|: погрешность самой интерполяции.\n"
                       "F* — точное значение F(x), P* — точный многочлен Лагранжа\n"
                       "по точным узлам и точным значениям F в них.")},
    {Curve::DataError, QT_TRANSLATE_NOOP("Curves", "погрешность округления данных"),
     Rgb(255, 128, 0),  // orange
     QT_TRANSLATE_NOOP("Curves",
                       "|P − P*|: округление узлов и значений F в них, усиленное интерполяцией.\n"
                       "P — точный многочлен Лагранжа по узлам и значениям F,\n"
                       "какими их вычисляет программа.")},
    {Curve::Form1Error, QT_TRANSLATE_NOOP("Curves", "погрешность округления, мн-н 1"), kForm1Colour,
     QT_TRANSLATE_NOOP("Curves",
                       "|L1 − P|: округление при вычислении мн-на 1.\n"
                       "L1 — значение мн-на 1, как его вычисляет программа.")},
    {Curve::Form2Error, QT_TRANSLATE_NOOP("Curves", "погрешность округления, мн-н 2"), kForm2Colour,
     QT_TRANSLATE_NOOP("Curves",
                       "|L2 − P|: округление при вычислении мн-на 2.\n"
                       "L2 — значение мн-на 2, как его вычисляет программа.")},
    {Curve::BarycentricError, QT_TRANSLATE_NOOP("Curves", "погрешность округления, барицентрич."),
     kBarycentricColour,
     QT_TRANSLATE_NOOP("Curves",
                       "|L3 − P|: округление при вычислении барицентрической формы.\n"
                       "L3 — её значение, как его вычисляет программа.")},
    {Curve::Form1Total, QT_TRANSLATE_NOOP("Curves", "полная погрешность, мн-н 1"),
     Rgb(128, 0, 64),  // maroon
     QT_TRANSLATE_NOOP("Curves",
                       "|L1 − F*|: вся погрешность мн-на 1,\n"
                       "L1 − F* = (L1 − P) + (P − P*) − (F* − P*).")},
    {Curve::Form2Total, QT_TRANSLATE_NOOP("Curves", "полная погрешность, мн-н 2"),
     Rgb(128, 128, 0),  // olive
     QT_TRANSLATE_NOOP("Curves",
                       "|L2 − F*|: вся погрешность мн-на 2,\n"
                       "L2 − F* = (L2 − P) + (P − P*) − (F* − P*).")},
    {Curve::BarycentricTotal, QT_TRANSLATE_NOOP("Curves", "полная погрешность, барицентрич."),
     Rgb(0, 96, 0),  // dark green
     QT_TRANSLATE_NOOP("Curves",
                       "|L3 − F*|: вся погрешность барицентрической формы,\n"
                       "L3 − F* = (L3 − P) + (P − P*) − (F* − P*).")},
    {Curve::FormsDifference, QT_TRANSLATE_NOOP("Curves", "разность мн-нов 1 и 2"),
     Rgb(0, 128, 128),  // teal
     QT_TRANSLATE_NOOP("Curves", "|L1 − L2|: насколько расходятся значения мн-нов 1 и 2.")},
    {Curve::Lebesgue, QT_TRANSLATE_NOOP("Curves", "функция Лебега λ(x)"),
     Rgb(0, 160, 255),  // azure
     QT_TRANSLATE_NOOP("Curves",
                       "λ(x) = Σ |ℓⱼ(x)|, ℓⱼ — базисные многочлены Лагранжа по узлам,\n"
                       "какими их вычисляет программа; точное значение, округлённое один раз.\n"
                       "Ошибка данных δ меняет многочлен не более чем на λ(x)·max|δ|.")},
};

constexpr bool InCurveOrder() {
  int i = 0;
  for (const SeriesStyle& style : kSeriesStyles) {
    if (static_cast<int>(style.curve) != i++) return false;
  }
  return i == static_cast<int>(Curve::Lebesgue) + 1;
}
static_assert(InCurveOrder(), "one style per curve, in the order of Curve");

constexpr const SeriesStyle& StyleOf(Curve curve) { return kSeriesStyles[static_cast<int>(curve)]; }

inline QString TitleOf(Curve curve) {
  return QCoreApplication::translate("Curves", StyleOf(curve).title);
}

// Appends a series with the curve's title and colour to the chart.
inline chart::TLineSeries& AddStyledSeries(chart::TChart& chart, Curve curve) {
  chart::TLineSeries& series = chart.AddSeries();
  series.SetTitle(TitleOf(curve));
  series.SetSeriesColor(StyleOf(curve).colour);
  return series;
}

}  // namespace ui
