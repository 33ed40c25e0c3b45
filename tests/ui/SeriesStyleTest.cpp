// The curves' colours: the main chart's three of the exercise, one colour for each form in both
// windows, and colours the eye tells apart for everything else.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "chart/TColor.h"
#include "ui/SeriesStyle.h"

namespace {

using ui::Curve;
using ui::StyleOf;

// CIE L*a*b* of an sRGB colour, D65.
struct Lab {
  double l, a, b;
};

Lab LabOf(chart::TColor colour) {
  const auto linear = [](unsigned channel) {
    const double u = channel / 255.0;
    return u <= 0.04045 ? u / 12.92 : std::pow((u + 0.055) / 1.055, 2.4);
  };
  const double r = linear(colour & 0xFF), g = linear((colour >> 8) & 0xFF),
               b = linear((colour >> 16) & 0xFF);
  const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
  return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

// The CIE 1976 colour difference: about 2.3 is just noticeable, 30 and more is another colour.
double Difference(chart::TColor one, chart::TColor other) {
  const Lab p = LabOf(one), q = LabOf(other);
  return std::hypot(p.l - q.l, p.a - q.a, p.b - q.b);
}

constexpr double kApart = 30.0;

TEST(SeriesStyle, TheMainChartKeepsTheExercisesColours) {
  EXPECT_EQ(16711808u, StyleOf(Curve::Function).colour);  // RGB(128, 0, 255)
  EXPECT_EQ(8388863u, StyleOf(Curve::Form1).colour);      // RGB(255, 0, 128)
  EXPECT_EQ(chart::clYellow, StyleOf(Curve::Form2).colour);
}

// A form's colour means that form in both windows: its curve in the main chart and its rounding
// error in the errors window share it.
const std::set<std::pair<Curve, Curve>> kForms = {{Curve::Form1, Curve::Form1Error},
                                                  {Curve::Form2, Curve::Form2Error},
                                                  {Curve::Barycentric, Curve::BarycentricError}};

TEST(SeriesStyle, AFormsRoundingErrorHasTheFormsColour) {
  for (const auto& [form, error] : kForms) {
    EXPECT_EQ(StyleOf(form).colour, StyleOf(error).colour) << StyleOf(error).title;
  }
}

// Any other two curves, whether in one window or in the two, are told apart at a glance.
TEST(SeriesStyle, EveryOtherTwoCurvesAreColouredFarApart) {
  for (const ui::SeriesStyle& one : ui::kSeriesStyles) {
    for (const ui::SeriesStyle& other : ui::kSeriesStyles) {
      if (&one >= &other || kForms.contains({one.curve, other.curve})) continue;
      EXPECT_GE(Difference(one.colour, other.colour), kApart) << one.title << " / " << other.title;
    }
  }
}

TEST(SeriesStyle, EveryCurveHasATitleOfItsOwn) {
  std::set<std::string> titles;
  for (const ui::SeriesStyle& style : ui::kSeriesStyles) {
    EXPECT_TRUE(titles.insert(style.title).second) << style.title;
  }
}

}  // namespace
