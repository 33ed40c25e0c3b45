#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <limits>

#include "rtl/CheckedArithmetic.h"
#include "rtl/FpuFlags.h"

namespace {

constexpr std::uint16_t kInvalid = 0x1;
constexpr std::uint16_t kZeroDivide = 0x4;
constexpr std::uint16_t kOverflow = 0x8;

constexpr long double kInf = std::numeric_limits<long double>::infinity();
constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();

// Plain x87 steps, kept out of line and fed through volatile objects so that they are neither
// folded nor moved across the reads of the status word.
volatile long double sink;

[[gnu::noinline]] long double Add(long double a, long double b) {
  volatile long double x = a, y = b;
  return x + y;
}
[[gnu::noinline]] long double Sub(long double a, long double b) {
  volatile long double x = a, y = b;
  return x - y;
}
[[gnu::noinline]] long double Mul(long double a, long double b) {
  volatile long double x = a, y = b;
  return x * y;
}
[[gnu::noinline]] long double Div(long double a, long double b) {
  volatile long double x = a, y = b;
  return x / y;
}

// The square root the fault-flag path uses; the second operand is unused.
[[gnu::noinline]] long double Root(long double a, long double) {
  volatile long double x = a;
  return rtl::SquareRoot(x);
}

std::uint16_t ReadControlWord() {
  std::uint16_t control;
  asm volatile("fnstcw %0" : "=m"(control) : : "memory");
  return control;
}

void LoadControlWord(std::uint16_t control) {
  asm volatile("fnclex\n\tfldcw %0" : : "m"(control) : "memory");
}

class FpuFlagsTest : public ::testing::Test {
protected:
  void SetUp() override { rtl::EstablishFpuEnvironment(); }
  void TearDown() override { rtl::EstablishFpuEnvironment(); }
};

struct FlagCase {
  const char* what;
  long double (*step)(long double, long double);
  long double a;
  long double b;
  std::uint16_t raised;
};

const FlagCase kFlagCases[] = {
    {"1 / 0", &Div, 1, 0, kZeroDivide},
    {"-1 / 0", &Div, -1, 0, kZeroDivide},
    {"0 / 0", &Div, 0, 0, kInvalid},
    {"inf - inf", &Sub, kInf, kInf, kInvalid},
    {"inf * 0", &Mul, kInf, 0, kInvalid},
    {"max * 2", &Mul, LDBL_MAX, 2, kOverflow},
    {"max + max", &Add, LDBL_MAX, LDBL_MAX, kOverflow},
    {"1e4000 / 1e-4000", &Div, 1e4000L, 1e-4000L, kOverflow},
    // Underflow, denormal operands and inexact results are not faults.
    {"min * min (underflow)", &Mul, LDBL_MIN, LDBL_MIN, 0},
    {"min / 4 (denormal result)", &Div, LDBL_MIN, 4, 0},
    {"denormal operand", &Mul, LDBL_TRUE_MIN, 3, 0},
    {"1 / 3 (inexact)", &Div, 1, 3, 0},
    {"2 * 3 (exact)", &Mul, 2, 3, 0},
    {"inf / 0", &Div, kInf, 0, 0},
    {"sqrt(-1)", &Root, -1, 0, kInvalid},
    {"sqrt(-0)", &Root, -0.0L, 0, 0},
    {"sqrt(2) (inexact)", &Root, 2, 0, 0},
    {"quiet NaN + 1", &Add, kNaN, 1, 0},
};

TEST_F(FpuFlagsTest, RaisedFaultsNameTheFaultsOfAStep) {
  for (const FlagCase& c : kFlagCases) {
    SCOPED_TRACE(c.what);
    rtl::ClearFpuFlags();
    sink = c.step(c.a, c.b);
    EXPECT_EQ(rtl::RaisedFpuFaults(), c.raised);
  }
}

TEST_F(FpuFlagsTest, FlagsAreStickyUntilCleared) {
  sink = Div(1, 0);
  sink = Mul(LDBL_MAX, 2);
  sink = Div(1, 3);
  EXPECT_EQ(rtl::RaisedFpuFaults(), kZeroDivide | kOverflow);

  rtl::ClearFpuFlags();
  EXPECT_EQ(rtl::RaisedFpuFaults(), 0);

  sink = Div(0, 0);
  EXPECT_EQ(rtl::RaisedFpuFaults(), kInvalid);
}

TEST_F(FpuFlagsTest, EstablishingClearsFlags) {
  sink = Div(1, 0);
  sink = Div(0, 0);
  sink = Mul(LDBL_MAX, 2);
  ASSERT_EQ(rtl::RaisedFpuFaults(), kInvalid | kZeroDivide | kOverflow);

  rtl::EstablishFpuEnvironment();
  EXPECT_EQ(rtl::RaisedFpuFaults(), 0);
}

TEST_F(FpuFlagsTest, EstablishingSetsTheControlWord) {
  // 2/3 rounded to nearest with a 64-bit significand.
  constexpr long double kTwoThirds = 0xa.aaaaaaaaaaaaaabp-4L;
  const std::uint16_t previous[] = {
      0x027F,  // 53-bit precision
      0x007F,  // 24-bit precision
      0x0F7F,  // rounding toward zero
      0x077F,  // rounding toward minus infinity
      0x0360,  // every exception unmasked
      0x037F,  // already the program's control word
  };
  for (const std::uint16_t control : previous) {
    SCOPED_TRACE(::testing::Message() << "previous control word 0x" << std::hex << control);
    LoadControlWord(control);
    ASSERT_EQ(ReadControlWord(), control);

    rtl::EstablishFpuEnvironment();
    EXPECT_EQ(ReadControlWord(), 0x037F);

    // Full precision, rounding to nearest, and the inexact result raises no trap.
    const long double quotient = Div(2, 3);
    EXPECT_EQ(std::memcmp(&quotient, &kTwoThirds, 10), 0);
  }
}

}  // namespace
