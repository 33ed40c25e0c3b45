// The vector inner loops of forms 1 and 2 (LaneKernels) against the literal scalar chains, bit for
// bit and flag for flag, in double and float, on every code this processor runs: the one
// LaneKernels chooses, the baseline, and AVX2 where the processor has it. The degrees reach over
// the edges of the vectors and blocks of every code; the abscissas make inf, NaN, 0 and subnormal
// values occur, and the nodes with a repeated value divisions by zero.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "core/LaneKernels.h"
#include "core/LaneKernelsIsa.h"
#include "rtl/IeeeArithmetic.h"

namespace {

constexpr std::uint16_t kInvalid = 0x0001;
constexpr std::uint16_t kZeroDivide = 0x0004;
constexpr std::uint16_t kOverflow = 0x0008;

template <class T>
using Kernel = void (*)(const T*, const T*, int, T*);

// b[i] from 1, for j != i: b = ((x − X[j])·b) / (X[i] − X[j]), one term after the other.
template <class T>
[[gnu::noinline]] void LiteralForm1(const T* X, const T* dx, int n, T* b) {
  for (int i = 0; i <= n; ++i) {
    T basis = T(1);
    for (int j = 0; j <= n; ++j) {
      if (j != i) basis = (dx[j] * basis) / (X[i] - X[j]);
    }
    b[i] = basis;
  }
}

// P[i] from prefix[i], for j = i + 1 .. n: P = dx[j]·P.
template <class T>
[[gnu::noinline]] void LiteralForm2(const T* dx, const T* prefix, int n, T* P) {
  for (int i = 0; i <= n; ++i) {
    T product = prefix[i];
    for (int j = i + 1; j <= n; ++j) product = dx[j] * product;
    P[i] = product;
  }
}

template <class T>
struct Code {
  std::string name;
  Kernel<T> form1;
  Kernel<T> form2;
};

template <class T>
std::vector<Code<T>> CodesOfThisProcessor() {
  std::vector<Code<T>> codes = {
      {"chosen", &core::LaneKernels<T>::Form1Basis, &core::LaneKernels<T>::Form2Numerators},
      {"baseline", &core::lanes::Form1BasisBaseline, &core::lanes::Form2NumeratorsBaseline},
  };
#if LAB_LANES_AVX2
  if (core::lanes::HaveAvx2()) {
    codes.push_back({"avx2", &core::lanes::Form1BasisAvx2, &core::lanes::Form2NumeratorsAvx2});
  }
#endif
  return codes;
}

enum class Nodes { Equidistant, Chebyshev, Repeated, Wide };

// Nodes on [0, 2]: equidistant, Chebyshev-like (1 − cos(jπ/n) rounded once), or equidistant with
// node n/2 repeated in the next one, so that X[i] − X[j] = 0 for two terms; or equidistant on
// [0, max/2], where the products overflow (and then meet a zero at a node).
template <class T>
std::vector<T> NodesOf(Nodes kind, int n) {
  std::vector<T> X(n + 1);
  const T wideStep = std::numeric_limits<T>::max() / static_cast<T>(2 * n);
  for (int j = 0; j <= n; ++j) {
    switch (kind) {
      case Nodes::Chebyshev:
        X[j] = static_cast<T>(1.0 - std::cos(j * std::numbers::pi / n));
        break;
      case Nodes::Wide:
        X[j] = static_cast<T>(j) * wideStep;
        break;
      default:
        X[j] = static_cast<T>(2.0 * j / n);
    }
  }
  if (kind == Nodes::Repeated) X[n / 2 + 1] = X[n / 2];
  return X;
}

// Abscissas inside, at nodes, beside node 0 by the least subnormal, beyond both ends, so large
// that the products overflow, and not finite at all.
template <class T>
std::vector<T> AbscissasFor(const std::vector<T>& X) {
  using Limits = std::numeric_limits<T>;
  const int n = static_cast<int>(X.size()) - 1;
  return {static_cast<T>(0.7071),
          static_cast<T>(1.3333),
          X[n / 2],
          X[n - n / 4],
          X[n],
          Limits::denorm_min(),
          -Limits::denorm_min(),
          static_cast<T>(-0.5),
          static_cast<T>(2.5),
          static_cast<T>(40),
          Limits::max() / T(8),
          -Limits::max(),
          Limits::infinity(),
          Limits::quiet_NaN()};
}

template <class T>
auto Bits(T value) {
  if constexpr (sizeof(T) == 8) {
    return std::bit_cast<std::uint64_t>(value);
  } else {
    return std::bit_cast<std::uint32_t>(value);
  }
}

// What a kernel computes for one abscissa, and the fault flags it raises.
template <class T>
struct Run {
  std::vector<T> values;
  std::uint16_t flags;
};

template <class T>
Run<T> RunKernel(Kernel<T> kernel, const T* first, const T* second, int n) {
  Run<T> run{std::vector<T>(n + 1), 0};
  rtl::ClearIeeeFlags();
  kernel(first, second, n, run.values.data());
  run.flags = rtl::RaisedIeeeFaults();
  return run;
}

// What the literal chains raised and made over the whole table, so that a table that never
// raises a flag or never reaches a subnormal value fails instead of passing without proof.
struct Seen {
  std::uint16_t flags = 0;
  bool subnormal = false;
};

enum class Form { One, Two };

template <class T>
Seen ExpectEveryCodeIsTheLiteralChain(Form form) {
  const std::vector<Code<T>> codes = CodesOfThisProcessor<T>();
  Seen seen;
  for (const int n :
       {1, 2, 3, 4, 5, 7, 8, 9, 11, 12, 13, 15, 16, 17, 23, 24, 25, 47, 48, 49, 100, 1000}) {
    for (const Nodes kind : {Nodes::Equidistant, Nodes::Chebyshev, Nodes::Repeated, Nodes::Wide}) {
      const std::vector<T> X = NodesOf<T>(kind, n);
      for (const T x : AbscissasFor(X)) {
        std::vector<T> dx(n + 1);
        std::vector<T> prefix(n + 1);
        prefix[0] = T(1);
        for (int j = 0; j <= n; ++j) {
          dx[j] = x - X[j];
          if (j < n) prefix[j + 1] = dx[j] * prefix[j];
        }
        const T* first = form == Form::One ? X.data() : dx.data();
        const T* second = form == Form::One ? dx.data() : prefix.data();
        const Run<T> literal =
            RunKernel<T>(form == Form::One ? &LiteralForm1<T> : &LiteralForm2<T>, first, second, n);
        seen.flags = static_cast<std::uint16_t>(seen.flags | literal.flags);
        for (const T v : literal.values) seen.subnormal |= std::fpclassify(v) == FP_SUBNORMAL;

        for (const Code<T>& code : codes) {
          const Run<T> run =
              RunKernel(form == Form::One ? code.form1 : code.form2, first, second, n);
          SCOPED_TRACE(code.name + " n=" + std::to_string(n) + " nodes " +
                       std::to_string(static_cast<int>(kind)) + " x=" + std::to_string(x));
          EXPECT_EQ(run.flags, literal.flags);
          int wrong = 0;
          for (int i = 0; i <= n && wrong < 3; ++i) {
            if (Bits(run.values[i]) != Bits(literal.values[i])) {
              ADD_FAILURE() << "term " << i << ": " << run.values[i] << " instead of "
                            << literal.values[i];
              ++wrong;
            }
          }
        }
      }
    }
  }
  return seen;
}

template <class T>
class LaneKernelsTest : public ::testing::Test {};

using Formats = ::testing::Types<double, float>;
TYPED_TEST_SUITE(LaneKernelsTest, Formats);

TYPED_TEST(LaneKernelsTest, Form1BasisIsTheLiteralChainBitForBit) {
  const Seen seen = ExpectEveryCodeIsTheLiteralChain<TypeParam>(Form::One);
  EXPECT_EQ(seen.flags, kInvalid | kZeroDivide | kOverflow);
  EXPECT_TRUE(seen.subnormal);
}

TYPED_TEST(LaneKernelsTest, Form2NumeratorsAreTheLiteralChainBitForBit) {
  const Seen seen = ExpectEveryCodeIsTheLiteralChain<TypeParam>(Form::Two);
  // Form 2 divides nowhere in its products.
  EXPECT_EQ(seen.flags, kInvalid | kOverflow);
  EXPECT_TRUE(seen.subnormal);
}

}  // namespace
