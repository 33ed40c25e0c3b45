// The x87 floating-point environment of every computation: 64-bit significands, rounding to
// nearest with ties to even, all exceptions masked so that no hardware trap fires. Faults are
// found instead from the sticky status flags (or from results, CheckedArithmetic.h).
#pragma once

#include <cstdint>

namespace rtl {

#if !(defined(__x86_64__) || defined(__i386__))
#error "the extended arithmetic needs the x87 floating-point unit"
#endif

// Precision control 64 bits, round to nearest, every exception masked.
inline constexpr std::uint16_t kFpuControlWord = 0x037F;

// The status flags that stand for errors: invalid operation, division by zero, overflow.
inline constexpr std::uint16_t kFpuFaultFlags = 0x0001 | 0x0004 | 0x0008;

// Sets the control word and clears the status flags of the calling thread.
inline void EstablishFpuEnvironment() {
  const std::uint16_t control = kFpuControlWord;
  asm volatile("fnclex\n\tfldcw %0" : : "m"(control) : "memory");
}

inline void ClearFpuFlags() { asm volatile("fnclex" : : : "memory"); }

// The fault flags raised on this thread since they were last cleared. To be sure which
// operations they cover, keep the operations in a separate non-inlined function between the two
// calls: the compiler does not move arithmetic across an opaque call.
inline std::uint16_t RaisedFpuFaults() {
  std::uint16_t status;
  asm volatile("fnstsw %0" : "=am"(status) : : "memory");
  return status & kFpuFaultFlags;
}

}  // namespace rtl
