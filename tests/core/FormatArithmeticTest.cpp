// The number formats, each property stated once and run over every format it holds for: the fast
// evaluator against the literal algorithms in every bit, the nodes and weights of the IEEE formats
// against exact values, their steps written out by hand, the samples of a build, and its errors
// against the exact reference through the nodes and values of the format.
#include <flint/fmpz.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "core/BarycentricWeights.h"
#include "core/Build.h"
#include "core/ErrorLoop.h"
#include "core/ExactReference.h"
#include "core/FormatEvaluator.h"
#include "core/Funct.h"
#include "core/Init1.h"
#include "core/InterpolationNodes.h"
#include "core/NodeFamilies.h"
#include "core/NumberFormat.h"
#include "core/PLag.h"
#include "core/SampleEvaluator.h"
#include "core/Sampling.h"
#include "rtl/Exceptions.h"
#include "rtl/FpuFlags.h"
#include "rtl/IeeeArithmetic.h"
#include "tests/support/ExtendedHex.h"

namespace {

using core::Extended;
using core::FormId;
using core::NodeFamily;
using testing_support::Hex;

// The bits of a number of any format, through its exact extended carrier.
template <class T>
std::string Bits(T value) {
  return Hex(core::NumberFormat<T>::Carrier(value));
}

// The literal algorithms of each format and the flags its unchecked steps raise.
template <class T>
struct Literal {
  static T F(T x) { return core::FIn<T>(x); }
  static T Form(FormId form, NodeFamily nodes, int n, T x) {
    return core::LiteralFormIn<T>(form, nodes, n, x);
  }
  static void ClearFlags() { rtl::ClearIeeeFlags(); }
  static bool Faulted() { return rtl::RaisedIeeeFaults() != 0; }
};

template <>
struct Literal<Extended> {
  static Extended F(Extended x) { return core::F(x); }
  static Extended Form(FormId form, NodeFamily nodes, int n, Extended x) {
    switch (form) {
      case FormId::Form1:
        return core::Lagrange1On(nodes, n, x);
      case FormId::Form2:
        return core::Lagrange2On(nodes, n, x);
      case FormId::Barycentric:
        break;
    }
    return core::Barycentric(n, x, nodes);
  }
  static void ClearFlags() { rtl::ClearFpuFlags(); }
  static bool Faulted() { return rtl::RaisedFpuFaults() != 0; }
};

// The largest degree of the table below whose samples meet no fault in the format.
template <class T>
constexpr int kFaultFreeDegree = std::is_same_v<T, float>    ? 7
                                 : std::is_same_v<T, double> ? 100
                                                             : 1000;

struct EvaluatorCase {
  NodeFamily nodes;
  core::FormSet forms;
  int n;
};

std::string Name(const EvaluatorCase& c) {
  std::string name = c.nodes == NodeFamily::Chebyshev ? "Chebyshev" : "equidistant";
  name += " forms ";
  for (const core::FormDescriptor& form : c.forms) name += form.key;
  return name + " N " + std::to_string(c.n);
}

std::vector<EvaluatorCase> EvaluatorCases() {
  std::vector<EvaluatorCase> cases;
  for (const NodeFamily nodes : {NodeFamily::Equidistant, NodeFamily::Chebyshev}) {
    for (const core::FormSet forms :
         {core::kDefaultForms, core::FormSet::All(), core::FormSet{FormId::Form1},
          core::FormSet{FormId::Form2}, core::FormSet{FormId::Barycentric}}) {
      for (const int n : {1, 7, 100, 1000}) cases.push_back({nodes, forms, n});
    }
  }
  return cases;
}

core::Experiment ExperimentIn(core::Arithmetic arithmetic, NodeFamily nodes, core::FormSet forms) {
  core::Experiment experiment;
  experiment.nodes = nodes;
  experiment.arithmetic = arithmetic;
  experiment.forms = forms;
  return experiment;
}

template <class T>
class EveryFormat : public testing::Test {};
using Formats = testing::Types<Extended, double, float>;
TYPED_TEST_SUITE(EveryFormat, Formats);

template <class T>
class IeeeFormat : public testing::Test {};
using IeeeFormats = testing::Types<double, float>;
TYPED_TEST_SUITE(IeeeFormat, IeeeFormats);

// The literal value, or 0 where the literal algorithm raises a floating-point error.
template <class T, class Form>
T LiteralOrFault(const Form& form, bool& faulted) {
  try {
    return form();
  } catch (const rtl::EMathError&) {
    faulted = true;
    return core::NumberFormat<T>::Plain::Of(0);
  }
}

// At abscissae of the build with m = 3 (nodes among them) and next to the ends, every value the
// literal algorithm computes is the fast one bit for bit; where it faults, the fast evaluation
// raises the fault flags.
TYPED_TEST(EveryFormat, TheEvaluatorAgreesWithTheLiteralAlgorithmsInEveryBit) {
  using T = TypeParam;
  using A = typename core::NumberFormat<T>::Plain;
  for (const EvaluatorCase& c : EvaluatorCases()) {
    SCOPED_TRACE(Name(c));
    const core::Experiment experiment = ExperimentIn(core::NumberFormat<T>::kId, c.nodes, c.forms);
    std::unique_ptr<const core::FormatEvaluator<T>> prepared;
    try {
      prepared = std::make_unique<const core::FormatEvaluator<T>>(c.n, experiment);
    } catch (const rtl::EMathError& error) {
      // A fault of the preparation (in single the weights of the larger degrees): the literal
      // algorithm meets it at the first sample.
      ASSERT_GT(c.n, kFaultFreeDegree<T>) << error.Message();
      bool faulted = false;
      for (const core::FormDescriptor& form : c.forms) {
        LiteralOrFault<T>([&] { return Literal<T>::Form(form.id, c.nodes, c.n, A::Of(0)); },
                          faulted);
      }
      EXPECT_TRUE(faulted);
      continue;
    }
    const core::FormatEvaluator<T>& evaluator = *prepared;
    const T h = core::FormatSamplingStep<T>(c.n, 3, core::SamplingStep(c.n, 3));
    std::vector<T> xs;
    for (const int q : {0, 1, c.n / 3, c.n / 2, c.n - 1}) {
      for (int r = 0; r < 3; ++r)
        xs.push_back(A::Add(A::Mul(A::Of(r), h), evaluator.SampleGrid()[q]));
    }
    xs.push_back(A::Of(2));
    xs.push_back(A::Sub(A::Of(2), A::Div(h, A::Of(1024))));
    int compared = 0;
    for (const T x : xs) {
      SCOPED_TRACE(Bits(x));
      bool faulted = false;
      const T f = LiteralOrFault<T>([x] { return Literal<T>::F(x); }, faulted);
      const T zero = A::Of(0);
      T literal[3] = {zero, zero, zero};
      for (const core::FormDescriptor& form : c.forms) {
        literal[core::IndexOf(form.id)] =
            LiteralOrFault<T>([&] { return Literal<T>::Form(form.id, c.nodes, c.n, x); }, faulted);
      }
      Literal<T>::ClearFlags();
      const typename core::FormatEvaluator<T>::Values fast = evaluator.Evaluate(x);
      EXPECT_EQ(faulted, Literal<T>::Faulted());
      if (faulted) continue;
      ++compared;
      EXPECT_EQ(Bits(f), Bits(fast.f));
      EXPECT_EQ(Bits(literal[0]), Bits(fast.form1));
      EXPECT_EQ(Bits(literal[1]), Bits(fast.form2));
      EXPECT_EQ(Bits(literal[2]), Bits(fast.form3));
    }
    if (c.n <= kFaultFreeDegree<T>) {
      EXPECT_EQ(static_cast<int>(xs.size()), compared);
    }
  }
}

// The equidistant grid of every format: i·(2/n) rounded once in it, ending at 2; in extended
// that of InitNodes. n = 0 is the division by zero, n > 1000 out of range, as for InitNodes.
TYPED_TEST(EveryFormat, EquidistantNodesAreRoundedInTheFormatAndEndAtTwo) {
  using T = TypeParam;
  using A = typename core::NumberFormat<T>::Plain;
  for (const int n : {3, 41, 1000}) {
    core::NodeArrayOf<T> a;
    core::InitNodesIn<T>(NodeFamily::Equidistant, a, n);
    const T step = A::Div(A::Of(2), A::Of(n));
    for (int i = 0; i < n; ++i) EXPECT_EQ(Bits(A::Mul(A::Of(i), step)), Bits(a[i])) << i;
    EXPECT_EQ(Bits(A::Of(2)), Bits(a[n]));
    if constexpr (std::is_same_v<T, Extended>) {
      core::TNodeArray grid;
      core::InitNodes(grid, n);
      for (int i = 0; i <= n; ++i) EXPECT_EQ(Hex(grid[i]), Hex(a[i])) << i;
    }
  }
  core::NodeArrayOf<T> a;
  EXPECT_THROW(core::InitNodesIn<T>(NodeFamily::Equidistant, a, 0), rtl::EZeroDivide);
  EXPECT_THROW(core::InitNodesIn<T>(NodeFamily::Chebyshev, a, 1001),
               rtl::EArgumentOutOfRangeException);
}

// The suites here cover every format of the core's list, in its order.
TEST(FormatList, IsTheFormatsTheSuitesCover) {
  EXPECT_TRUE((std::is_same_v<core::FormatTypes, std::tuple<Extended, double, float>>));
}

// The arithmetic of a format leads back to its type, and the node families hand out the
// functions of that type.
TYPED_TEST(EveryFormat, ItsArithmeticAndItsFamilyEntriesAreItsOwn) {
  using T = TypeParam;
  const core::Arithmetic id = core::NumberFormat<T>::kId;
  EXPECT_EQ(core::kFormatIndex<T>, core::IndexOf(id));
  EXPECT_TRUE(
      core::VisitArithmetic(id, []<class U>(core::FormatTag<U>) { return std::is_same_v<T, U>; }));
  const auto& equidistant = core::DescriptorOf(NodeFamily::Equidistant).In<T>();
  EXPECT_EQ(&core::InitEquidistantNodesIn<T>, equidistant.nodes);
  EXPECT_EQ(&core::BinomialWeightsIn<T>, equidistant.weights);
  const auto& chebyshev = core::DescriptorOf(NodeFamily::Chebyshev).In<T>();
  EXPECT_EQ(&core::InitChebyshevNodesIn<T>, chebyshev.nodes);
  EXPECT_EQ(&core::AlternatingWeightsIn<T>, chebyshev.weights);
}

// F written out in its steps in the format, each rounded once: (x·10)·x, not 10·(x·x).
TYPED_TEST(IeeeFormat, FIsItsStepsRoundedOnceInTheFormat) {
  using T = TypeParam;
  for (const T x : {T(0.1), T(0.3), T(1), T(1.5), T(1.9999), T(2)}) {
    const T s = std::sqrt(x);
    const T t = s * x;
    T u = x * T(10);
    u = u * x;
    u = u + T(1);
    const T r = std::sqrt(u);
    T v = x * x;
    v = v + T(1);
    const T d = r * v;
    EXPECT_EQ(Bits(t / d), Bits(core::FIn<T>(x))) << x;
  }
}

// Forms 1 and 2 and the barycentric form at degree 2 on 0, 1, 2, each step written out.
TYPED_TEST(IeeeFormat, TheFormsAreTheirStepsRoundedOnceInTheFormat) {
  using T = TypeParam;
  const T X[3] = {T(0), T(1), T(2)};
  for (const T x : {T(0.3), T(1.7), T(0.1)}) {
    T sum1 = T(0);
    T sum2 = T(0);
    for (int i = 0; i < 3; ++i) {
      T b = T(1);
      T P = T(1);
      T Q = T(1);
      for (int j = 0; j < 3; ++j) {
        if (j == i) continue;
        b = ((x - X[j]) * b) / (X[i] - X[j]);
        P = (x - X[j]) * P;
        Q = (X[i] - X[j]) * Q;
      }
      const T y = core::FIn<T>(X[i]);
      sum1 = y * b + sum1;
      sum2 = (y * P) / Q + sum2;
    }
    // w = 1, −2, 1
    const T w[3] = {T(1), T(-2), T(1)};
    T num = T(0);
    T den = T(0);
    for (int j = 0; j < 3; ++j) {
      const T t = w[j] / (x - X[j]);
      num = num + t * core::FIn<T>(X[j]);
      den = den + t;
    }
    EXPECT_EQ(Bits(sum1), Bits(core::Lagrange1In<T>(NodeFamily::Equidistant, 2, x))) << x;
    EXPECT_EQ(Bits(sum2), Bits(core::Lagrange2In<T>(NodeFamily::Equidistant, 2, x))) << x;
    EXPECT_EQ(Bits(num / den), Bits(core::BarycentricIn<T>(2, x, NodeFamily::Equidistant))) << x;
  }
}

// The value held in t (at 300 bits) rounded once to the precision of T.
template <class T>
T Nearest(const mpfr_t t) {
  mpfr_t r;
  mpfr_init2(r, std::numeric_limits<T>::digits);
  mpfr_set(r, t, MPFR_RNDN);
  const auto value = static_cast<T>(mpfr_get_d(r, MPFR_RNDN));  // exact
  mpfr_clear(r);
  return value;
}

// 1 − cos(jπ/n) at 300 bits, rounded to the nearest number of the format.
TYPED_TEST(IeeeFormat, ChebyshevNodesAreTheNearestNumbersOfTheFormat) {
  using T = TypeParam;
  for (const int n : {1, 7, 100, 999, 1000}) {
    SCOPED_TRACE(n);
    core::NodeArrayOf<T> nodes;
    core::InitNodesIn<T>(NodeFamily::Chebyshev, nodes, n);
    mpfr_t pi, t;
    mpfr_inits2(300, pi, t, static_cast<mpfr_ptr>(nullptr));
    mpfr_const_pi(pi, MPFR_RNDN);
    for (int j = 0; j <= n; ++j) {
      mpfr_mul_si(t, pi, j, MPFR_RNDN);
      mpfr_div_si(t, t, n, MPFR_RNDN);
      mpfr_cos(t, t, MPFR_RNDN);
      mpfr_si_sub(t, 1, t, MPFR_RNDN);
      EXPECT_EQ(Bits(Nearest<T>(t)), Bits(nodes[j])) << j;
    }
    mpfr_clears(pi, t, static_cast<mpfr_ptr>(nullptr));
  }
}

// (−1)^j·C(n, j) from FLINT, rounded once by MPFR; in single the binomials of the larger degrees
// exceed the range, and the weights raise EOverflow there.
TYPED_TEST(IeeeFormat, EquidistantWeightsAreTheNearestNumbersOfTheFormat) {
  using T = TypeParam;
  const bool single = std::is_same_v<T, float>;
  for (const int n : {1, 7, 100, 131, 999, 1000}) {
    SCOPED_TRACE(n);
    core::NodeArrayOf<T> w;
    if (single && n > 131) {
      EXPECT_THROW(core::BarycentricWeightsIn<T>(NodeFamily::Equidistant, n, w), rtl::EOverflow);
      continue;
    }
    core::BarycentricWeightsIn<T>(NodeFamily::Equidistant, n, w);
    fmpz_t binomial;
    fmpz_init(binomial);
    mpz_t z;
    mpz_init(z);
    mpfr_t r;
    mpfr_init2(r, 300);
    for (int j = 0; j <= n; ++j) {
      fmpz_bin_uiui(binomial, static_cast<ulong>(n), static_cast<ulong>(j));
      if (j % 2 != 0) fmpz_neg(binomial, binomial);
      fmpz_get_mpz(z, binomial);
      mpfr_set_z(r, z, MPFR_RNDN);
      EXPECT_EQ(Bits(Nearest<T>(r)), Bits(w[j])) << j;
    }
    mpfr_clear(r);
    mpz_clear(z);
    fmpz_clear(binomial);
  }
}

TYPED_TEST(IeeeFormat, FaultsRaiseTheErrorsOfTheExtendedArithmetic) {
  using T = TypeParam;
  EXPECT_THROW(core::FIn<T>(T(-1)), rtl::EInvalidOp);
  EXPECT_THROW(core::FIn<T>(std::numeric_limits<T>::max() / T(4)), rtl::EOverflow);
  EXPECT_THROW(rtl::CheckedIeeeArithmetic<T>::Div(T(1), T(0)), rtl::EZeroDivide);
  EXPECT_THROW(rtl::CheckedIeeeArithmetic<T>::Sqrt(T(-2)), rtl::EInvalidOp);
  EXPECT_EQ(T(0), core::FIn<T>(T(0)));
}

// Every number of the format converts exactly, the software arithmetic's too.
TYPED_TEST(IeeeFormat, NumbersConvertToExtendedExactly) {
  using T = TypeParam;
  using limits = std::numeric_limits<T>;
  for (const T d : {T(0), T(-0.0), T(1), T(-2.5), limits::min(), limits::denorm_min(),
                    -limits::denorm_min() * T(3), limits::max(), T(0.1), limits::infinity()}) {
    const Extended carrier = core::NumberFormat<T>::Carrier(d);
    EXPECT_EQ(d, core::NumberFormat<T>::FromCarrier(carrier)) << d;
    EXPECT_EQ(std::signbit(d), std::signbit(static_cast<double>(carrier))) << d;
    EXPECT_EQ(static_cast<double>(d), static_cast<double>(carrier)) << d;
  }
  EXPECT_TRUE(rtl::IsNaN(core::NumberFormat<T>::Carrier(limits::quiet_NaN())));
}

// The step of the format is the quotient 2 / (N·m) rounded once: MPFR's quotient rounded to the
// format's precision, also where N·m is beyond what a single holds exactly. For some builds the
// extended step rounded to a double is another number.
TYPED_TEST(IeeeFormat, TheStepIsTheQuotientRoundedOnceInTheFormat) {
  using T = TypeParam;
  mpfr_t q;
  mpfr_init2(q, 300);
  int differing = 0;
  const auto check = [&](int n, int m) {
    const T step = core::FormatSamplingStep<T>(n, m, core::SamplingStep(n, m));
    mpfr_set_si(q, 2, MPFR_RNDN);
    mpfr_div_si(q, q, static_cast<long>(n) * m, MPFR_RNDN);
    EXPECT_EQ(Bits(Nearest<T>(q)), Bits(step)) << n << " " << m;
    differing += Bits(step) != Bits(static_cast<T>(static_cast<double>(core::SamplingStep(n, m))));
  };
  for (int m = 1; m <= 20000; ++m) check(1, m);
  for (const int m : {16777217, 16777219, 33554431, 100000007, 2147483647}) check(1, m);
  for (const int m : {16778, 20001, 2147483}) check(1000, m);
  if (std::is_same_v<T, double>) {
    EXPECT_GT(differing, 0);
  }
  mpfr_clear(q);
}

// Samples at nodes and between: x = r·h + G[q] in the format, the values those of the evaluator,
// handed over exactly; at a node every form gives the node's value.
TYPED_TEST(IeeeFormat, SamplesAreTheEvaluatorsAtTheAbscissaeOfTheFormat) {
  using T = TypeParam;
  const int n = 7;
  const int m = 3;
  const core::Experiment experiment =
      ExperimentIn(core::NumberFormat<T>::kId, NodeFamily::Equidistant, core::FormSet::All());
  const core::Build build = core::BuildOfDegree(n, m, experiment);
  ASSERT_NE(nullptr, build.evaluator);
  const core::FormatEvaluator<T> evaluator(n, experiment);
  const T h = T(2) / T(n * m);
  for (std::int64_t k = 0; k < build.samples; ++k) {
    const core::SampleValues v = build.Sample(k);
    const T x = static_cast<T>(k % m) * h + evaluator.SampleGrid()[k / m];
    EXPECT_EQ(Bits(x), Hex(v.x)) << k;
    const typename core::FormatEvaluator<T>::Values expected = evaluator.Evaluate(x);
    EXPECT_EQ(Bits(expected.f), Hex(v.f)) << k;
    EXPECT_EQ(Bits(expected.form1), Hex(v.form1)) << k;
    EXPECT_EQ(Bits(expected.form2), Hex(v.form2)) << k;
    EXPECT_EQ(Bits(expected.form3), Hex(v.form3)) << k;
    if (k % m == 0) {
      EXPECT_EQ(Bits(core::FIn<T>(x)), Hex(v.form1)) << k;
      EXPECT_EQ(Bits(core::FIn<T>(x)), Hex(v.form3)) << k;
    }
  }
}

// The errors of a build are those against P through the nodes of the format and its F there,
// which differ from the extended F.
TYPED_TEST(IeeeFormat, ErrorsAreTakenAgainstThePolynomialOfTheFormatsValues) {
  using T = TypeParam;
  const int n = 9;
  const core::Experiment experiment =
      ExperimentIn(core::NumberFormat<T>::kId, NodeFamily::Chebyshev, core::FormSet::All());
  const core::Build build = core::BuildOfDegree(n, 2, experiment);
  const core::FormatEvaluator<T> evaluator(n, experiment);
  core::TNodeArray nodes{};
  core::TNodeArray values{};
  for (int i = 0; i <= n; ++i) {
    nodes[i] = core::NumberFormat<T>::Carrier(evaluator.NodeGrid()[i]);
    values[i] = core::NumberFormat<T>::Carrier(evaluator.NodeValues()[i]);
  }
  const core::ExactReference reference(n, NodeFamily::Chebyshev, nodes, &values);
  const core::ExactReference ofExtendedF(n, NodeFamily::Chebyshev, nodes);
  std::int64_t lines = 0;
  int differentData = 0;
  core::RunErrorBlocks(
      build, {}, [&](std::int64_t first, std::span<const core::SampleErrorLine> block) {
        for (std::size_t i = 0; i < block.size(); ++i) {
          const core::SampleErrorLine& line = block[i];
          const core::SampleValues v = build.Sample(first + static_cast<std::int64_t>(i));
          const core::SampleErrors e = reference.Errors(v.x, v.form1, v.form2, v.form3);
          EXPECT_FALSE(line.faulted);
          EXPECT_EQ(e.data, line.errors.data);
          EXPECT_EQ(e.form1, line.errors.form1);
          EXPECT_EQ(e.form2, line.errors.form2);
          EXPECT_EQ(e.form3, line.errors.form3);
          EXPECT_EQ(e.method, line.errors.method);
          differentData += !(ofExtendedF.Errors(v.x, v.form1, v.form2).data == line.errors.data);
          ++lines;
        }
        return true;
      });
  EXPECT_EQ(build.samples, lines);
  EXPECT_GT(differentData, 0);
}

// At N = 1000 form 1 and the barycentric form still agree in double, form 2 alone faults.
TEST(DoubleFormat, AtDegree1000OnlyForm2Faults) {
  const core::FormatEvaluator<double> evaluator(
      1000, ExperimentIn(core::Arithmetic::Double, NodeFamily::Chebyshev, core::FormSet::All()));
  const double x = 0.3;
  rtl::ClearIeeeFlags();
  const core::FormatEvaluator<double>::Values fast = evaluator.Evaluate(x);
  EXPECT_NE(0, rtl::RaisedIeeeFaults());
  EXPECT_EQ(Bits(core::Lagrange1In<double>(NodeFamily::Chebyshev, 1000, x)), Bits(fast.form1));
  EXPECT_EQ(Bits(core::BarycentricIn<double>(1000, x, NodeFamily::Chebyshev)), Bits(fast.form3));
  EXPECT_THROW(core::Lagrange2In<double>(NodeFamily::Chebyshev, 1000, x), rtl::EMathError);
}

// A single overflows early: the partial products of form 1 at N = 86 on the equidistant nodes,
// and the weights of the barycentric form from N = 132 on, where the double meets neither; a
// build whose preparation faults keeps the fault the literal algorithm meets first.
TEST(SingleFormat, OverflowsWhereTheDoubleDoesNot) {
  EXPECT_THROW(core::Lagrange1In<float>(NodeFamily::Equidistant, 86, 2.0f), rtl::EOverflow);
  EXPECT_NO_THROW(core::Lagrange1In<double>(NodeFamily::Equidistant, 86, 2.0));
  EXPECT_NO_THROW(core::Lagrange1In<float>(NodeFamily::Equidistant, 85, 2.0f));
  EXPECT_THROW(core::BarycentricIn<float>(132, 0.5f, NodeFamily::Equidistant), rtl::EOverflow);
  EXPECT_NO_THROW(core::BarycentricIn<double>(132, 0.5, NodeFamily::Equidistant));
  const core::Build barycentric = core::BuildOfDegree(
      132, 2,
      ExperimentIn(core::Arithmetic::Single, NodeFamily::Equidistant, {FormId::Barycentric}));
  EXPECT_EQ(nullptr, barycentric.evaluator);
  EXPECT_THROW(barycentric.Evaluator(), rtl::EOverflow);
  // With form 2 the literal steps meet 0 / 0 at the first sample before the weights.
  const core::Build all = core::BuildOfDegree(
      132, 2,
      ExperimentIn(core::Arithmetic::Single, NodeFamily::Equidistant, core::FormSet::All()));
  EXPECT_EQ(nullptr, all.evaluator);
  EXPECT_THROW(all.Evaluator(), rtl::EInvalidOp);
}

}  // namespace
