// Checking the software extended type against the x87 itself: bit-exact views, the hardware steps
// (tests/support/X87Steps.h) and a runner that compares results and fault flags over many
// generated operands, reporting the first mismatches with their operands in hex.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "rtl/ExtendedBits.h"
#include "rtl/FpuFlags.h"
#include "rtl/SoftExtended.h"
#include "tests/support/ExtendedHex.h"
#include "tests/support/X87Steps.h"

static_assert(LAB_X87_LONG_DOUBLE, "the reference is the x87 80-bit long double");

namespace soft_testing {

using rtl::SoftExtended;
using Rng = std::mt19937_64;

inline long double ToLongDouble(SoftExtended x) { return rtl::LongDoubleOf(rtl::BitsOf(x)); }
inline SoftExtended FromLongDouble(long double value) {
  return rtl::SoftExtendedOf(rtl::BitsOf(value));
}

using testing_support::Hex;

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
using testing_support::HardwareAdd;
using testing_support::HardwareDiv;
using testing_support::HardwareFromInt32;
using testing_support::HardwareMul;
using testing_support::HardwareNegate;
using testing_support::HardwareSqrt;
using testing_support::HardwareSub;
using testing_support::HardwareToDouble;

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
