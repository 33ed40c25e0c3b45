// The number types of the arithmetics and what the algorithms need of each: the plain and the
// checked steps, the fault flags of the unconditional runs, and the exact conversion to the
// extended carrier in which the samples leave the evaluator. Extended is rtl/Extended.h's (the
// x87 or its software twin), Double and Single the IEEE binary64 and binary32.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

#include "core/Arithmetics.h"
#include "core/Experiment.h"
#include "core/FormatList.h"
#include "core/My_types.h"
#include "rtl/CheckedArithmetic.h"
#include "rtl/FpuFlags.h"
#include "rtl/IeeeArithmetic.h"
#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

// The node arrays of a format: element i holds node i (or its weight, or F there).
template <class T>
using NodeArrayOf = std::array<T, kMaxDegree + 1>;

// The arithmetic of each listed type: the one at the same position in kArithmetics.
template <ListedFormat T>
inline constexpr Arithmetic kArithmeticOf = kArithmetics[kFormatIndex<T>].id;

static_assert(kFormatCount == kArithmetics.size(), "one number type per arithmetic");
static_assert([] {
  for (std::size_t i = 0; i < kArithmetics.size(); ++i) {
    if (IndexOf(kArithmetics[i].id) != i) return false;
  }
  return true;
}());

template <class T>
struct NumberFormat;

template <>
struct NumberFormat<Extended> {
  static constexpr Arithmetic kId = kArithmeticOf<Extended>;
  using Plain = rtl::PlainArithmetic;
  using Checked = rtl::CheckedArithmetic;
  static Extended Carrier(Extended x) { return x; }
  static Extended FromCarrier(Extended x) { return x; }
};

template <rtl::IeeeBinary T>
struct NumberFormat<T> {
  static constexpr Arithmetic kId = kArithmeticOf<T>;
  using Plain = rtl::PlainIeeeArithmetic<T>;
  using Checked = rtl::CheckedIeeeArithmetic<T>;
  static Extended Carrier(T x) { return rtl::ExtendedOfIeee(x); }
  // Exact for a carrier of a number of the format, whatever Extended is.
  static T FromCarrier(Extended x) { return static_cast<T>(static_cast<double>(x)); }
};

// The number type of each arithmetic, handed to a visitor as a value of FormatTag<T>.
template <class T>
struct FormatTag {
  using Number = T;
};

namespace detail {
// Tries the types from position i on; the first type, the extended one, takes any other value.
template <std::size_t i, class Visitor>
decltype(auto) VisitArithmeticFrom(Arithmetic arithmetic, Visitor&& visit) {
  if constexpr (i < kFormatCount) {
    if (arithmetic == NumberFormat<FormatAt<i>>::kId) return visit(FormatTag<FormatAt<i>>{});
    return VisitArithmeticFrom<i + 1>(arithmetic, visit);
  } else {
    return visit(FormatTag<FormatAt<0>>{});
  }
}
}  // namespace detail

// visit(FormatTag<T>{}) with T the number type of the arithmetic.
template <class Visitor>
decltype(auto) VisitArithmetic(Arithmetic arithmetic, Visitor&& visit) {
  return detail::VisitArithmeticFrom<1>(arithmetic, visit);
}

LAB_VARIANT_END
}  // namespace core
