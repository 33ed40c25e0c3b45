// The 128-bit integers of two 64-bit halves (rtl/PortableWide.h) against the compiler's own
// unsigned __int128 and __int128: every operation the software arithmetic uses, over the edges of
// both halves and many random operands, bit for bit.
#include <gtest/gtest.h>

#include <cstdint>
#include <ios>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "rtl/PortableWide.h"

namespace {

using rtl::soft_detail::PortableInt128;
using rtl::soft_detail::PortableUInt128;

// The __extension__ keyword keeps pedantic builds from warning about the non-standard 128-bit
// type.
__extension__ typedef unsigned __int128 NativeUnsigned;
__extension__ typedef __int128 NativeSigned;

using Rng = std::mt19937_64;

constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

// Where carries, borrows, signs and the 32-bit digits of the halves change.
const std::uint64_t kEdgeHalves[] = {
    0,           1,        2,    0x7FFFFFFF, 0x80000000,   0xFFFFFFFF, 0x100000000,
    0x100000001, kTop - 1, kTop, kTop + 1,   kAllOnes - 1, kAllOnes,
};

// Two's complement both ways. Native +, - and * of signed operands go through the unsigned type,
// so that they wrap as the portable ones do instead of overflowing.
NativeSigned Wrapped(NativeUnsigned v) { return static_cast<NativeSigned>(v); }
NativeUnsigned Bits(NativeSigned v) { return static_cast<NativeUnsigned>(v); }

NativeUnsigned Native(PortableUInt128 v) {
  // The high half is widened before the shift, since shifting a 64-bit value by 64 is undefined.
  return (static_cast<NativeUnsigned>(v.HighHalf()) << 64) | v.LowHalf();
}
// Goes through the unsigned types, so the halves are put together in one place and the sign is
// just the top bit.
NativeSigned Native(PortableInt128 v) { return Wrapped(Native(static_cast<PortableUInt128>(v))); }
PortableUInt128 Portable(NativeUnsigned v) {
  return PortableUInt128::FromHalves(static_cast<std::uint64_t>(v >> 64),
                                     static_cast<std::uint64_t>(v));
}

// A half with a random number of leading zeros, so that short and long values both occur.
std::uint64_t RandomHalf(Rng& rng) {
  const std::uint64_t bits = rng();
  // One draw in four keeps its full width. The others lose 0 to 63 leading bits, a range that
  // keeps the shift defined; a shift of 60, for instance, leaves a value below 16. The result can
  // be zero.
  return rng() % 4 == 0 ? bits : bits >> (rng() % 64);
}

// Every pair of edge halves, then random values (a quarter of them with an edge half).
std::vector<NativeUnsigned> Operands(Rng& rng, int randomCount) {
  std::vector<NativeUnsigned> values;
  // The 13 edges give 169 pairs, which come before the random values.
  for (const std::uint64_t high : kEdgeHalves)
    for (const std::uint64_t low : kEdgeHalves)
      values.push_back(Native(PortableUInt128::FromHalves(high, low)));
  for (int i = 0; i < randomCount; ++i) {
    // Every eighth value takes an edge as its high half and, at the next index, another takes one
    // as its low half: 50 and 50 of 400. The halves are drawn in separate statements because the
    // order in which function arguments are evaluated is not fixed, and the order of draws decides
    // the values.
    const std::uint64_t high =
        i % 8 == 0 ? kEdgeHalves[rng() % std::size(kEdgeHalves)] : RandomHalf(rng);
    const std::uint64_t low =
        i % 8 == 1 ? kEdgeHalves[rng() % std::size(kEdgeHalves)] : RandomHalf(rng);
    values.push_back(Native(PortableUInt128::FromHalves(high, low)));
  }
  return values;
}

// Streams have no output for 128-bit integers, so the halves are printed apart with a colon
// between them. The low half is not padded: 2^64 + 1 reads 1:1.
std::string HexOf(NativeUnsigned v) {
  std::ostringstream text;
  text << std::hex << static_cast<std::uint64_t>(v >> 64) << ":" << static_cast<std::uint64_t>(v);
  return text.str();
}

// Counts the differences and reports the first few with their operands, which describe() tells.
class Differences {
public:
  // The description is passed as a callable and run just for a reported difference, so the many
  // equal results build no strings.
  template <class Describe>
  void Check(NativeUnsigned portable, NativeUnsigned native, Describe describe) {
    if (portable == native) [[likely]]
      return;
    // Counting goes on after the fifth report, so the final check in the test still shows the full
    // number of differences.
    if (++count_ <= 5)
      ADD_FAILURE() << describe() << ": " << HexOf(portable) << " instead of " << HexOf(native);
  }
  int Count() const { return count_; }

private:
  int count_ = 0;
};

// Holds the same operation in both forms as plain function pointers, which lambdas without
// captures convert to. One loop can then run a whole table.
template <class P, class N>
struct BinaryOp {
  const char* name;
  P (*portable)(P, P);
  N (*native)(N, N);
};

using UnsignedOp = BinaryOp<PortableUInt128, NativeUnsigned>;
using SignedOp = BinaryOp<PortableInt128, NativeSigned>;

// Comparisons give 0 or 1.
const UnsignedOp kUnsignedOps[] = {
    {"+", [](PortableUInt128 a, PortableUInt128 b) { return a + b; },
     [](NativeUnsigned a, NativeUnsigned b) { return a + b; }},
    {"-", [](PortableUInt128 a, PortableUInt128 b) { return a - b; },
     [](NativeUnsigned a, NativeUnsigned b) { return a - b; }},
    {"*", [](PortableUInt128 a, PortableUInt128 b) { return a * b; },
     [](NativeUnsigned a, NativeUnsigned b) { return a * b; }},
    {"|", [](PortableUInt128 a, PortableUInt128 b) { return a | b; },
     [](NativeUnsigned a, NativeUnsigned b) { return a | b; }},
    {"+=", [](PortableUInt128 a, PortableUInt128 b) { return a += b; },
     [](NativeUnsigned a, NativeUnsigned b) { return a += b; }},
    {"==", [](PortableUInt128 a, PortableUInt128 b) { return PortableUInt128(a == b); },
     [](NativeUnsigned a, NativeUnsigned b) { return NativeUnsigned(a == b); }},
    {"!=", [](PortableUInt128 a, PortableUInt128 b) { return PortableUInt128(a != b); },
     [](NativeUnsigned a, NativeUnsigned b) { return NativeUnsigned(a != b); }},
    {"<", [](PortableUInt128 a, PortableUInt128 b) { return PortableUInt128(a < b); },
     [](NativeUnsigned a, NativeUnsigned b) { return NativeUnsigned(a < b); }},
    {"<=", [](PortableUInt128 a, PortableUInt128 b) { return PortableUInt128(a <= b); },
     [](NativeUnsigned a, NativeUnsigned b) { return NativeUnsigned(a <= b); }},
    {">", [](PortableUInt128 a, PortableUInt128 b) { return PortableUInt128(a > b); },
     [](NativeUnsigned a, NativeUnsigned b) { return NativeUnsigned(a > b); }},
    {">=", [](PortableUInt128 a, PortableUInt128 b) { return PortableUInt128(a >= b); },
     [](NativeUnsigned a, NativeUnsigned b) { return NativeUnsigned(a >= b); }},
};

// Sums, differences and products wrap through the unsigned type, while comparisons use the native
// signed type directly because they cannot overflow. The order differs from the unsigned table:
// with every bit set in a and b zero, a is -1 here, so a < b gives 1, where the unsigned row gives
// 0.
const SignedOp kSignedOps[] = {
    {"+", [](PortableInt128 a, PortableInt128 b) { return a + b; },
     [](NativeSigned a, NativeSigned b) { return Wrapped(Bits(a) + Bits(b)); }},
    {"-", [](PortableInt128 a, PortableInt128 b) { return a - b; },
     [](NativeSigned a, NativeSigned b) { return Wrapped(Bits(a) - Bits(b)); }},
    {"*", [](PortableInt128 a, PortableInt128 b) { return a * b; },
     [](NativeSigned a, NativeSigned b) { return Wrapped(Bits(a) * Bits(b)); }},
    {"+=", [](PortableInt128 a, PortableInt128 b) { return a += b; },
     [](NativeSigned a, NativeSigned b) { return Wrapped(Bits(a) + Bits(b)); }},
    {"==", [](PortableInt128 a, PortableInt128 b) { return PortableInt128(a == b); },
     [](NativeSigned a, NativeSigned b) { return NativeSigned(a == b); }},
    {"!=", [](PortableInt128 a, PortableInt128 b) { return PortableInt128(a != b); },
     [](NativeSigned a, NativeSigned b) { return NativeSigned(a != b); }},
    {"<", [](PortableInt128 a, PortableInt128 b) { return PortableInt128(a < b); },
     [](NativeSigned a, NativeSigned b) { return NativeSigned(a < b); }},
    {"<=", [](PortableInt128 a, PortableInt128 b) { return PortableInt128(a <= b); },
     [](NativeSigned a, NativeSigned b) { return NativeSigned(a <= b); }},
    {">", [](PortableInt128 a, PortableInt128 b) { return PortableInt128(a > b); },
     [](NativeSigned a, NativeSigned b) { return NativeSigned(a > b); }},
    {">=", [](PortableInt128 a, PortableInt128 b) { return PortableInt128(a >= b); },
     [](NativeSigned a, NativeSigned b) { return NativeSigned(a >= b); }},
};

TEST(PortableWide, UnsignedOperationsEqualTheCompilers) {
  // The fixed seed makes the operands the same in every run, so a reported difference can be
  // reproduced.
  Rng rng(101);
  // With the 169 edge pairs this makes 569 values, so an operation is checked on 569 * 569 =
  // 323761 ordered pairs. Raising the count raises the work by its square.
  const std::vector<NativeUnsigned> values = Operands(rng, 400);
  for (const UnsignedOp& op : kUnsignedOps) {
    SCOPED_TRACE(op.name);
    // Made anew for each operation, so that one faulty operator does not use up the five reports
    // of the next.
    Differences differences;
    for (const NativeUnsigned a : values) {
      for (const NativeUnsigned b : values) {
        differences.Check(Native(op.portable(Portable(a), Portable(b))), op.native(a, b),
                          [&] { return HexOf(a) + " " + op.name + " " + HexOf(b); });
      }
    }
    EXPECT_EQ(0, differences.Count());
  }
}

TEST(PortableWide, SignedOperationsEqualTheCompilers) {
  Rng rng(103);
  const std::vector<NativeUnsigned> values = Operands(rng, 400);
  for (const SignedOp& op : kSignedOps) {
    SCOPED_TRACE(op.name);
    Differences differences;
    for (const NativeUnsigned ua : values) {
      for (const NativeUnsigned ub : values) {
        // The signed operands are made from the same bits as the native ones, so a top bit that is
        // set means a negative number on both sides.
        const PortableInt128 a(Portable(ua));
        const PortableInt128 b(Portable(ub));
        // Both results return to unsigned form because Check compares bare bits.
        differences.Check(Bits(Native(op.portable(a, b))),
                          Bits(op.native(Wrapped(ua), Wrapped(ub))),
                          [&] { return HexOf(ua) + " " + op.name + " " + HexOf(ub); });
      }
    }
    EXPECT_EQ(0, differences.Count());
  }
}

TEST(PortableWide, ShiftsNegationAndConversionsEqualTheCompilers) {
  Rng rng(107);
  // More values than in the pair tests, because here the work grows with their number and not with
  // its square.
  const std::vector<NativeUnsigned> values = Operands(rng, 2000);
  Differences differences;
  for (const NativeUnsigned u : values) {
    const PortableUInt128 p = Portable(u);
    const NativeSigned s = Wrapped(u);
    const PortableInt128 ps(p);
    // Runs from 0 to 127, the full range in which the native shift is defined. It takes in 0 and
    // 64, where the distance between the halves would call for a 64-bit shift by 64 if not treated
    // apart.
    for (int shift = 0; shift < 128; ++shift) {
      const auto what = [&] { return HexOf(u) + " shifted by " + std::to_string(shift); };
      differences.Check(Native(p << shift), u << shift, [&] { return what() + " <<"; });
      differences.Check(Native(p >> shift), u >> shift, [&] { return what() + " >>"; });
      // Works on a copy, since <<= changes its left operand and p is needed for the later shifts.
      PortableUInt128 shifted = p;
      shifted <<= shift;
      differences.Check(Native(shifted), u << shift, [&] { return what() + " <<="; });
      // The signed right shift fills with the sign bit: -8 shifted by 1 is -4, where the unsigned
      // shift above would bring in a zero.
      differences.Check(Bits(Native(ps >> shift)), Bits(s >> shift),
                        [&] { return what() + " signed >>"; });
    }
    differences.Check(Native(~p), ~u, [&] { return HexOf(u) + " ~"; });
    // The native side subtracts from zero in the unsigned type, because negating the smallest
    // signed value would overflow. That value, with just the top bit set, is its own negation
    // here.
    differences.Check(Bits(Native(-ps)), NativeUnsigned{0} - u,
                      [&] { return HexOf(u) + " negated"; });
    differences.Check(static_cast<std::uint64_t>(p), static_cast<std::uint64_t>(u),
                      [&] { return HexOf(u) + " to uint64"; });
    // Widening the int64 results again extends their sign in the same way on both sides, so they
    // are equal exactly when the 64-bit values are.
    differences.Check(static_cast<NativeUnsigned>(static_cast<std::int64_t>(ps)),
                      static_cast<NativeUnsigned>(static_cast<std::int64_t>(s)),
                      [&] { return HexOf(u) + " to int64"; });
    // From 64-bit integers: signed ones are sign-extended, unsigned ones are not.
    const std::uint64_t low = static_cast<std::uint64_t>(u);
    const std::int64_t signedLow = static_cast<std::int64_t>(low);
    differences.Check(Native(PortableUInt128(low)), NativeUnsigned(low),
                      [&] { return HexOf(u) + " from uint64"; });
    // With a low half of all ones, signedLow is -1 and must fill both halves with ones, while the
    // uint64 above leaves the high half zero.
    differences.Check(Native(PortableUInt128(signedLow)), static_cast<NativeUnsigned>(signedLow),
                      [&] { return HexOf(u) + " from int64 as unsigned"; });
    differences.Check(Bits(Native(PortableInt128(low))), Bits(NativeSigned(low)),
                      [&] { return HexOf(u) + " from uint64 as signed"; });
    differences.Check(Bits(Native(PortableInt128(signedLow))), Bits(NativeSigned(signedLow)),
                      [&] { return HexOf(u) + " from int64 as signed"; });
  }
  // The smallest int is written as a subtraction because 2147483648 does not fit an int; its
  // negation would have a wider type and break the deduction of the list's element type.
  for (const int small : {0, 1, -1, 2, -2, 2147483647, -2147483647 - 1}) {
    differences.Check(Bits(Native(PortableInt128(small))), Bits(NativeSigned(small)),
                      [&] { return "from int " + std::to_string(small); });
  }
  // The comparison rows in the operator tables depend on this conversion from bool.
  differences.Check(Native(PortableUInt128(true)), 1, [&] { return "from true"; });
  EXPECT_EQ(0, differences.Count());
}

TEST(PortableWide, ProductsOfHalvesEqualTheCompilers) {
  Rng rng(109);
  std::vector<std::uint64_t> halves(std::begin(kEdgeHalves), std::end(kEdgeHalves));
  for (int i = 0; i < 600; ++i) halves.push_back(RandomHalf(rng));
  Differences differences;
  for (const std::uint64_t a : halves) {
    for (const std::uint64_t b : halves) {
      // The product always fits two halves: the largest, (2^64 - 1)^2, is 2^128 - 2^65 + 1, with a
      // high half of 2^64 - 2.
      const rtl::soft_detail::WideProduct p = rtl::soft_detail::MultiplyPortable(a, b);
      // The native side widens a before multiplying; a product of two 64-bit operands would lose
      // its high half.
      differences.Check(Native(PortableUInt128::FromHalves(p.high, p.low)),
                        static_cast<NativeUnsigned>(a) * b,
                        [&] { return HexOf(a) + " * " + HexOf(b); });
    }
  }
  EXPECT_EQ(0, differences.Count());
}

// The quotient must fit 64 bits: high < divisor. Divisors of every length, dividends from zero
// to the largest allowed.
TEST(PortableWide, DivisionsEqualTheCompilers) {
  Rng rng(113);
  std::vector<std::uint64_t> divisors;
  for (const std::uint64_t d : kEdgeHalves)
    if (d != 0) divisors.push_back(d);
  // RandomHalf can return zero, and setting the lowest bit rules out a zero divisor. These
  // divisors are therefore odd; even ones come from the edges.
  for (int i = 0; i < 3000; ++i) divisors.push_back(RandomHalf(rng) | 1);
  Differences differences;
  for (const std::uint64_t divisor : divisors) {
    for (int i = 0; i < 100; ++i) {
      // The three choices keep high below the divisor: the largest allowed value, zero, or a
      // random remainder. For a divisor of 1 they all give zero.
      const std::uint64_t high = i % 5 == 0 ? divisor - 1 : i % 5 == 1 ? 0 : rng() % divisor;
      // The cycle of 7 shares no factor with the cycle of 5 used for high, so the 100 rounds pair
      // each kind of high with each kind of low.
      const std::uint64_t low = i % 7 == 0   ? kAllOnes
                                : i % 7 == 1 ? 0
                                : i % 7 == 2 ? kEdgeHalves[rng() % std::size(kEdgeHalves)]
                                             : rng();
      std::uint64_t remainder = 0;
      const std::uint64_t quotient =
          rtl::soft_detail::DividePortable(high, low, divisor, remainder);
      const NativeUnsigned dividend = (static_cast<NativeUnsigned>(high) << 64) | low;
      const auto what = [&] { return HexOf(dividend) + " / " + HexOf(divisor); };
      // The cast loses nothing because high is below the divisor. For divisor 3, high 2 and low
      // all ones, the dividend is 3 * 2^64 - 1, the quotient 2^64 - 1 and the remainder 2.
      differences.Check(quotient, static_cast<std::uint64_t>(dividend / divisor), what);
      differences.Check(remainder, static_cast<std::uint64_t>(dividend % divisor),
                        [&] { return what() + " remainder"; });
    }
  }
  EXPECT_EQ(0, differences.Count());
}

// The steps are usable in constant expressions, as the compiler's own are.
static_assert(rtl::soft_detail::MultiplyPortable(kAllOnes, kAllOnes).high == kAllOnes - 1);
// The bit moves from the low half to bit 36 of the high half, then back down to bit 1, which is 2.
static_assert((PortableUInt128(1) << 100 >> 99) == PortableUInt128(2));
// Both numbers have a high half of all ones, so the low halves, 2^64 - 5 and 2^64 - 4, decide the
// order.
static_assert(-PortableInt128(5) < PortableInt128(-4));

}  // namespace
