// At N = 1000 the method error falls far beneath the smallest double around x = 0.95: the
// reference keeps it, and its text has the 17 correctly rounded digits of the exact error rounded
// to 53 bits, here computed independently: the error by the barycentric form of P* on the true
// nodes in ball arithmetic, the digits by exact integer arithmetic.
#include <arb.h>
#include <flint/fmpz.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>

#include "core/ArbNumbers.h"
#include "core/Build.h"
#include "core/ExactReference.h"
#include "core/ExtendedArb.h"
#include "core/UnboundedDouble.h"
#include "rtl/FpuFlags.h"

namespace {

using core::Arb;

constexpr int kN = 1000;
constexpr int kM = 10;

struct Fmpz {
  Fmpz() { fmpz_init(value); }
  ~Fmpz() { fmpz_clear(value); }
  Fmpz(const Fmpz&) = delete;
  Fmpz& operator=(const Fmpz&) = delete;
  fmpz_t value;
};

void TrueF(arb_t result, const arb_t x, slong prec) {
  Arb s, num, x2, r, v;
  arb_sqrt(s.value, x, prec);
  arb_mul(num.value, s.value, x, prec);
  arb_sqr(x2.value, x, prec);
  arb_mul_ui(r.value, x2.value, 10, prec);
  arb_add_ui(r.value, r.value, 1, prec);
  arb_sqrt(r.value, r.value, prec);
  arb_add_ui(v.value, x2.value, 1, prec);
  arb_mul(r.value, r.value, v.value, prec);
  arb_div(result, num.value, r.value, prec);
}

// F*(x) − P*(x) for x off the true nodes 2i/N: with u = N·x/2 and the weights (−1)^i C(N, i),
// P* = sum w_i F*(2i/N) / (u − i) / sum w_i / (u − i).
void MethodError(arb_t result, core::Extended x, slong prec) {
  Arb xb, u, num, den, t, fi, node;
  core::SetArb(xb.value, x);
  arb_mul_si(u.value, xb.value, kN, prec);
  arb_mul_2exp_si(u.value, u.value, -1);
  Fmpz weight;
  fmpz_one(weight.value);  // C(N, 0)
  for (slong i = 0; i <= kN; ++i) {
    arb_set_si(node.value, 2 * i);
    arb_div_si(node.value, node.value, kN, prec);
    TrueF(fi.value, node.value, prec);
    arb_sub_si(t.value, u.value, i, prec);
    arb_inv(t.value, t.value, prec);
    arb_mul_fmpz(t.value, t.value, weight.value, prec);
    if (i % 2 == 1) arb_neg(t.value, t.value);
    arb_add(den.value, den.value, t.value, prec);
    arb_addmul(num.value, t.value, fi.value, prec);
    fmpz_mul_ui(weight.value, weight.value, static_cast<ulong>(kN - i));  // C(N, i + 1)
    fmpz_divexact_ui(weight.value, weight.value, static_cast<ulong>(i + 1));
  }
  arb_div(num.value, num.value, den.value, prec);
  TrueF(t.value, xb.value, prec);
  arb_sub(result, t.value, num.value, prec);
}

// The 17 significant digits of |v|, rounded to nearest, as an integer and the decimal exponent of
// the first, where the ball decides them; false where it does not. Exact for an exact v beneath 1.
bool Digits17(const arb_t v, std::string& digits, long& exponent) {
  Arb a, scaled, ten;
  arb_abs(a.value, v);
  if (!arb_is_positive(a.value)) return false;
  const double bits = static_cast<double>(fmpz_get_si(ARF_EXPREF(arb_midref(a.value))));
  exponent = static_cast<long>(std::floor(bits * std::log10(2.0)));
  for (int attempt = 0; attempt < 4; ++attempt) {
    Fmpz power;
    fmpz_ui_pow_ui(power.value, 10, static_cast<ulong>(std::labs(16 - exponent)));
    if (16 - exponent >= 0) {
      arb_mul_fmpz(scaled.value, a.value, power.value, ARF_PREC_EXACT);
    } else {
      arb_div_fmpz(scaled.value, a.value, power.value, 4096);
    }
    arb_set_d(ten.value, 1e16);
    if (arb_lt(scaled.value, ten.value)) {
      --exponent;
      continue;
    }
    arb_set_d(ten.value, 1e17);
    if (arb_ge(scaled.value, ten.value)) {
      ++exponent;
      continue;
    }
    Arb half;
    arb_set_d(half.value, 0.5);
    arb_add(scaled.value, scaled.value, half.value, ARF_PREC_EXACT);
    arb_floor(scaled.value, scaled.value, ARF_PREC_EXACT);
    Fmpz d;
    if (!arb_get_unique_fmpz(d.value, scaled.value)) return false;
    char* text = fmpz_get_str(nullptr, 10, d.value);
    digits = text;
    flint_free(text);
    return digits.size() == 17;
  }
  return false;
}

struct TinyCase {
  const char* name;
  std::int64_t k;
  bool exactZero;  // x is a true node 2j/N
};

void PrintTo(const TinyCase& c, std::ostream* os) { *os << c.name << " (k = " << c.k << ")"; }

class TinyMethodError : public testing::TestWithParam<TinyCase> {
protected:
  static void SetUpTestSuite() {
    rtl::EstablishFpuEnvironment();
    build_ = new core::Build(core::BuildOfDegree(kN, kM));
    reference_ = new core::ExactReference(kN);
  }
  static void TearDownTestSuite() {
    delete reference_;
    delete build_;
  }
  static core::Build* build_;
  static core::ExactReference* reference_;
};

core::Build* TinyMethodError::build_ = nullptr;
core::ExactReference* TinyMethodError::reference_ = nullptr;

TEST_P(TinyMethodError, IsWrittenWithTheExactErrorsSeventeenDigits) {
  const TinyCase& c = GetParam();
  const core::SampleValues values = build_->Sample(c.k);
  const core::UnboundedDouble method =
      reference_->Errors(values.x, values.form1, values.form2).method;
  char buffer[core::kLongestUnboundedText];
  const std::string text(buffer, core::WriteNumberText(buffer, method));
  if (c.exactZero) {
    EXPECT_EQ("0", text);
    return;
  }
  std::string digits;
  long exponent = 0;
  Arb exact;
  for (slong prec = 2048;; prec *= 2) {
    ASSERT_LE(prec, 1 << 16);
    MethodError(exact.value, values.x, prec);
    if (arb_can_round_arf(exact.value, 53, ARF_RND_NEAR)) break;
  }
  // The 53-bit rounding, exactly, and its digits.
  Arb rounded;
  arf_set_round(arb_midref(rounded.value), arb_midref(exact.value), 53, ARF_RND_NEAR);
  ASSERT_TRUE(Digits17(rounded.value, digits, exponent));
  ASSERT_LT(exponent, -308) << "beneath the normal doubles: " << text;
  // "-d.ddde-XXX": sign, the digits without the point padded to 17, and the exponent.
  const std::size_t e = text.find('e');
  ASSERT_NE(std::string::npos, e) << text;
  std::string mantissa = text.substr(0, e);
  const bool negative = !mantissa.empty() && mantissa[0] == '-';
  if (negative) mantissa.erase(0, 1);
  if (mantissa.size() > 1) {
    ASSERT_EQ('.', mantissa[1]) << text;
    mantissa.erase(1, 1);
  }
  mantissa.resize(17, '0');
  EXPECT_EQ(arb_is_negative(rounded.value) != 0, negative) << text;
  EXPECT_EQ(digits, mantissa) << text;
  EXPECT_EQ(exponent, std::stol(text.substr(e + 1))) << text;
}

INSTANTIATE_TEST_SUITE_P(
    AtN1000, TinyMethodError,
    testing::Values(TinyCase{"Below0_95", 4749, false}, TinyCase{"NextTo0_95", 4750, false},
                    TinyCase{"Above0_95", 4751, false}, TinyCase{"Near0_726", 3630, false},
                    TinyCase{"AtZero", 0, true}, TinyCase{"AtTheNode1_25", 6250, true}),
    [](const testing::TestParamInfo<TinyCase>& test) { return test.param.name; });

}  // namespace
