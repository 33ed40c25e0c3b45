/*
 * Refuses out-of-range inputs by throwing. Both degree checks share one helper and differ only in
 * the least value they pass, and the sampling check tests the degree before the product.
 */
#include "core/InputLimits.h"

#include <limits>
#include <string>

#include "core/My_types.h"
#include "rtl/Exceptions.h"

namespace core {
LAB_VARIANT_BEGIN

namespace {
void CheckDegreeFrom(std::int32_t n, std::int32_t least) {
  if (n < least || n > kMaxDegree) {
    throw rtl::EArgumentOutOfRangeException("N = " + std::to_string(n) +
                                            " is out of range: N must be between 1 and " +
                                            std::to_string(kMaxDegree));
  }
}
}  // namespace

void CheckDegree(std::int32_t n) { CheckDegreeFrom(n, 0); }

void CheckPositiveDegree(std::int32_t n) { CheckDegreeFrom(n, 1); }

void CheckSamplingInputs(std::int32_t n, std::int32_t perInterval) {
  CheckDegree(n);
  // Widened before multiplying, because a 32-bit product could overflow, which is undefined: 1000
  // * 2147484 = 2147484000 lies just past the upper limit and is refused.
  const std::int64_t product = static_cast<std::int64_t>(n) * perInterval;
  if (product < std::numeric_limits<std::int32_t>::min() ||
      product > std::numeric_limits<std::int32_t>::max()) {
    throw rtl::EArgumentOutOfRangeException(
        "N*m = " + std::to_string(n) + "*" + std::to_string(perInterval) + " = " +
        std::to_string(product) +
        " is out of range: N*m must be between -2147483648 and 2147483647");
  }
}

LAB_VARIANT_END
}  // namespace core
