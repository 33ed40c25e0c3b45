// +, -, * and / of the software extended type against the x87, bit for bit in the result and in
// the invalid, zero-divide and overflow flags.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "rtl/SoftDivisor.h"
#include "rtl/SoftExtended.h"
#include "tests/rtl/SoftExtendedOperands.h"
#include "tests/rtl/SoftExtendedTesting.h"

namespace soft_testing {
namespace {

enum Op { kAdd = 1, kSub = 2, kMul = 4, kDiv = 8 };
constexpr int kAllOps = kAdd | kSub | kMul | kDiv;

struct BinaryOp {
  const char* name;
  const char* symbol;
  Op op;
  SoftExtended (*soft)(SoftExtended, SoftExtended);
  long double (*hardware)(long double, long double);
};

const BinaryOp kOps[] = {
    {"Add", "+", kAdd, [](SoftExtended a, SoftExtended b) { return a + b; }, &HardwareAdd},
    {"Sub", "-", kSub, [](SoftExtended a, SoftExtended b) { return a - b; }, &HardwareSub},
    {"Mul", "*", kMul, [](SoftExtended a, SoftExtended b) { return a * b; }, &HardwareMul},
    {"Div", "/", kDiv, [](SoftExtended a, SoftExtended b) { return a / b; }, &HardwareDiv},
    // Through a prepared divisor, as this machine divides by one, and by the reciprocal of the
    // divisor, as machines without a 128-by-64 division instruction do.
    {"DivPrepared", "/", kDiv,
     [](SoftExtended a, SoftExtended b) { return a / rtl::SoftDivisor(b); }, &HardwareDiv},
    {"DivReciprocal", "/", kDiv,
     [](SoftExtended a, SoftExtended b) {
       return a / rtl::BasicSoftDivisor<rtl::soft_detail::ReciprocalDivider>(b);
     },
     &HardwareDiv},
};

using Pair = std::pair<SoftExtended, SoftExtended>;

Pair Shuffled(Rng& rng, SoftExtended a, SoftExtended b) {
  if (rng() & 1) return {b, a};
  return {a, b};
}

// Addends whose exponents differ by 0..70, the smaller one's low bits set to a pattern on or
// next to a half of the larger one's last place (or of the place after a carry or a one-bit
// normalisation): ties, near-ties, carries and sticky bits.
Pair AlignedAddends(Rng& rng, Op) {
  const int distance = Uniform(rng, 0, 70);
  const int ea = kBias + Uniform(rng, -20, 20);
  const std::uint64_t ma = rng() % 3 == 0 ? EdgySignificand(rng) : rng();
  const int patterned = std::clamp(distance + Uniform(rng, -1, 1), 0, 64);
  const std::uint64_t mb = rng() % 4 == 0 ? rng() : WithLowPattern(rng, rng(), patterned);
  return Shuffled(rng, Normal(RandomSign(rng), ea, ma), Normal(RandomSign(rng), ea - distance, mb));
}

// Operands of nearly equal magnitude subtracted from each other, down into the denormals: of
// the same exponent, or in neighbouring binades (just above and just below a power of two).
Pair Cancelling(Rng& rng, Op op) {
  const std::uint16_t sign = RandomSign(rng);
  const int ea = rng() & 1 ? Uniform(rng, 1, 80) : kBias + Uniform(rng, -20, 20);
  const bool sameExponent = rng() & 1;
  const std::uint64_t ma = sameExponent ? rng() : kTop | (rng() >> Uniform(rng, 1, 63));
  const std::uint64_t mb = sameExponent ? ma ^ (rng() >> Uniform(rng, 1, 63))
                                        : kAllOnes ^ (rng() >> Uniform(rng, 1, 63));
  // Subtract effectively whether the step is + or -.
  const std::uint16_t signB = (op == kSub) ? sign : sign ^ 0x8000;
  return Shuffled(rng, Normal(sign, ea, ma), Normal(signB, sameExponent ? ea : ea - 1, mb));
}

// Factors whose product has chosen low 64 bits, by the inverse of an odd factor modulo 2^64:
// the half that decides the rounding is exactly a half, next to a half, zero or all ones.
Pair ProductTails(Rng& rng, Op) {
  constexpr std::uint64_t kQuarter = std::uint64_t{1} << 62;
  const std::uint64_t tails[] = {0,
                                 1,
                                 kAllOnes,
                                 kTop,
                                 kTop + 1,
                                 kTop - 1,
                                 kQuarter,
                                 kQuarter + 1,
                                 kQuarter - 1,
                                 3 * kQuarter + 1,
                                 3 * kQuarter - 1};
  const std::uint64_t mb = rng() | kTop | 1;
  std::uint64_t ma = tails[rng() % std::size(tails)] * InverseModulo2To64(mb);
  ma |= kTop;  // adds 2^63 * mb, which moves the tail by exactly 2^63
  const int ea = rng() % 4 == 0 ? Uniform(rng, 1, 32766) : kBias + Uniform(rng, -20, 20);
  const int eb = rng() % 4 == 0 ? Uniform(rng, 1, 32766) : kBias + Uniform(rng, -20, 20);
  return Shuffled(rng, Normal(RandomSign(rng), ea, ma), Normal(RandomSign(rng), eb, mb));
}

// Quotients next to a half of the last place (the remainder is half the divisor plus or minus
// one half; an exact half is impossible for normal operands) and exact quotients with the
// dividend moved by one unit either way.
Pair QuotientTails(Rng& rng, Op) {
  const std::uint16_t sa = RandomSign(rng);
  const std::uint16_t sb = RandomSign(rng);
  const int ea = kBias + Uniform(rng, -20, 20);
  const int eb = kBias + Uniform(rng, -20, 20);
  if (rng() & 1) {
    for (;;) {
      const std::uint64_t mb = rng() | kTop | 1;
      const std::uint64_t remainder = mb / 2 + (rng() & 1);  // (mb - 1) / 2 or (mb + 1) / 2
      // ma * 2^64 = remainder (mod mb) for ma < mb, ma * 2^63 = remainder for ma >= mb.
      const std::uint64_t below = MultiplyModulo(remainder, InversePowerOfTwo(64, mb), mb);
      if (below >= kTop) return {Normal(sa, ea, below), Normal(sb, eb, mb)};
      const std::uint64_t above = MultiplyModulo(remainder, InversePowerOfTwo(63, mb), mb);
      if (above <= kAllOnes - mb) return {Normal(sa, ea, above + mb), Normal(sb, eb, mb)};
    }
  }
  const int bits = Uniform(rng, 1, 63);
  const std::uint64_t divisor = (rng() >> (64 - bits)) | (std::uint64_t{1} << (bits - 1)) | 1;
  const std::uint64_t quotient = (rng() >> bits) | (std::uint64_t{1} << (63 - bits));
  std::uint64_t ma = divisor * quotient;  // below 2^64
  ma <<= std::countl_zero(ma);
  const std::uint64_t moved = ma + (rng() % 3) - 1;
  return {Normal(sa, ea, moved >= kTop ? moved : ma),
          Normal(sb, eb, divisor << std::countl_zero(divisor))};
}

// Results that land in the top binade or beyond.
Pair NearOverflow(Rng& rng, Op op) {
  const int target = 32766 + Uniform(rng, -1, 1);
  int ea;
  int eb;
  if (op == kMul) {
    ea = Uniform(rng, kBias, 32766);
    eb = target - ea + kBias - Uniform(rng, 0, 1);
  } else if (op == kDiv) {
    ea = Uniform(rng, kBias + 1, 32766);
    eb = ea - target + kBias;
  } else {
    ea = 32766 - Uniform(rng, 0, 1);
    eb = ea - Uniform(rng, 0, 66);
  }
  return {Normal(RandomSign(rng), ea, EdgySignificand(rng)),
          Normal(RandomSign(rng), eb, EdgySignificand(rng))};
}

// Results around and below the smallest normal, rounded at every denormal position.
Pair NearUnderflow(Rng& rng, Op op) {
  const int target = Uniform(rng, -70, 2);
  const std::uint16_t sa = RandomSign(rng);
  const std::uint16_t sb = RandomSign(rng);
  if (op == kMul) {
    const int ea = Uniform(rng, 72, kBias);
    const int eb = target - ea + kBias - Uniform(rng, 0, 1);
    return Shuffled(rng, Normal(sa, ea, ProductTails(rng, op).first.Significand()),
                    Normal(sb, eb, rng()));
  }
  if (op == kDiv) {
    const int ea = Uniform(rng, 1, 16000);
    return {Normal(sa, ea, rng()), Normal(sb, ea - target + kBias, rng())};
  }
  const int ea = Uniform(rng, 1, 70);
  return Shuffled(rng, Normal(sa, ea, rng()), Normal(sb, ea - Uniform(rng, 0, 3), rng()));
}

// At least one denormal operand, against denormals and normals of every size.
Pair WithDenormal(Rng& rng, Op) {
  const SoftExtended denormal = Denormal(RandomSign(rng), rng() >> Uniform(rng, 1, 63));
  const std::uint16_t sign = RandomSign(rng);
  SoftExtended other;
  switch (rng() % 5) {
    case 0:
      other = Denormal(sign, rng() >> Uniform(rng, 1, 63));
      break;
    case 1:
      other = Typical(rng);
      break;
    case 2:
      other = Normal(sign, Uniform(rng, 1, 130), rng());
      break;
    case 3:
      other = Normal(sign, kBias + Uniform(rng, 16300, 16383), rng());
      break;
    default:
      other = Normal(sign, kBias - Uniform(rng, 16300, 16382), rng());
      break;
  }
  return Shuffled(rng, denormal, other);
}

Pair PowersOfTwo(Rng& rng, Op) {
  const SoftExtended power = Normal(RandomSign(rng), Uniform(rng, 1, 32766), kTop);
  return Shuffled(rng, power, rng() & 1 ? AnyClass(rng) : Typical(rng));
}

Pair BothUniformBits(Rng& rng, Op) { return {UniformBits(rng), UniformBits(rng)}; }
Pair BothAnyClass(Rng& rng, Op) { return {AnyClass(rng), AnyClass(rng)}; }
Pair BothTypical(Rng& rng, Op) { return {Typical(rng), Typical(rng)}; }

struct Generator {
  const char* name;
  Pair (*make)(Rng&, Op);
  int ops;  // the steps it is drawn for
  int count;
};

const Generator kGenerators[] = {
    {"UniformBits", &BothUniformBits, kAllOps, 80000},
    {"AnyClass", &BothAnyClass, kAllOps, 80000},
    {"Typical", &BothTypical, kAllOps, 60000},
    {"AlignedAddends", &AlignedAddends, kAdd | kSub, 200000},
    {"Cancelling", &Cancelling, kAdd | kSub, 100000},
    {"ProductTails", &ProductTails, kMul, 200000},
    {"QuotientTails", &QuotientTails, kDiv, 100000},
    {"NearOverflow", &NearOverflow, kAllOps, 50000},
    {"NearUnderflow", &NearUnderflow, kAllOps, 80000},
    {"WithDenormal", &WithDenormal, kAllOps, 60000},
    {"PowersOfTwo", &PowersOfTwo, kAllOps, 30000},
};

struct ArithmeticCase {
  const BinaryOp* op;
  const Generator* generator;
};

void PrintTo(const ArithmeticCase& c, std::ostream* os) {
  *os << c.op->name << " " << c.generator->name;
}

std::vector<ArithmeticCase> AllCases() {
  std::vector<ArithmeticCase> cases;
  for (const BinaryOp& op : kOps)
    for (const Generator& generator : kGenerators)
      if (generator.ops & op.op) cases.push_back({&op, &generator});
  return cases;
}

// A fixed seed per case, so that a failure reproduces on its own.
std::uint64_t SeedOf(const std::string& name) {
  std::uint64_t hash = 0xcbf29ce484222325;
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3;
  return hash;
}

template <class Soft>
void Compare(Mismatches& mismatches, const BinaryOp& op, Soft soft, SoftExtended a,
             SoftExtended b) {
  const auto hardware =
      OnHardware([&] { return FromLongDouble(op.hardware(ToLongDouble(a), ToLongDouble(b))); });
  const auto software = InSoftware([&] { return soft(a, b); });
  mismatches.Check(software, hardware, [&] { return Hex(a) + " " + op.symbol + " " + Hex(b); });
}

class SoftArithmeticTest : public X87Environment,
                           public ::testing::WithParamInterface<ArithmeticCase> {};

TEST_P(SoftArithmeticTest, MatchesX87) {
  const BinaryOp& op = *GetParam().op;
  const Generator& generator = *GetParam().generator;
  Rng rng(SeedOf(std::string(op.name) + generator.name));
  Mismatches mismatches;
  for (int i = 0; i < generator.count; ++i) {
    const auto [a, b] = generator.make(rng, op.op);
    Compare(mismatches, op, op.soft, a, b);
  }
  EXPECT_TRUE(mismatches.Result());
}

INSTANTIATE_TEST_SUITE_P(Generated, SoftArithmeticTest, ::testing::ValuesIn(AllCases()),
                         [](const auto& test) {
                           return std::string(test.param.op->name) + "_" +
                                  test.param.generator->name;
                         });

class SoftArithmeticEdgeTest : public X87Environment {};

// Every pair of the fixed values: zeros, infinities, NaNs of both kinds with small and large
// payloads and both signs (which NaN wins), denormal and normal edges.
TEST_F(SoftArithmeticEdgeTest, EveryPairOfEdgeValuesMatchesX87) {
  const std::vector<SoftExtended> values = EdgeValues();
  for (const BinaryOp& op : kOps) {
    SCOPED_TRACE(op.name);
    Mismatches mismatches;
    for (const SoftExtended a : values)
      for (const SoftExtended b : values) Compare(mismatches, op, op.soft, a, b);
    EXPECT_TRUE(mismatches.Result());
  }
}

// The compound assignments are the operators.
TEST_F(SoftArithmeticEdgeTest, CompoundAssignmentsMatchX87) {
  Rng rng(7);
  Mismatches mismatches;
  SoftExtended (*const steps[])(SoftExtended, SoftExtended) = {
      [](SoftExtended a, SoftExtended b) { return a += b; },
      [](SoftExtended a, SoftExtended b) { return a -= b; },
      [](SoftExtended a, SoftExtended b) { return a *= b; },
      [](SoftExtended a, SoftExtended b) { return a /= b; },
  };
  for (int i = 0; i < 4000; ++i) {
    const SoftExtended a = AnyClass(rng);
    const SoftExtended b = AnyClass(rng);
    Compare(mismatches, kOps[i % 4], steps[i % 4], a, b);
  }
  EXPECT_TRUE(mismatches.Result());
}

#if LAB_HAVE_DIVQ
// Two dividers give the same quotient and remainder of (high:low) / divisor, over divisors that
// divisorFor draws (for the i-th case) and dividends from 0 up to the largest allowed.
template <class DivisorFor, class Divide>
void ExpectDividersAgree(std::uint64_t seed, DivisorFor divisorFor, Divide divide) {
  using rtl::soft_detail::X86WideDivider;
  Rng rng(seed);
  int differing = 0;
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t divisor = divisorFor(rng, i);
    const std::uint64_t high = i % 5 == 0 ? divisor - 1 : i % 5 == 1 ? 0 : rng() % divisor;
    const std::uint64_t low = i % 7 == 0 ? kAllOnes : i % 7 == 1 ? 0 : rng();
    std::uint64_t r1;
    std::uint64_t r2;
    const std::uint64_t q1 = X86WideDivider::Divide(high, low, divisor, r1);
    const std::uint64_t q2 = divide(high, low, divisor, r2);
    if ((q1 != q2 || r1 != r2) && ++differing <= 5)
      ADD_FAILURE() << std::hex << high << ":" << low << " / " << divisor << ": " << q1 << " r "
                    << r1 << " vs " << q2 << " r " << r2;
  }
  EXPECT_EQ(differing, 0);
}

// divq and the compiler's 128-bit division, for any divisor.
TEST(SoftWideDividerTest, X86AndPortableDividersAgree) {
  ExpectDividersAgree(
      11,
      [](Rng& rng, int i) {
        const std::uint64_t divisor =
            i % 8 == 0 ? (i % 16 ? kTop : kAllOnes) : rng() >> Uniform(rng, 0, 63);
        return divisor == 0 ? std::uint64_t{1} : divisor;
      },
      &rtl::soft_detail::PortableWideDivider::Divide);
}

// divq and the division by the reciprocal of a fixed divisor, for divisors with the top bit set
// (the significands of normal numbers).
TEST(SoftWideDividerTest, ReciprocalAndX86DividersAgree) {
  ExpectDividersAgree(
      17,
      [](Rng& rng, int i) {
        if (i % 8 == 0) return i % 16 ? kTop : kAllOnes;
        if (i % 8 == 1) return kTop | (rng() >> Uniform(rng, 1, 63));
        return kTop | rng();
      },
      [](std::uint64_t high, std::uint64_t low, std::uint64_t divisor, std::uint64_t& remainder) {
        return rtl::soft_detail::ReciprocalDivider(divisor).Divide(high, low, divisor, remainder);
      });
}

// The division with the portable divider, as on machines without divq, matches the x87.
TEST_F(SoftArithmeticEdgeTest, PortableDivisionMatchesX87) {
  using rtl::soft_detail::PortableWideDivider;
  const auto portable = [](SoftExtended a, SoftExtended b) {
    using namespace rtl::soft_detail;
    return DivideNormalized<PortableWideDivider>(SignOf(a) ^ SignOf(b), ExponentOf(a),
                                                 a.Significand(), ExponentOf(b), b.Significand());
  };
  Rng rng(13);
  Mismatches mismatches;
  for (int i = 0; i < 60000; ++i) {
    const auto [a, b] = i % 3 == 0   ? QuotientTails(rng, kDiv)
                        : i % 3 == 1 ? NearUnderflow(rng, kDiv)
                                     : Pair{Typical(rng), Typical(rng)};
    Compare(mismatches, kOps[3], portable, a, b);
  }
  EXPECT_TRUE(mismatches.Result());
}
#endif

}  // namespace
}  // namespace soft_testing
