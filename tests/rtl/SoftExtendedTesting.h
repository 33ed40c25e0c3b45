// Checking the software extended type against the x87 itself: bit-exact views, the hardware steps
// (out of line and fed through volatile objects, so that they run at run time between the clear
// and the read of the status flags) and a runner that compares results and fault flags over many
// generated operands, reporting the first mismatches with their operands in hex.
#pragma once

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "rtl/FpuFlags.h"
#include "rtl/SoftExtended.h"

static_assert(LDBL_MANT_DIG == 64, "the reference is the x87 80-bit long double");

namespace soft_testing {

using rtl::SoftExtended;
using Rng = std::mt19937_64;

inline long double ToLongDouble(SoftExtended x) {
  long double value = 0;
  const std::uint64_t significand = x.Significand();
  const std::uint16_t signExponent = x.SignExponent();
  std::memcpy(&value, &significand, 8);
  std::memcpy(reinterpret_cast<unsigned char*>(&value) + 8, &signExponent, 2);
  return value;
}

inline SoftExtended FromLongDouble(long double value) {
  std::uint64_t significand;
  std::uint16_t signExponent;
  std::memcpy(&significand, &value, 8);
  std::memcpy(&signExponent, reinterpret_cast<const unsigned char*>(&value) + 8, 2);
  return SoftExtended::FromBits(signExponent, significand);
}

inline std::string Hex(SoftExtended x) {
  char text[32];
  std::snprintf(text, sizeof text, "%04X:%016llX", x.SignExponent(),
                static_cast<unsigned long long>(x.Significand()));
  return text;
}

inline std::string Hex(double x) {
  std::uint64_t bits;
  std::memcpy(&bits, &x, 8);
  char text[24];
  std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(bits));
  return text;
}

inline bool SameBits(SoftExtended a, SoftExtended b) {
  return a.SignExponent() == b.SignExponent() && a.Significand() == b.Significand();
}

inline bool SameBits(double a, double b) { return std::memcmp(&a, &b, 8) == 0; }

// The x87 steps.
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

// A value and the fault flags its computation raised.
template <class T>
struct Outcome {
  T value;
  std::uint16_t flags;
};

template <class Step>
auto OnHardware(Step step) {
  rtl::ClearX87Flags();
  const auto value = step();
  const std::uint16_t flags = rtl::RaisedX87Faults();
  return Outcome<decltype(value)>{value, flags};
}

template <class Step>
auto InSoftware(Step step) {
  rtl::ClearSoftFlags();
  const auto value = step();
  const std::uint16_t flags = rtl::RaisedSoftFlags();
  return Outcome<decltype(value)>{value, flags};
}

inline std::string FlagText(std::uint16_t flags) {
  char text[8];
  std::snprintf(text, sizeof text, "%X", flags);
  return text;
}

// Collects mismatches and reports the first few of them.
class Mismatches {
public:
  // describe() names the operands; it runs only for a reported mismatch.
  template <class T, class Describe>
  void Check(Outcome<T> soft, Outcome<T> hardware, Describe describe) {
    ++checked_;
    if (SameBits(soft.value, hardware.value) && soft.flags == hardware.flags) return;
    if (++failed_ <= kShown)
      report_ += "\n  " + describe() + ": software " + Hex(soft.value) + " flags " +
                 FlagText(soft.flags) + ", hardware " + Hex(hardware.value) + " flags " +
                 FlagText(hardware.flags);
  }

  ::testing::AssertionResult Result() const {
    if (checked_ == 0) return ::testing::AssertionFailure() << "no case was checked";
    if (failed_ == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << failed_ << " of " << checked_ << " cases differ from the x87:" << report_;
  }

private:
  static constexpr int kShown = 8;
  long checked_ = 0;
  long failed_ = 0;
  std::string report_;
};

// Puts the fixture's threads in the program's x87 environment.
class X87Environment : public ::testing::Test {
protected:
  void SetUp() override { rtl::EstablishX87Environment(); }
  void TearDown() override { rtl::EstablishX87Environment(); }
};

}  // namespace soft_testing
