// Single x87 steps for tests that compare with the hardware: out of line and fed through
// volatile objects, so that they are neither folded at compile time nor moved across the clear
// and the read of the status flags around them.
#pragma once

#include <cstdint>

namespace testing_support {

[[gnu::noinline]] inline long double HardwareAdd(long double a, long double b) {
  volatile long double x = a, y = b;
  return x + y;
}
[[gnu::noinline]] inline long double HardwareSub(long double a, long double b) {
  volatile long double x = a, y = b;
  return x - y;
}
[[gnu::noinline]] inline long double HardwareMul(long double a, long double b) {
  volatile long double x = a, y = b;
  return x * y;
}
[[gnu::noinline]] inline long double HardwareDiv(long double a, long double b) {
  volatile long double x = a, y = b;
  return x / y;
}
[[gnu::noinline]] inline long double HardwareSqrt(long double a) {
  volatile long double x = a;
  long double r = x;
  asm("fsqrt" : "+t"(r));
  return r;
}
[[gnu::noinline]] inline double HardwareToDouble(long double a) {
  volatile long double x = a;
  return static_cast<double>(x);
}
[[gnu::noinline]] inline long double HardwareNegate(long double a) {
  volatile long double x = a;
  return -x;
}
[[gnu::noinline]] inline long double HardwareFromInt32(std::int32_t v) {
  volatile std::int32_t x = v;
  return static_cast<long double>(x);
}

}  // namespace testing_support
