// The functions offered by name: the exercise's own F and a few classic test functions, each with
// its formula and the interval it is usually interpolated on.
#pragma once

#include <array>
#include <string_view>

#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

struct FunctionPreset {
  std::string_view name;
  std::string_view formula;  // empty for the exercise's built-in F
  double left;
  double right;
};

inline constexpr std::array<FunctionPreset, 5> kFunctionPresets{{
    {"exercise", "", 0.0, 2.0},
    {"runge", "1/(1+25*x^2)", -1.0, 1.0},
    {"abs", "abs(x)", -1.0, 1.0},
    {"exp", "exp(x)", 0.0, 2.0},
    {"sin", "sin(pi*x)", 0.0, 2.0},
}};

// The preset of that name, null for any other text.
inline const FunctionPreset* FunctionPresetNamed(std::string_view name) {
  for (const FunctionPreset& preset : kFunctionPresets) {
    if (preset.name == name) return &preset;
  }
  return nullptr;
}

LAB_VARIANT_END
}  // namespace core
