// The window's texts for the function and the interval: the settings' labels, the presets' names
// in the formula's list, and how captions, the legend and file names name a function and an
// interval other than the exercise's. UTF-8; the Russian ones go through the translations in the
// context "Function".
#pragma once

#include <QtGlobal>
#include <array>
#include <string_view>

namespace ui {

inline constexpr char kFunctionLabel[] = QT_TRANSLATE_NOOP("Function", "Функция F(x):");
inline constexpr char kLeftEndLabel[] = "a";
inline constexpr char kRightEndLabel[] = "b";
inline constexpr char kFunctionToolTip[] =
    QT_TRANSLATE_NOOP("Function",
                      "Формула от x: числа, x, pi, e, + - * / ^, скобки и функции\n"
                      "sqrt exp log sin cos tan atan sinh cosh tanh abs.\n"
                      "Выбор из списка задаёт и формулу, и её обычный интервал [a, b].");
inline constexpr char kLeftEndToolTip[] =
    QT_TRANSLATE_NOOP("Function", "Левый конец интервала [a, b]");
inline constexpr char kRightEndToolTip[] =
    QT_TRANSLATE_NOOP("Function", "Правый конец интервала [a, b]");

// The exercise's F as the formula field shows it; this text, as the field starts, is the
// exercise's own built-in F, not a typed formula.
inline constexpr std::string_view kExerciseFormula = "x*sqrt(x)/((1+x*x)*sqrt(1+10*x*x))";

// The list's entries, by the presets' names (core/FunctionPresets.h).
struct PresetTitle {
  std::string_view name;
  const char* title;
};
inline constexpr std::array<PresetTitle, 5> kPresetTitles{{
    {"exercise", QT_TRANSLATE_NOOP("Function", "F из задания")},
    {"runge", QT_TRANSLATE_NOOP("Function", "функция Рунге 1/(1+25x²)")},
    {"abs", "|x|"},
    {"exp", "exp(x)"},
    {"sin", "sin(πx)"},
}};

// The legend's title of F for a typed formula: " F:=" formula ";", as the exercise's F is named.
inline constexpr char kFormulaLegendPrefix[] = " F:=";
inline constexpr char kFormulaLegendSuffix[] = ";";
// In captions and titles: "F:=<formula>", the interval as "x ∈ [a, b]".
inline constexpr char kFormulaCaptionPrefix[] = "F:=";
inline constexpr char kIntervalCaption[] = "x ∈ [%1, %2]";

}  // namespace ui
