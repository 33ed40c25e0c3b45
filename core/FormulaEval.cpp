#include "core/FormulaEval.h"

#include <gmp.h>
#include <mpfr.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <mutex>
#include <type_traits>
#include <vector>

#include "core/ExtendedArb.h"
#include "core/FlintMemory.h"
#include "core/FormatList.h"
#include "rtl/CheckedArithmetic.h"
#include "rtl/ExtendedBits.h"
#include "rtl/IeeeArithmetic.h"

namespace core {
LAB_VARIANT_BEGIN
namespace {

static_assert(sizeof(unsigned long) >= sizeof(std::uint64_t), "a significand in one limb");

// Precision and exponent range of each format in MPFR's terms (significand in [1/2, 1)): the
// smallest subnormal is 2^(emin − 1), the largest finite number below 2^emax.
template <class T>
struct MpfrFormat;
template <>
struct MpfrFormat<Extended> {
  static constexpr mpfr_prec_t kPrecision = 64;
  static constexpr mpfr_exp_t kEmin = -16444, kEmax = 16384;
};
template <>
struct MpfrFormat<double> {
  static constexpr mpfr_prec_t kPrecision = 53;
  static constexpr mpfr_exp_t kEmin = -1073, kEmax = 1024;
};
template <>
struct MpfrFormat<float> {
  static constexpr mpfr_prec_t kPrecision = 24;
  static constexpr mpfr_exp_t kEmin = -148, kEmax = 128;
};

// An MPFR built without thread-local state shares the exponent range between threads.
std::mutex sharedRangeMutex;

// The exponent range of T while it lives, so that every result is rounded once, subnormals and
// overflow included. MPFR keeps the range per thread where it is built so (as Debian's is);
// otherwise the scopes of all threads take turns.
template <class T>
class FormatScope {
public:
  FormatScope() {
    // MPFR keeps caches per thread (of pi, of its integers) that its thread has to free.
    ReleaseFlintCachesAtThreadExit();
    if (!mpfr_buildopt_tls_p()) lock_ = std::unique_lock(sharedRangeMutex);
    emin_ = mpfr_get_emin();
    emax_ = mpfr_get_emax();
    mpfr_set_emin(MpfrFormat<T>::kEmin);
    mpfr_set_emax(MpfrFormat<T>::kEmax);
  }
  ~FormatScope() {
    mpfr_set_emin(emin_);
    mpfr_set_emax(emax_);
  }
  FormatScope(const FormatScope&) = delete;
  FormatScope& operator=(const FormatScope&) = delete;

private:
  std::unique_lock<std::mutex> lock_;
  mpfr_exp_t emin_;
  mpfr_exp_t emax_;
};

// A number of at most 64 bits whose significand lives in the object itself: no allocation per
// step (MPFR never reallocates a result, whose precision is fixed).
struct Mpfr {
  explicit Mpfr(mpfr_prec_t precision) {
    mpfr_custom_init(limbs, precision);
    mpfr_custom_init_set(value, MPFR_ZERO_KIND, 0, precision, limbs);
  }
  Mpfr(const Mpfr&) = delete;
  Mpfr& operator=(const Mpfr&) = delete;
  mp_limb_t limbs[64 / GMP_NUMB_BITS + (64 % GMP_NUMB_BITS != 0)];
  mpfr_t value;
};

// Exact: every number of T fits its own precision.
void SetMpfr(mpfr_t result, Extended x) {
  const rtl::ExtendedBits bits = rtl::BitsOf(x);
  const bool negative = (bits.signExponent & 0x8000) != 0;
  if (rtl::IsNaN(x)) {
    mpfr_set_nan(result);
  } else if (!rtl::IsFinite(x)) {
    mpfr_set_inf(result, negative ? -1 : 1);
  } else {
    const ExtendedParts parts = PartsOf(x);
    mpfr_set_ui_2exp(result, static_cast<unsigned long>(parts.significand),
                     static_cast<mpfr_exp_t>(parts.exponent), MPFR_RNDN);
    if (negative) mpfr_neg(result, result, MPFR_RNDN);
  }
}
void SetMpfr(mpfr_t result, double x) { mpfr_set_d(result, x, MPFR_RNDN); }
void SetMpfr(mpfr_t result, float x) { mpfr_set_flt(result, x, MPFR_RNDN); }

// The number of T equal to x, which holds a number of T.
template <class T>
T FromMpfr(const mpfr_t x) {
  if constexpr (std::is_same_v<T, double>) {
    return mpfr_get_d(x, MPFR_RNDN);
  } else if constexpr (std::is_same_v<T, float>) {
    return mpfr_get_flt(x, MPFR_RNDN);
  } else {
    const std::uint16_t sign = mpfr_signbit(x) ? 0x8000 : 0;
    if (mpfr_nan_p(x)) return rtl::ExtendedOf({0x7FFF, std::uint64_t{3} << 62});
    if (mpfr_inf_p(x))
      return rtl::ExtendedOf({static_cast<std::uint16_t>(sign | 0x7FFF), std::uint64_t{1} << 63});
    if (mpfr_zero_p(x)) return rtl::ExtendedOf({sign, 0});
    mpz_t z;
    mpz_init(z);
    const mpfr_exp_t e = mpfr_get_z_2exp(z, x);  // x = z · 2^e
    mpz_abs(z, z);
    const std::uint64_t significand = mpz_get_ui(z);
    mpz_clear(z);
    // Normal when the leading bit is at 2^−16382 or above.
    const int lead = 63 - std::countl_zero(significand);
    if (e + lead >= -16382)
      return rtl::NormalExtendedOf(sign != 0, significand, static_cast<int>(e));
    // A denormal: its ulp is 2^−16445, and the rounding left no bits below it.
    const auto shift = static_cast<int>(-16445 - e);
    const std::uint64_t field = shift >= 0 ? significand >> shift : significand << -shift;
    return rtl::ExtendedOf({sign, field});
  }
}

// The result of a step computed by MPFR with the fault it stands for, as IEEE defines them.
enum class Fault { kNone, kInvalid, kZeroDivide, kOverflow };

template <class T>
struct Outcome {
  T value;
  Fault fault;
  bool negative;
};

// Rounds the exact result of f once to T; f computes into its argument with MPFR_RNDN and returns
// the ternary value.
template <class T, class Compute>
Outcome<T> RoundedBy(Compute compute) {
  const FormatScope<T> scope;
  Mpfr y(MpfrFormat<T>::kPrecision);
  mpfr_clear_flags();
  int ternary = compute(y.value);
  ternary = mpfr_check_range(y.value, ternary, MPFR_RNDN);
  mpfr_subnormalize(y.value, ternary, MPFR_RNDN);
  Fault fault = Fault::kNone;
  if (mpfr_nanflag_p()) {
    fault = Fault::kInvalid;
  } else if (mpfr_divby0_p()) {
    fault = Fault::kZeroDivide;
  } else if (mpfr_overflow_p()) {
    fault = Fault::kOverflow;
  }
  return {FromMpfr<T>(y.value), fault, mpfr_signbit(y.value) != 0};
}

using Unary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

Unary UnaryOf(FormulaOp op) {
  switch (op) {
    case FormulaOp::kExp:
      return mpfr_exp;
    case FormulaOp::kLog:
      return mpfr_log;
    case FormulaOp::kSin:
      return mpfr_sin;
    case FormulaOp::kCos:
      return mpfr_cos;
    case FormulaOp::kTan:
      return mpfr_tan;
    case FormulaOp::kAtan:
      return mpfr_atan;
    case FormulaOp::kSinh:
      return mpfr_sinh;
    case FormulaOp::kCosh:
      return mpfr_cosh;
    case FormulaOp::kTanh:
      return mpfr_tanh;
    default:
      return mpfr_abs;
  }
}

// Keeps the compiler from computing a faulting step at compile time, where it leaves no flag.
template <class T>
T Opaque(T value) {
#if defined(__GNUC__)
  asm volatile("" : "+m"(value));
#endif
  return value;
}

template <class T>
T Largest() {
  if constexpr (std::is_same_v<T, Extended>) {
    return rtl::ExtendedOf({0x7FFE, ~std::uint64_t{0}});
  } else {
    return std::numeric_limits<T>::max();
  }
}

// The value of a step MPFR computed, a fault made by A's own equivalent step.
template <class A>
typename A::Number Deliver(const Outcome<typename A::Number>& outcome) {
  using Number = typename A::Number;
  switch (outcome.fault) {
    case Fault::kNone:
      return outcome.value;
    case Fault::kInvalid:
      return A::Sqrt(Opaque(A::Of(-1)));
    case Fault::kZeroDivide:
      return A::Div(Opaque(A::Of(outcome.negative ? -1 : 1)), Opaque(A::Of(0)));
    case Fault::kOverflow: {
      const Number largest = Largest<Number>();
      return A::Mul(Opaque(outcome.negative ? -largest : largest), Opaque(largest));
    }
  }
  return outcome.value;
}

template <class T>
bool IsNaNOf(T x) {
  if constexpr (std::is_same_v<T, Extended>) {
    return rtl::IsNaN(x);
  } else {
    return std::isnan(x);
  }
}

template <class T>
bool IsInfinityOf(T x) {
  if constexpr (std::is_same_v<T, Extended>) {
    return !rtl::IsFinite(x) && !rtl::IsNaN(x);
  } else {
    return std::isinf(x);
  }
}

template <class A>
typename A::Number Function(FormulaOp op, typename A::Number u) {
  using Number = typename A::Number;
  if (IsNaNOf(u)) return u;  // a quiet NaN goes through as through A's steps
  Mpfr argument(MpfrFormat<Number>::kPrecision);
  SetMpfr(argument.value, u);
  const Unary f = UnaryOf(op);
  return Deliver<A>(RoundedBy<Number>([&](mpfr_ptr y) { return f(y, argument.value, MPFR_RNDN); }));
}

template <class A>
typename A::Number Power(typename A::Number u, typename A::Number v) {
  using Number = typename A::Number;
  if (IsNaNOf(u)) return u;
  if (IsNaNOf(v)) return v;
  Mpfr base(MpfrFormat<Number>::kPrecision);
  Mpfr exponent(MpfrFormat<Number>::kPrecision);
  SetMpfr(base.value, u);
  SetMpfr(exponent.value, v);
  return Deliver<A>(RoundedBy<Number>(
      [&](mpfr_ptr y) { return mpfr_pow(y, base.value, exponent.value, MPFR_RNDN); }));
}

// u · u · … · u from the left, k factors; 1 / u^|k| for k < 0.
template <class A>
typename A::Number IntegerPower(typename A::Number u, std::int64_t k) {
  using Number = typename A::Number;
  const std::int64_t n = k < 0 ? -k : k;
  if (n == 0) return A::Of(1);
  Number product = u;
  for (std::int64_t i = 1; i < n; ++i) product = A::Mul(product, u);
  return k < 0 ? A::Div(A::Of(1), product) : product;
}

}  // namespace

namespace detail {
template <class T>
T RoundConstant(const FormulaConstant& constant) {
  Mpfr one(2);
  mpfr_set_ui(one.value, 1, MPFR_RNDN);
  const Outcome<T> outcome = RoundedBy<T>([&](mpfr_ptr y) {
    switch (constant.kind) {
      case FormulaConstant::Kind::kPi:
        return mpfr_const_pi(y, MPFR_RNDN);
      case FormulaConstant::Kind::kE:
        return mpfr_exp(y, one.value, MPFR_RNDN);
      case FormulaConstant::Kind::kDecimal:
        break;
    }
    return mpfr_strtofr(y, constant.decimal.c_str(), nullptr, 10, MPFR_RNDN);
  });
  return outcome.value;
}

#define LAB_ROUND_CONSTANT_OF(T) template T RoundConstant<T>(const FormulaConstant&);
LAB_FOR_EACH_FORMAT(LAB_ROUND_CONSTANT_OF)
#undef LAB_ROUND_CONSTANT_OF
}  // namespace detail

namespace {

// Values most formulas keep at once fit here; a deeper formula takes them from the heap.
constexpr std::int32_t kStackOnFrame = 32;

// A literal beyond the range overflows where it is used. Out of line: the faulting step keeps
// its operands in memory, which the loops that use constants should not.
template <class A>
[[gnu::noinline]] typename A::Number OverflowingLiteral(typename A::Number infinity) {
  return Deliver<A>({infinity, Fault::kOverflow, false});
}

bool IsArithmetic(FormulaOp op) {
  return static_cast<unsigned>(op) - static_cast<unsigned>(FormulaOp::kAdd) <=
         static_cast<unsigned>(FormulaOp::kDiv) - static_cast<unsigned>(FormulaOp::kAdd);
}

template <class A>
typename A::Number Arithmetic(FormulaOp op, typename A::Number w, typename A::Number v) {
  switch (op) {
    case FormulaOp::kAdd:
      return A::Add(w, v);
    case FormulaOp::kSub:
      return A::Sub(w, v);
    case FormulaOp::kMul:
      return A::Mul(w, v);
    default:
      return A::Div(w, v);
  }
}

// The postfix list evaluated with the top of the stack held apart from the rest (in a register
// where it can be), and an x or a constant that is the right operand of + − * / used at once
// instead of going through the stack. The steps and their order are those of the list. stack
// has room for StackDepth() values: the held top leaves one place, which the first push fills
// with the initial value.
template <class A>
typename A::Number Run(const Formula& formula, typename A::Number x, typename A::Number* stack) {
  using Number = typename A::Number;
  const Number* const constants = formula.Rounded<Number>().data();
  const FormulaNode* node = formula.Nodes().data();
  const FormulaNode* const end = node + formula.Nodes().size();
  Number top = A::Of(0);
  Number* below = stack;  // the next free place under the top
  for (; node != end; ++node) {
    Number leaf;
    switch (node->op) {
      case FormulaOp::kX:
        leaf = x;
        break;
      case FormulaOp::kConstant:
        leaf = constants[node->argument];
        if (IsInfinityOf(leaf)) leaf = OverflowingLiteral<A>(leaf);
        break;
      case FormulaOp::kNeg:
        top = -top;
        continue;
      case FormulaOp::kIntPow:
        top = IntegerPower<A>(top, node->argument);
        continue;
      case FormulaOp::kSqrt:
        top = A::Sqrt(top);
        continue;
      case FormulaOp::kAdd:
      case FormulaOp::kSub:
      case FormulaOp::kMul:
      case FormulaOp::kDiv:
        --below;
        top = Arithmetic<A>(node->op, *below, top);
        continue;
      case FormulaOp::kPow:
        --below;
        top = Power<A>(*below, top);
        continue;
      default:
        top = Function<A>(node->op, top);
        continue;
    }
    if (node + 1 != end && IsArithmetic(node[1].op)) {
      ++node;
      top = Arithmetic<A>(node->op, top, leaf);
    } else {
      *below++ = top;
      top = leaf;
    }
  }
  return top;
}

}  // namespace

template <class A>
typename A::Number EvaluateFormula(const Formula& formula, typename A::Number x) {
  using Number = typename A::Number;
  if (formula.StackDepth() <= kStackOnFrame) {
    Number stack[kStackOnFrame];
    return Run<A>(formula, x, stack);
  }
  std::vector<Number> stack(static_cast<std::size_t>(formula.StackDepth()));
  return Run<A>(formula, x, stack.data());
}

namespace {

// Abscissae a batch evaluates side by side: enough for the steps of different abscissae to
// overlap, few enough for the stack of blocks to stay in the cache.
constexpr std::int64_t kBlock = 32;

// One node of the list over a block of n abscissae; top is the block on top of the stack (the
// first of the list's leaves starts at block 0).
template <class A>
void RunNodeOverBlock(const FormulaNode& node, const typename A::Number* constants,
                      const typename A::Number* x, std::int64_t n, typename A::Number*& top) {
  using Number = typename A::Number;
  switch (node.op) {
    case FormulaOp::kX:
      top += kBlock;
      for (std::int64_t i = 0; i < n; ++i) top[i] = x[i];
      return;
    case FormulaOp::kConstant: {
      top += kBlock;
      // A literal beyond the range overflows where it is used: the flag is the same once or n
      // times.
      Number c = constants[node.argument];
      if (IsInfinityOf(c)) c = OverflowingLiteral<A>(c);
      for (std::int64_t i = 0; i < n; ++i) top[i] = c;
      return;
    }
    case FormulaOp::kNeg:
      for (std::int64_t i = 0; i < n; ++i) top[i] = -top[i];
      return;
    case FormulaOp::kIntPow:
      for (std::int64_t i = 0; i < n; ++i) top[i] = IntegerPower<A>(top[i], node.argument);
      return;
    case FormulaOp::kSqrt:
      for (std::int64_t i = 0; i < n; ++i) top[i] = A::Sqrt(top[i]);
      return;
    case FormulaOp::kAdd:
    case FormulaOp::kSub:
    case FormulaOp::kMul:
    case FormulaOp::kDiv:
    case FormulaOp::kPow:
      break;
    default:
      for (std::int64_t i = 0; i < n; ++i) top[i] = Function<A>(node.op, top[i]);
      return;
  }
  const Number* v = top;
  top -= kBlock;
  Number* w = top;
  switch (node.op) {
    case FormulaOp::kAdd:
      for (std::int64_t i = 0; i < n; ++i) w[i] = A::Add(w[i], v[i]);
      return;
    case FormulaOp::kSub:
      for (std::int64_t i = 0; i < n; ++i) w[i] = A::Sub(w[i], v[i]);
      return;
    case FormulaOp::kMul:
      for (std::int64_t i = 0; i < n; ++i) w[i] = A::Mul(w[i], v[i]);
      return;
    case FormulaOp::kDiv:
      for (std::int64_t i = 0; i < n; ++i) w[i] = A::Div(w[i], v[i]);
      return;
    default:
      for (std::int64_t i = 0; i < n; ++i) w[i] = Power<A>(w[i], v[i]);
      return;
  }
}

// w[i] = w[i] op v(i) for i < n, one loop per operation.
template <class A, class Operand>
void ArithmeticOverBlock(FormulaOp op, typename A::Number* w, std::int64_t n, Operand v) {
  switch (op) {
    case FormulaOp::kAdd:
      for (std::int64_t i = 0; i < n; ++i) w[i] = A::Add(w[i], v(i));
      return;
    case FormulaOp::kSub:
      for (std::int64_t i = 0; i < n; ++i) w[i] = A::Sub(w[i], v(i));
      return;
    case FormulaOp::kMul:
      for (std::int64_t i = 0; i < n; ++i) w[i] = A::Mul(w[i], v(i));
      return;
    default:
      for (std::int64_t i = 0; i < n; ++i) w[i] = A::Div(w[i], v(i));
      return;
  }
}

}  // namespace

template <class A>
void EvaluateFormulaAt(const Formula& formula, const typename A::Number* x, std::int64_t count,
                       typename A::Number* y) {
  using Number = typename A::Number;
  const Number* const constants = formula.Rounded<Number>().data();
  std::vector<Number> stack(static_cast<std::size_t>((formula.StackDepth() + 1) * kBlock));
  const std::vector<FormulaNode>& nodes = formula.Nodes();
  for (std::int64_t first = 0; first < count; first += kBlock) {
    const std::int64_t n = std::min(kBlock, count - first);
    const Number* const xs = x + first;
    Number* top = stack.data();  // one block below the first leaf's
    for (std::size_t k = 0; k < nodes.size(); ++k) {
      // An x or a constant right operand of + − * / is used at once, as in EvaluateFormula.
      const bool leaf = nodes[k].op == FormulaOp::kX || nodes[k].op == FormulaOp::kConstant;
      if (leaf && k > 0 && k + 1 < nodes.size() && IsArithmetic(nodes[k + 1].op)) {
        const FormulaOp op = nodes[k + 1].op;
        if (nodes[k].op == FormulaOp::kX) {
          ArithmeticOverBlock<A>(op, top, n, [xs](std::int64_t i) { return xs[i]; });
        } else {
          Number c = constants[nodes[k].argument];
          if (IsInfinityOf(c)) c = OverflowingLiteral<A>(c);
          ArithmeticOverBlock<A>(op, top, n, [c](std::int64_t) { return c; });
        }
        ++k;
        continue;
      }
      RunNodeOverBlock<A>(nodes[k], constants, xs, n, top);
    }
    for (std::int64_t i = 0; i < n; ++i) y[first + i] = top[i];
  }
}

#define LAB_EVALUATE_FORMULA_AT_OF(A) \
  template void EvaluateFormulaAt<A>(const Formula&, const A::Number*, std::int64_t, A::Number*);
LAB_EVALUATE_FORMULA_AT_OF(rtl::PlainArithmetic)
LAB_EVALUATE_FORMULA_AT_OF(rtl::PlainIeeeArithmetic<double>)
LAB_EVALUATE_FORMULA_AT_OF(rtl::PlainIeeeArithmetic<float>)
#undef LAB_EVALUATE_FORMULA_AT_OF

template Extended EvaluateFormula<rtl::PlainArithmetic>(const Formula&, Extended);
template Extended EvaluateFormula<rtl::CheckedArithmetic>(const Formula&, Extended);
#define LAB_EVALUATE_FORMULA_OF(T)                                            \
  template T EvaluateFormula<rtl::PlainIeeeArithmetic<T>>(const Formula&, T); \
  template T EvaluateFormula<rtl::CheckedIeeeArithmetic<T>>(const Formula&, T);
LAB_FOR_EACH_IEEE_FORMAT(LAB_EVALUATE_FORMULA_OF)
#undef LAB_EVALUATE_FORMULA_OF

LAB_VARIANT_END
}  // namespace core
