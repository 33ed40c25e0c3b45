// Comparisons of the software extended type against the compiled long double comparisons (which
// use fucomi for == and !=, fcomi for the ordered ones), and the behaviour of the sticky flags.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "rtl/SoftExtended.h"
#include "tests/rtl/SoftExtendedOperands.h"
#include "tests/rtl/SoftExtendedTesting.h"

namespace soft_testing {
namespace {

// The hardware comparisons, out of line and through volatile objects.
[[gnu::noinline]] bool Equal(long double a, long double b) {
  volatile long double x = a, y = b;
  return x == y;
}
[[gnu::noinline]] bool NotEqual(long double a, long double b) {
  volatile long double x = a, y = b;
  return x != y;
}
[[gnu::noinline]] bool Less(long double a, long double b) {
  volatile long double x = a, y = b;
  return x < y;
}
[[gnu::noinline]] bool LessEqual(long double a, long double b) {
  volatile long double x = a, y = b;
  return x <= y;
}
[[gnu::noinline]] bool Greater(long double a, long double b) {
  volatile long double x = a, y = b;
  return x > y;
}
[[gnu::noinline]] bool GreaterEqual(long double a, long double b) {
  volatile long double x = a, y = b;
  return x >= y;
}

struct Comparison {
  const char* symbol;
  bool (*soft)(SoftExtended, SoftExtended);
  bool (*hardware)(long double, long double);
};

const Comparison kComparisons[] = {
    {"==", [](SoftExtended a, SoftExtended b) { return a == b; }, &Equal},
    {"!=", [](SoftExtended a, SoftExtended b) { return a != b; }, &NotEqual},
    {"<", [](SoftExtended a, SoftExtended b) { return a < b; }, &Less},
    {"<=", [](SoftExtended a, SoftExtended b) { return a <= b; }, &LessEqual},
    {">", [](SoftExtended a, SoftExtended b) { return a > b; }, &Greater},
    {">=", [](SoftExtended a, SoftExtended b) { return a >= b; }, &GreaterEqual},
};

// The result of a comparison with the flags it raised, as an Outcome the runner can compare.
struct Truth {
  bool value;
};
using soft_testing::Hex;
using soft_testing::SameBits;
bool SameBits(Truth a, Truth b) { return a.value == b.value; }
std::string Hex(Truth t) { return t.value ? "true" : "false"; }

// Pairs with every relation: equal numbers, +0 against -0, neighbours one unit away across
// binades and the denormal boundary, opposite signs, NaNs and random numbers of every class.
std::vector<std::pair<SoftExtended, SoftExtended>> ComparedPairs() {
  std::vector<std::pair<SoftExtended, SoftExtended>> pairs;
  const std::vector<SoftExtended> edges = EdgeValues();
  for (const SoftExtended a : edges)
    for (const SoftExtended b : edges) pairs.push_back({a, b});
  Rng rng(23);
  for (int i = 0; i < 20000; ++i) {
    const SoftExtended a = AnyClass(rng);
    pairs.push_back({a, AnyClass(rng)});
    pairs.push_back({a, a});
    pairs.push_back({a, -a});
    // The next number up in magnitude, across the end of a binade and of the denormals.
    const std::uint64_t m = a.Significand() + 1;
    const bool wraps = m == 0 || (rtl::soft_detail::ExponentOf(a) == 0 && m == kTop);
    pairs.push_back({a, SoftExtended::FromBits(a.SignExponent() + wraps, wraps ? kTop : m)});
  }
  return pairs;
}

class SoftCompareTest : public X87Environment {};

TEST_F(SoftCompareTest, ComparisonsAndTheirFaultsMatchX87) {
  const auto pairs = ComparedPairs();
  for (const Comparison& comparison : kComparisons) {
    SCOPED_TRACE(comparison.symbol);
    Mismatches mismatches;
    for (const auto& pair : pairs) {
      // Named copies: clang 14 cannot capture structured bindings in the lambdas.
      const SoftExtended a = pair.first;
      const SoftExtended b = pair.second;
      const auto hardware =
          OnHardware([&] { return Truth{comparison.hardware(ToLongDouble(a), ToLongDouble(b))}; });
      const auto software = InSoftware([&] { return Truth{comparison.soft(a, b)}; });
      mismatches.Check(software, hardware,
                       [&] { return Hex(a) + " " + comparison.symbol + " " + Hex(b); });
    }
    EXPECT_TRUE(mismatches.Result());
  }
}

TEST(SoftFlagsTest, FlagsAreStickyUntilCleared) {
  const SoftExtended one = SoftExtended::FromInt32(1);
  const SoftExtended zero;
  const SoftExtended huge = SoftExtended::FromBits(0x7FFE, kAllOnes);
  rtl::ClearSoftFlags();
  EXPECT_EQ(rtl::RaisedSoftFlags(), 0);
  (void)(one / zero);
  (void)(huge * huge);
  (void)(one / SoftExtended::FromInt32(3));  // inexact: no flag
  EXPECT_EQ(rtl::RaisedSoftFlags(), rtl::kSoftZeroDivide | rtl::kSoftOverflow);
  (void)(zero / zero);
  EXPECT_EQ(rtl::RaisedSoftFlags(), rtl::kSoftZeroDivide | rtl::kSoftOverflow | rtl::kSoftInvalid);
  rtl::ClearSoftFlags();
  EXPECT_EQ(rtl::RaisedSoftFlags(), 0);
}

TEST(SoftFlagsTest, FlagsBelongToTheirThread) {
  rtl::ClearSoftFlags();
  (void)(SoftExtended::FromInt32(1) / SoftExtended());
  std::uint16_t seenByThread = 0xFFFF;
  std::uint16_t raisedInThread = 0;
  std::thread other([&] {
    seenByThread = rtl::RaisedSoftFlags();
    (void)(SoftExtended() / SoftExtended());
    raisedInThread = rtl::RaisedSoftFlags();
  });
  other.join();
  EXPECT_EQ(seenByThread, 0);
  EXPECT_EQ(raisedInThread, rtl::kSoftInvalid);
  EXPECT_EQ(rtl::RaisedSoftFlags(), rtl::kSoftZeroDivide);
}

}  // namespace
}  // namespace soft_testing
