// The floating-point environment of every computation: 64-bit significands, rounding to nearest
// with ties to even, all exceptions masked so that no trap fires. Faults are found instead from
// the sticky status flags (or from results, CheckedArithmetic.h): the x87 status word, or the
// flags that SoftExtended keeps per thread with the same bit values.
#pragma once

#include <cstdint>

#include "rtl/Extended.h"
#include "rtl/Variant.h"

namespace rtl {
LAB_VARIANT_BEGIN

// The status flags that stand for errors: invalid operation, division by zero, overflow.
inline constexpr std::uint16_t kFpuFaultFlags = 0x0001 | 0x0004 | 0x0008;

#if defined(__x86_64__) || defined(__i386__)

// Precision control 64 bits, round to nearest, every exception masked.
inline constexpr std::uint16_t kFpuControlWord = 0x037F;

// Sets the x87 control word and clears its status flags, on the calling thread.
inline void EstablishX87Environment() {
  const std::uint16_t control = kFpuControlWord;
  asm volatile("fnclex\n\tfldcw %0" : : "m"(control) : "memory");
}

inline void ClearX87Flags() { asm volatile("fnclex" : : : "memory"); }

// The x87 fault flags raised on this thread since they were last cleared. To be sure which
// operations they cover, keep the operations in a separate non-inlined function between the two
// calls: the compiler does not move arithmetic across an opaque call.
inline std::uint16_t RaisedX87Faults() {
  std::uint16_t status;
  asm volatile("fnstsw %0" : "=am"(status) : : "memory");
  return status & kFpuFaultFlags;
}

#endif

// The environment and the flags of the arithmetic that Extended computes with.
#if LAB_SOFT_EXTENDED

static_assert(kSoftInvalid == 0x0001 && kSoftZeroDivide == 0x0004 && kSoftOverflow == 0x0008);

// The software arithmetic always rounds as the x87 with that control word does; there are only
// the flags to clear.
inline void EstablishFpuEnvironment() { ClearSoftFlags(); }
inline void ClearFpuFlags() { ClearSoftFlags(); }
inline std::uint16_t RaisedFpuFaults() { return RaisedSoftFlags() & kFpuFaultFlags; }

#else

inline void EstablishFpuEnvironment() { EstablishX87Environment(); }
inline void ClearFpuFlags() { ClearX87Flags(); }
inline std::uint16_t RaisedFpuFaults() { return RaisedX87Faults(); }

#endif

LAB_VARIANT_END
}  // namespace rtl
