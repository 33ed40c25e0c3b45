// The number types of the arithmetics and what the algorithms need of each: the plain and the
// checked steps, the fault flags of the unconditional runs, and the exact conversion to the
// extended carrier in which the samples leave the evaluator. Extended is rtl/Extended.h's (the
// x87 or its software twin), Double and Single the IEEE binary64 and binary32.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

#include "core/Experiment.h"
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

template <class T>
struct NumberFormat;

template <>
struct NumberFormat<Extended> {
  static constexpr Arithmetic kId = Arithmetic::Extended;
  using Plain = rtl::PlainArithmetic;
  using Checked = rtl::CheckedArithmetic;
  static Extended Carrier(Extended x) { return x; }
  static Extended FromCarrier(Extended x) { return x; }
};

template <rtl::IeeeBinary T>
struct NumberFormat<T> {
  static constexpr Arithmetic kId =
      std::is_same_v<T, double> ? Arithmetic::Double : Arithmetic::Single;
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

// visit(FormatTag<T>{}) with T the number type of the arithmetic.
template <class Visitor>
decltype(auto) VisitArithmetic(Arithmetic arithmetic, Visitor&& visit) {
  switch (arithmetic) {
    case Arithmetic::Double:
      return visit(FormatTag<double>{});
    case Arithmetic::Single:
      return visit(FormatTag<float>{});
    case Arithmetic::Extended:
      break;
  }
  return visit(FormatTag<Extended>{});
}

LAB_VARIANT_END
}  // namespace core
