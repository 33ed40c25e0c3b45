// A formula compiled at run time into machine code, one piece for each number format, so that a
// typed F costs about what the compiled built-in F costs instead of an interpreter's dispatch and
// its values' trips through memory. The code makes exactly the steps of the interpreter
// (core/FormulaRun.cpp) on the same operands, each rounded once by the processor's own operation
// of the format: x87 instructions on the register stack for extended (under the precision the
// thread's control word sets, as the compiled code runs), scalar SSE for double and single. So
// the values are the same bits, and the flags raised are the same.
//
// Code is made only for the formulas of + − * /, unary minus, sqrt and integer powers of x and of
// constants within the format's range, whose values fit the registers (the x87's eight); every
// other formula (a function or a power through MPFR, a literal beyond the range) and every
// format the code could not be made for (no executable memory, no x86) stays interpreted.
#pragma once

#include <cstdint>
#include <memory>

#include "core/My_types.h"
#include "rtl/CheckedArithmetic.h"
#include "rtl/IeeeArithmetic.h"
#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

class Formula;

namespace detail {
// The plain arithmetics, whose steps the formula's machine code makes; the checked ones stop at
// the faulting step, which only the interpreter can.
template <class A>
inline constexpr bool kIsPlain = false;
template <>
inline constexpr bool kIsPlain<rtl::PlainArithmetic> = true;
template <class T>
inline constexpr bool kIsPlain<rtl::PlainIeeeArithmetic<T>> = true;
}  // namespace detail

// The entries of a format's code: the formula at one x, and at x[0 .. count) into y.
template <class T>
struct FormulaEntries {
  using At = T (*)(T x);  // x and the value in registers (SSE)
  using Over = void (*)(const T* x, T* y, std::int64_t count);
  At at = nullptr;
  Over over = nullptr;
};
// Extended values are passed in memory: the x87 entry reads x there and returns in st(0).
template <>
struct FormulaEntries<Extended> {
  using At = Extended (*)(const Extended* x);
  using Over = void (*)(const Extended* x, Extended* y, std::int64_t count);
  At at = nullptr;
  Over over = nullptr;
};

class FormulaCode {
public:
  // The code for the formula's formats, null when there is none for any; never throws.
  static std::shared_ptr<const FormulaCode> Make(const Formula& formula) noexcept;

  FormulaCode();
  ~FormulaCode();
  FormulaCode(const FormulaCode&) = delete;
  FormulaCode& operator=(const FormulaCode&) = delete;

  // The entries for T (Extended, double or float); null where T's code was not made.
  template <class T>
  const FormulaEntries<T>& Entries() const;

  class Memory;  // the executable buffers

private:
  FormulaEntries<Extended> extended_;
  FormulaEntries<double> double_;
  FormulaEntries<float> single_;
  std::unique_ptr<Memory> memory_;
};

template <>
inline const FormulaEntries<Extended>& FormulaCode::Entries<Extended>() const {
  return extended_;
}
template <>
inline const FormulaEntries<double>& FormulaCode::Entries<double>() const {
  return double_;
}
template <>
inline const FormulaEntries<float>& FormulaCode::Entries<float>() const {
  return single_;
}

LAB_VARIANT_END
}  // namespace core
