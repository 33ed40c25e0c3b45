// The square root, the conversion to double, FromInt32, negation and the class tests of the
// software extended type against the x87.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "rtl/SoftExtended.h"
#include "tests/rtl/SoftExtendedOperands.h"
#include "tests/rtl/SoftExtendedTesting.h"

namespace soft_testing {
namespace {

struct UnaryGenerator {
  const char* name;
  SoftExtended (*make)(Rng&);
  int count;
};

void PrintTo(const UnaryGenerator& g, std::ostream* os) { *os << g.name; }

std::string NameOf(const ::testing::TestParamInfo<UnaryGenerator>& info) { return info.param.name; }

SoftExtended Positive(SoftExtended x) {
  return SoftExtended::FromBits(x.SignExponent() & 0x7FFF, x.Significand());
}

// Squares of numbers of up to 32 bits, exact in 64 bits, and their neighbours one unit away;
// the exponent's parity decides whether the root is exact.
SoftExtended NearSquare(Rng& rng) {
  const int bits = Uniform(rng, 1, 32);
  const std::uint64_t root = (rng() >> (64 - bits)) | (std::uint64_t{1} << (bits - 1));
  std::uint64_t square = root * root;
  square <<= std::countl_zero(square);
  const std::uint64_t moved = square + (rng() % 3) - 1;
  return Normal(0, Uniform(rng, 1, 32766), moved >= kTop ? moved : square);
}

// The radicands whose roots come nearest to a half: 2^63 + small (root just above 2^63 * 2^k)
// and 2^64 - small, at both exponent parities.
SoftExtended NearHalfRoot(Rng& rng) {
  const std::uint64_t small = rng() & 0xF;
  const std::uint64_t significand = rng() & 1 ? kTop + small : kAllOnes - small;
  return Normal(0, Uniform(rng, 1, 32766), significand);
}

const UnaryGenerator kRootGenerators[] = {
    {"UniformBits", &UniformBits, 40000},
    {"AnyClass", &AnyClass, 40000},
    {"Typical", [](Rng& rng) { return Positive(Typical(rng)); }, 40000},
    {"Denormal", [](Rng& rng) { return Denormal(0, rng() >> Uniform(rng, 1, 63)); }, 20000},
    {"NearSquare", &NearSquare, 40000},
    {"NearHalfRoot", &NearHalfRoot, 4000},
    {"PowerOfTwo", [](Rng& rng) { return Normal(0, Uniform(rng, 1, 32766), kTop); }, 4000},
    {"AnyExponent",
     [](Rng& rng) { return Normal(0, Uniform(rng, 1, 32766), EdgySignificand(rng)); }, 40000},
};

// Numbers in a double's normal range whose 11 dropped bits are on, next to or away from a half,
// under runs of ones that carry.
SoftExtended DoubleTie(Rng& rng) {
  const std::uint64_t high = rng() % 4 == 0 ? kAllOnes : rng();
  return Normal(RandomSign(rng), kBias + Uniform(rng, -1022, 1023), WithLowPattern(rng, high, 11));
}

// Numbers in and just below a double's subnormal range, the dropped bits patterned at the
// subnormal's rounding position.
SoftExtended DoubleSubnormal(Rng& rng) {
  const int exponent = kBias - 1023 - Uniform(rng, 0, 56);
  const int dropped = 11 + (kBias - 1022 - exponent);
  return Normal(
      RandomSign(rng), exponent,
      WithLowPattern(rng, rng() % 4 == 0 ? kAllOnes : rng(), dropped > 64 ? 64 : dropped));
}

SoftExtended NearDoubleMax(Rng& rng) {
  return Normal(RandomSign(rng), kBias + 1023 + Uniform(rng, -1, 1),
                WithLowPattern(rng, rng() % 2 ? kAllOnes : rng(), 11));
}

const UnaryGenerator kDoubleGenerators[] = {
    {"UniformBits", &UniformBits, 40000},
    {"AnyClass", &AnyClass, 40000},
    {"Typical", &Typical, 40000},
    {"DoubleTie", &DoubleTie, 40000},
    {"DoubleSubnormal", &DoubleSubnormal, 40000},
    {"NearDoubleMax", &NearDoubleMax, 20000},
};

template <class Check>
void OverValues(const UnaryGenerator& generator, Check check) {
  Rng rng(generator.count * 31 + generator.name[0]);
  for (int i = 0; i < generator.count; ++i) check(generator.make(rng));
  for (const SoftExtended x : EdgeValues()) check(x);
}

class SoftSquareRootTest : public X87Environment,
                           public ::testing::WithParamInterface<UnaryGenerator> {};

TEST_P(SoftSquareRootTest, MatchesX87) {
  Mismatches mismatches;
  OverValues(GetParam(), [&](SoftExtended x) {
    const auto hardware = OnHardware([&] { return FromLongDouble(HardwareSqrt(ToLongDouble(x))); });
    const auto software = InSoftware([&] { return rtl::SquareRoot(x); });
    mismatches.Check(software, hardware, [&] { return "sqrt " + Hex(x); });
  });
  EXPECT_TRUE(mismatches.Result());
}

INSTANTIATE_TEST_SUITE_P(Generated, SoftSquareRootTest, ::testing::ValuesIn(kRootGenerators),
                         &NameOf);

class SoftToDoubleTest : public X87Environment,
                         public ::testing::WithParamInterface<UnaryGenerator> {};

TEST_P(SoftToDoubleTest, MatchesX87) {
  Mismatches mismatches;
  OverValues(GetParam(), [&](SoftExtended x) {
    const auto hardware = OnHardware([&] { return HardwareToDouble(ToLongDouble(x)); });
    const auto software = InSoftware([&] { return static_cast<double>(x); });
    mismatches.Check(software, hardware, [&] { return "double " + Hex(x); });
  });
  EXPECT_TRUE(mismatches.Result());
}

INSTANTIATE_TEST_SUITE_P(Generated, SoftToDoubleTest, ::testing::ValuesIn(kDoubleGenerators),
                         &NameOf);

class SoftUnaryTest : public X87Environment {};

TEST_F(SoftUnaryTest, FromInt32MatchesX87) {
  std::vector<std::int32_t> values = {0, 1, -1, INT32_MAX, INT32_MIN, INT32_MIN + 1, 3, -3};
  for (int k = 0; k < 31; ++k) {
    const std::int32_t power = std::int32_t{1} << k;
    for (const std::int32_t v : {power, power - 1, power + 1, -power, -power - 1, 1 - power})
      values.push_back(v);
  }
  Rng rng(17);
  for (int i = 0; i < 20000; ++i) values.push_back(static_cast<std::int32_t>(rng()));
  Mismatches mismatches;
  for (const std::int32_t v : values) {
    const auto hardware = OnHardware([&] { return FromLongDouble(HardwareFromInt32(v)); });
    const auto software = InSoftware([&] { return SoftExtended::FromInt32(v); });
    mismatches.Check(software, hardware, [&] { return std::to_string(v); });
  }
  EXPECT_TRUE(mismatches.Result());
}

TEST_F(SoftUnaryTest, FromInt32IsAConstantExpression) {
  constexpr SoftExtended kMinusSix = SoftExtended::FromInt32(-6);
  static_assert(kMinusSix.SignExponent() == 0xC001 &&
                kMinusSix.Significand() == 0xC000000000000000);
  constexpr SoftExtended kLowest = SoftExtended::FromInt32(INT32_MIN);
  static_assert(kLowest.SignExponent() == 0xC01E && kLowest.Significand() == kTop);
  static_assert(SoftExtended::FromInt32(0).SignExponent() == 0 &&
                SoftExtended::FromInt32(0).Significand() == 0);
  EXPECT_EQ(Hex(kMinusSix), "C001:C000000000000000");
}

// Negation only flips the sign, of NaNs too, and raises nothing; the class tests agree with the
// library's on the hardware's numbers.
TEST_F(SoftUnaryTest, NegationAndClassTestsMatchX87) {
  Rng rng(19);
  std::vector<SoftExtended> values = EdgeValues();
  for (int i = 0; i < 20000; ++i) values.push_back(AnyClass(rng));
  Mismatches mismatches;
  for (const SoftExtended x : values) {
    const auto hardware =
        OnHardware([&] { return FromLongDouble(HardwareNegate(ToLongDouble(x))); });
    const auto software = InSoftware([&] { return -x; });
    // Appended rather than "-" + Hex(x), which g++ 12 warns about wrongly (-Wrestrict).
    mismatches.Check(software, hardware, [&] { return std::string("-").append(Hex(x)); });
    const long double v = ToLongDouble(x);
    if (rtl::IsNaN(x) != std::isnan(v) || rtl::IsInf(x) != std::isinf(v) ||
        rtl::IsFinite(x) != std::isfinite(v) || rtl::SignBit(x) != std::signbit(v))
      ADD_FAILURE() << "class of " << Hex(x);
  }
  EXPECT_TRUE(mismatches.Result());
}

}  // namespace
}  // namespace soft_testing
