// A software extended divisor prepared for many divisions: a / SoftDivisor(b) is a / b, bit for
// bit and flag for flag. Where the machine has no 128-by-64 division instruction, a normal
// divisor's significand is divided by through its reciprocal, two multiplications instead of a
// library division. Worth it where one divisor serves many dividends, as the node differences of
// a grid do.
#pragma once

#include "rtl/SoftExtended.h"
#include "rtl/SoftExtendedWide.h"
#include "rtl/Variant.h"

namespace rtl {
LAB_VARIANT_BEGIN

template <class Divider>
class BasicSoftDivisor {
public:
  constexpr BasicSoftDivisor() = default;
  explicit BasicSoftDivisor(SoftExtended value) : value_(value), normal_(IsNormal(value)) {
    if (normal_) divider_ = Divider(value.Significand());
  }

  SoftExtended Value() const { return value_; }

  friend SoftExtended operator/(SoftExtended a, const BasicSoftDivisor& b) {
    using namespace soft_detail;
    // Anything but two normal operands takes the general division's rare paths.
    if (!b.normal_ || !BothNormal(a, b.value_)) [[unlikely]]
      return a / b.value_;
    return DivideNormalized(SignOf(a) ^ SignOf(b.value_), ExponentOf(a), a.Significand(),
                            ExponentOf(b.value_), b.value_.Significand(), b.divider_);
  }

private:
  static bool IsNormal(SoftExtended x) { return soft_detail::BothNormal(x, x); }

  SoftExtended value_;
  Divider divider_;
  bool normal_ = false;
};

using SoftDivisor = BasicSoftDivisor<soft_detail::InvariantDivider>;

LAB_VARIANT_END
}  // namespace rtl
