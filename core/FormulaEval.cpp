#include "core/FormulaEval.h"

#include <gmp.h>
#include <mpfr.h>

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
#include "core/FormulaSteps.h"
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
    // MPFR allocates through GMP's memory functions, which the exact reference replaces: once
    // they are in place before this thread's first use, no thread frees with the other kind,
    // and the install's static synchronises every thread that passes here with it.
    InstallFlintMemory();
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

template <class A>
[[gnu::noinline]] typename A::Number OverflowingLiteral(typename A::Number infinity) {
  return Deliver<A>({infinity, Fault::kOverflow, false});
}

template <class A>
typename A::Number FunctionStep(FormulaOp op, typename A::Number u) {
  return Function<A>(op, u);
}

template <class A>
typename A::Number PowerStep(typename A::Number u, typename A::Number v) {
  return Power<A>(u, v);
}

#define LAB_FORMULA_STEPS_OF(A)                             \
  template A::Number OverflowingLiteral<A>(A::Number);      \
  template A::Number FunctionStep<A>(FormulaOp, A::Number); \
  template A::Number PowerStep<A>(A::Number, A::Number);
LAB_FORMULA_STEPS_OF(rtl::PlainArithmetic)
LAB_FORMULA_STEPS_OF(rtl::CheckedArithmetic)
LAB_FORMULA_STEPS_OF(rtl::PlainIeeeArithmetic<double>)
LAB_FORMULA_STEPS_OF(rtl::CheckedIeeeArithmetic<double>)
LAB_FORMULA_STEPS_OF(rtl::PlainIeeeArithmetic<float>)
LAB_FORMULA_STEPS_OF(rtl::CheckedIeeeArithmetic<float>)
#undef LAB_FORMULA_STEPS_OF
}  // namespace detail

LAB_VARIANT_END
}  // namespace core
