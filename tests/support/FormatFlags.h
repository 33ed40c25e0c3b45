// The fault flags of a number format's arithmetic, for tests: the x87's (or the software
// arithmetic's) for core::Extended, the IEEE unit's for double and float.
#pragma once

#include <cstdint>
#include <type_traits>

#include "core/My_types.h"
#include "rtl/FpuFlags.h"
#include "rtl/IeeeArithmetic.h"

namespace testing_support {

template <class T>
void ClearFaultFlagsOf() {
  if constexpr (std::is_same_v<T, core::Extended>) {
    rtl::ClearFpuFlags();
  } else {
    rtl::ClearIeeeFlags();
  }
}

template <class T>
std::uint16_t RaisedFaultFlagsOf() {
  if constexpr (std::is_same_v<T, core::Extended>) {
    return rtl::RaisedFpuFaults();
  } else {
    return rtl::RaisedIeeeFaults();
  }
}

}  // namespace testing_support
