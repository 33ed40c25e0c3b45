// The readout's "в ulp": a − b in units in the last place of the larger magnitude, exactly, from
// pairs of extended values given by their fields and counts worked out by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "rtl/ExtendedBits.h"
#include "tests/support/ExtendedHex.h"
#include "ui/UlpDifference.h"

namespace {

constexpr std::uint64_t kTop = std::uint64_t{1} << 63;  // the integer bit: 1 · 2^exponent
constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};

struct UlpCase {
  const char* name;
  rtl::ExtendedBits a;
  rtl::ExtendedBits b;
  const char* expected;
};

void PrintTo(const UlpCase& c, std::ostream* os) {
  *os << c.name << ": " << testing_support::HexOfBits(c.a) << " - "
      << testing_support::HexOfBits(c.b) << " = " << c.expected << " ulp";
}

class UlpDifference : public testing::TestWithParam<UlpCase> {};

TEST_P(UlpDifference, IsTheExactCountWithAllItsDigits) {
  const UlpCase& c = GetParam();
  EXPECT_EQ(std::string(c.expected),
            ui::DifferenceInUlps(rtl::ExtendedOf(c.a), rtl::ExtendedOf(c.b)).toStdString());
}

// Biased exponent 0x3FFF puts the last place at 2^-63, 0x4000 at 2^-62, and so on.
INSTANTIATE_TEST_SUITE_P(
    Pairs, UlpDifference,
    testing::Values(
        UlpCase{"Small", {0x3FFF, kTop + 5}, {0x3FFF, kTop + 2}, "3"},
        UlpCase{"SmallNegative", {0x3FFF, kTop + 2}, {0x3FFF, kTop + 5}, "-3"},
        UlpCase{"Equal", {0x3FFF, kTop + 2}, {0x3FFF, kTop + 2}, "0"},
        // (2^63 + 3) - (2^64 - 1) / 2
        UlpCase{"HalfAcrossAPowerOfTwo", {0x4000, kTop + 3}, {0x3FFF, kAllOnes}, "3.5"},
        UlpCase{
            "JustBelow1e15", {0x3FFF, kTop + 999999999999999}, {0x3FFF, kTop}, "999999999999999"},
        UlpCase{"At1e15", {0x3FFF, kTop + 1000000000000000}, {0x3FFF, kTop}, "1000000000000000"},
        // 2^63 - 1
        UlpCase{"LargestOfOneBinade", {0x3FFF, kAllOnes}, {0x3FFF, kTop}, "9223372036854775807"},
        // 2^63 - 2^57
        UlpCase{"SixBinadesApart", {0x4005, kTop}, {0x3FFF, kTop}, "9079256848778919936"},
        // 2 (2^64 - 1): more than 64 bits
        UlpCase{"OppositeSigns", {0x3FFF, kAllOnes}, {0xBFFF, kAllOnes}, "36893488147419103230"},
        // (2^64 - 1) + (2^63 + 1) / 2
        UlpCase{"OppositeSignsWithAHalf",
                {0x4000, kAllOnes},
                {0xBFFF, kTop + 1},
                "23058430092136939519.5"},
        // 2^63 - (2^63 + 1) / 4: .75 goes up
        UlpCase{
            "ThreeQuartersRoundAway", {0x4001, kTop}, {0x3FFF, kTop + 1}, "6917529027641081855.8"},
        // (2^63 + 1) - (2^63 + 3) / 4: .25 goes up too
        UlpCase{
            "AQuarterRoundsAway", {0x4001, kTop + 1}, {0x3FFF, kTop + 3}, "6917529027641081856.3"},
        // 2^63 - 2^-100
        UlpCase{"TinySubtrahend", {0x3FFF, kTop}, {0x3FFF - 100, kTop}, "9223372036854775808.0"},
        UlpCase{"ZeroSubtrahend", {0x3FFF, kTop}, {0x0000, 0}, "9223372036854775808"},
        UlpCase{"ZeroMinuend", {0x0000, 0}, {0xBFFF, kTop}, "9223372036854775808"},
        // -(2^63 + 2^-100)
        UlpCase{
            "NegativeMinusTiny", {0xBFFF, kTop}, {0x3FFF - 100, kTop}, "-9223372036854775808.0"},
        // -(2^63 - 2^-100): the larger magnitude second
        UlpCase{"TinyMinusOne", {0x3FFF - 100, kTop}, {0x3FFF, kTop}, "-9223372036854775808.0"},
        UlpCase{"Denormals", {0x0000, 7}, {0x8000, 2}, "9"},
        // 2^63 - 1: a denormal's last place is that of the smallest normals
        UlpCase{"SmallestNormalMinusDenormal", {0x0001, kTop}, {0x0000, 1}, "9223372036854775807"}),
    [](const testing::TestParamInfo<UlpCase>& param) { return std::string(param.param.name); });

}  // namespace
