/*
 * Evaluates a formula's text at x the way arithmetic in T would if each step were correctly
 * rounded to nearest, giving tests a value to compare exactly. The text becomes a tree first; then
 * MPFR's exponent range is narrowed to the format's and the tree is evaluated recursively, leaves
 * upward, in numbers of the format's precision. Steps that may be inexact are also rounded for
 * subnormals, which relies on that narrowed range being in force. For the extended format, the
 * argument and the result cross between bit fields and MPFR through GMP integers.
 */
#include "tests/support/FormulaReference.h"

#include <gmp.h>
#include <mpfr.h>

#include <cctype>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "rtl/ExtendedBits.h"

namespace testing_support {
namespace {

// A format as MPFR sees it, from its significand bits, its smallest normal exponent and its
// largest one (IEEE's emin, emax, significand in [1, 2)).
struct Format {
  int precision;
  int normalMin;
  int normalMax;
  // MPFR's exponents, significand in [1/2, 1): the smallest subnormal 2^(normalMin − precision
  // + 1) is 2^−1 · 2^(MPFR emin).
  mpfr_exp_t Emin() const { return normalMin + 1 - (precision - 1); }
  // One above IEEE's exponent because MPFR's significand is in [1/2, 1): for float, 2^127 is 0.5 ·
  // 2^128, so emax is 128 and anything that rounds to 2^128 or more overflows to infinity.
  mpfr_exp_t Emax() const { return normalMax + 1; }
};

template <class T>
constexpr Format FormatOf() {
  if constexpr (std::is_same_v<T, float>) {
    return {24, -126, 127};
  } else if constexpr (std::is_same_v<T, double>) {
    return {53, -1022, 1023};
  } else {
    return {64, -16382, 16383};
  }
}

// Owns one mpfr_t, so that an exception thrown during evaluation still frees it. Copying is
// deleted because two owners would clear the same limbs. The value is NaN until something is
// stored.
class Number {
public:
  explicit Number(int precision) { mpfr_init2(value_, precision); }
  ~Number() { mpfr_clear(value_); }
  Number(const Number&) = delete;
  Number& operator=(const Number&) = delete;
  mpfr_ptr get() { return value_; }

private:
  mpfr_t value_;
};

// The tree of the text. Parentheses leave no node.
struct Node {
  enum Kind { kLiteral, kX, kPi, kE, kNeg, kAdd, kSub, kMul, kDiv, kPow, kCall } kind;
  std::string text;  // the literal's digits, the function's name
  // kNeg and kCall keep their operand in left and leave right null; the leaves leave both null.
  std::unique_ptr<Node> left, right;
};
using Tree = std::unique_ptr<Node>;

Tree Make(Node::Kind kind, Tree left = nullptr, Tree right = nullptr, std::string text = {}) {
  auto node = std::make_unique<Node>();
  node->kind = kind;
  node->left = std::move(left);
  node->right = std::move(right);
  node->text = std::move(text);
  return node;
}

// sum := product {(+|-) product}; product := unary {(*|/) unary}; unary := - unary | power;
// power := primary [^ exponent]; exponent := - exponent | power.
class Parser {
public:
  explicit Parser(std::string_view text) : text_(text) {}

  Tree Whole() {
    Tree tree = Sum();
    Skip();
    // Text left over is an error, so "2x" fails at the x rather than being read as 2 or as a
    // product.
    if (at_ != text_.size()) Fail();
    return tree;
  }

private:
  [[noreturn]] void Fail() const {
    throw std::invalid_argument("no formula at " + std::to_string(at_) + ": " + std::string(text_));
  }
  void Skip() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t')) ++at_;
  }
  bool Take(char c) {
    Skip();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  // The loop hangs the tree so far under the left of the new node, which makes the operators group
  // from the left: 8-3-2 is (8-3)-2 = 3. The grouping matters even for sums, since the steps round
  // in tree order.
  Tree Sum() {
    Tree tree = Product();
    for (;;) {
      if (Take('+')) {
        tree = Make(Node::kAdd, std::move(tree), Product());
      } else if (Take('-')) {
        tree = Make(Node::kSub, std::move(tree), Product());
      } else {
        return tree;
      }
    }
  }
  Tree Product() {
    Tree tree = Unary();
    for (;;) {
      if (Take('*')) {
        tree = Make(Node::kMul, std::move(tree), Unary());
      } else if (Take('/')) {
        tree = Make(Node::kDiv, std::move(tree), Unary());
      } else {
        return tree;
      }
    }
  }
  // The minus takes in a whole power, so -x^2 is -(x^2).
  Tree Unary() { return Take('-') ? Make(Node::kNeg, Unary()) : Power(); }
  Tree Exponent() { return Take('-') ? Make(Node::kNeg, Exponent()) : Power(); }
  Tree Power() {
    Tree base = Primary();
    // Recursing through Exponent groups powers from the right: 2^3^2 is 2^(3^2) = 512. It also
    // allows a sign straight after the caret, as in x^-2.
    if (Take('^')) return Make(Node::kPow, std::move(base), Exponent());
    return base;
  }
  Tree Primary() {
    Skip();
    if (Take('(')) {
      Tree inner = Sum();
      if (!Take(')')) Fail();
      return inner;
    }
    const std::size_t start = at_;
    // The bounds test comes first, so the end of the text matches nothing. The cast is needed
    // because the ctype functions are undefined for negative char values.
    auto is = [&](auto predicate) {
      return at_ < text_.size() && predicate(static_cast<unsigned char>(text_[at_]));
    };
    if (is(::isdigit) || is([](int c) { return c == '.'; })) {
      while (is(::isdigit)) ++at_;
      if (is([](int c) { return c == '.'; })) ++at_;
      while (is(::isdigit)) ++at_;
      // An e straight after digits belongs to the number and must have digits of its own: "2e"
      // fails instead of meaning 2 times the constant e.
      if (is([](int c) { return c == 'e' || c == 'E'; })) {
        ++at_;
        if (is([](int c) { return c == '+' || c == '-'; })) ++at_;
        if (!is(::isdigit)) Fail();
        while (is(::isdigit)) ++at_;
      }
      return Make(Node::kLiteral, nullptr, nullptr, std::string(text_.substr(start, at_ - start)));
    }
    while (is(::isalpha)) ++at_;
    const std::string name(text_.substr(start, at_ - start));
    if (name == "x") return Make(Node::kX);
    if (name == "pi") return Make(Node::kPi);
    if (name == "e") return Make(Node::kE);
    if (name.empty() || !Take('(')) Fail();
    Tree argument = Sum();
    if (!Take(')')) Fail();
    // The name is not checked here; an unknown function is reported when the node is evaluated.
    return Make(Node::kCall, std::move(argument), nullptr, name);
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

// The exponent k of u^k when it is written as an integer literal, perhaps negated.
bool IntegerExponent(const Node& exponent, long& k) {
  const bool negative = exponent.kind == Node::kNeg;
  const Node& literal = negative ? *exponent.left : exponent;
  if (literal.kind != Node::kLiteral) return false;
  for (const char c : literal.text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  // Bounds the length before std::stol, which would throw on a number too large for long.
  if (literal.text.size() > 4) return false;
  k = std::stol(literal.text);
  if (k > 1000) return false;
  if (negative) k = -k;
  return true;
}

class Evaluator {
public:
  Evaluator(const Format& format, mpfr_srcptr x) : format_(format), x_(x) {}

  // Evaluates the tree into y, every step rounded to the format.
  void Into(const Node& node, mpfr_ptr y) {
    switch (node.kind) {
      case Node::kLiteral:
        return Round(y, mpfr_strtofr(y, node.text.c_str(), nullptr, 10, MPFR_RNDN));
      case Node::kX:
        mpfr_set(y, x_, MPFR_RNDN);  // exact: x is a number of the format
        return;
      case Node::kPi:
        return Round(y, mpfr_const_pi(y, MPFR_RNDN));
      case Node::kE:
        return Round(y, mpfr_exp(y, One(), MPFR_RNDN));
      case Node::kNeg:
        Into(*node.left, y);
        mpfr_neg(y, y, MPFR_RNDN);
        return;
      case Node::kCall:
        return Call(node, y);
      case Node::kPow: {
        long k = 0;
        if (IntegerExponent(*node.right, k)) return IntegerPower(*node.left, k, y);
        break;
      }
      default:
        break;
    }
    Number v(format_.precision);
    // The left operand is built in y itself and only the right one needs a temporary; MPFR allows
    // the result to be one of its operands.
    Into(*node.left, y);
    Into(*node.right, v.get());
    int ternary = 0;
    switch (node.kind) {
      case Node::kAdd:
        ternary = mpfr_add(y, y, v.get(), MPFR_RNDN);
        break;
      case Node::kSub:
        ternary = mpfr_sub(y, y, v.get(), MPFR_RNDN);
        break;
      case Node::kMul:
        ternary = mpfr_mul(y, y, v.get(), MPFR_RNDN);
        break;
      case Node::kDiv:
        ternary = mpfr_div(y, y, v.get(), MPFR_RNDN);
        break;
      // Only kPow is left here, with an exponent that IntegerExponent declined.
      default:
        ternary = mpfr_pow(y, y, v.get(), MPFR_RNDN);
        break;
    }
    Round(y, ternary);
  }

private:
  // MPFR keeps full precision down to emin, whereas the format loses bits among its subnormals.
  // This drops the surplus bits, using the ternary value (the direction of the first rounding) to
  // avoid rounding twice. It must therefore follow directly on the operation that gave the
  // ternary.
  void Round(mpfr_ptr y, int ternary) { mpfr_subnormalize(y, ternary, MPFR_RNDN); }

  mpfr_srcptr One() {
    if (!one_) {
      one_ = std::make_unique<Number>(2);
      mpfr_set_ui(one_->get(), 1, MPFR_RNDN);
    }
    return one_->get();
  }

  // Multiplies up u^|k| with a rounding at each step and takes the reciprocal last: u^-3 is two
  // products, then one division. For k = 0 the base is not evaluated, so the result is 1 even
  // where the base would be NaN.
  void IntegerPower(const Node& base, long k, mpfr_ptr y) {
    if (k == 0) {
      mpfr_set_ui(y, 1, MPFR_RNDN);
      return;
    }
    Number u(format_.precision);
    Into(base, u.get());
    mpfr_set(y, u.get(), MPFR_RNDN);
    const long n = k < 0 ? -k : k;
    for (long i = 1; i < n; ++i) Round(y, mpfr_mul(y, y, u.get(), MPFR_RNDN));
    if (k < 0) Round(y, mpfr_ui_div(y, 1, y, MPFR_RNDN));
  }

  void Call(const Node& node, mpfr_ptr y) {
    Number u(format_.precision);
    Into(*node.left, u.get());
    using Function = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
    struct Named {
      const char* name;
      Function function;
    };
    static const Named kFunctions[] = {
        {"sqrt", mpfr_sqrt}, {"exp", mpfr_exp},   {"log", mpfr_log},   {"sin", mpfr_sin},
        {"cos", mpfr_cos},   {"tan", mpfr_tan},   {"atan", mpfr_atan}, {"sinh", mpfr_sinh},
        {"cosh", mpfr_cosh}, {"tanh", mpfr_tanh}, {"abs", mpfr_abs},
    };
    for (const Named& f : kFunctions) {
      if (node.text == f.name) return Round(y, f.function(y, u.get(), MPFR_RNDN));
    }
    throw std::invalid_argument("no function " + node.text);
  }

  Format format_;
  mpfr_srcptr x_;
  std::unique_ptr<Number> one_;
};

// The exponent range of the format while it lives, the previous one after.
class Range {
public:
  explicit Range(const Format& format) : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
    mpfr_set_emin(format.Emin());
    mpfr_set_emax(format.Emax());
  }
  ~Range() {
    mpfr_set_emin(emin_);
    mpfr_set_emax(emax_);
  }
  Range(const Range&) = delete;
  Range& operator=(const Range&) = delete;

private:
  mpfr_exp_t emin_, emax_;
};

// x87 extended fields to and from MPFR: ±significand · 2^(exponent − 16383 − 63), the biased
// exponent 0 standing for 1.
void SetExtended(mpfr_ptr y, core::Extended x) {
  const rtl::ExtendedBits bits = rtl::BitsOf(x);
  const bool negative = (bits.signExponent & 0x8000) != 0;
  const int biased = bits.signExponent & 0x7FFF;
  if (biased == 0x7FFF) {
    if ((bits.significand << 1) != 0) {
      mpfr_set_nan(y);
    } else {
      mpfr_set_inf(y, negative ? -1 : 1);
    }
    return;
  }
  mpz_t z;
  mpz_init(z);
  mpz_import(z, 1, 1, sizeof bits.significand, 0, 0, &bits.significand);
  if (negative) mpz_neg(z, z);
  // For 1 the fields are 3FFF and 2^63, giving 2^63 · 2^(16383 − 16383 − 63) = 1.
  mpfr_set_z_2exp(y, z, (biased == 0 ? 1 : biased) - 16383 - 63, MPFR_RNDN);
  mpz_clear(z);
  // A GMP integer has no negative zero, so the sign of −0 is restored here.
  if (negative && mpfr_zero_p(y)) mpfr_neg(y, y, MPFR_RNDN);
}

core::Extended GetExtended(mpfr_srcptr y) {
  const std::uint16_t sign = mpfr_signbit(y) ? 0x8000 : 0;
  if (mpfr_nan_p(y)) return rtl::ExtendedOf({0x7FFF, 0xC000000000000000});
  if (mpfr_inf_p(y))
    return rtl::ExtendedOf({static_cast<std::uint16_t>(sign | 0x7FFF), 1ull << 63});
  // Zero, like NaN and infinity, must be gone before mpfr_get_exp, which is defined for ordinary
  // numbers only.
  if (mpfr_zero_p(y)) return rtl::ExtendedOf({sign, 0});
  // |y| = m · 2^(e − 64) with m of 64 bits, top bit set.
  const mpfr_exp_t e = mpfr_get_exp(y);
  mpz_t z;
  mpz_init(z);
  mpfr_get_z_2exp(z, y);  // y = z · 2^(e − 64): the precision is 64
  mpz_abs(z, z);
  std::uint64_t m = 0;
  mpz_export(&m, nullptr, 1, sizeof m, 0, 0, z);
  mpz_clear(z);
  // For 1, e is 1 and biased is 16383. For the smallest denormal, 2^−16445, e is −16444 and biased
  // is −62, so the shift below is 63 and leaves m = 1.
  long biased = e - 1 + 16383;
  if (biased <= 0) {
    m >>= 1 - biased;  // a denormal: exact, the rounding left no bits below 2^−16445
    biased = 0;
  }
  return rtl::ExtendedOf({static_cast<std::uint16_t>(sign | biased), m});
}

}  // namespace

template <class T>
T ReferenceFormulaAt(std::string_view text, T x) {
  // Parsed before the exponent range changes; malformed text throws std::invalid_argument from
  // here.
  const Tree tree = Parser(text).Whole();
  constexpr Format format = FormatOf<T>();
  // Declared before the numbers, so they are set and used within the narrowed range, and the
  // caller's range comes back even if evaluation throws.
  const Range range(format);
  Number argument(format.precision);
  Number result(format.precision);
  if constexpr (std::is_same_v<T, float>) {
    mpfr_set_flt(argument.get(), x, MPFR_RNDN);
  } else if constexpr (std::is_same_v<T, double>) {
    mpfr_set_d(argument.get(), x, MPFR_RNDN);
  } else {
    SetExtended(argument.get(), x);
  }
  Evaluator(format, argument.get()).Into(*tree, result.get());
  if constexpr (std::is_same_v<T, float>) {
    return mpfr_get_flt(result.get(), MPFR_RNDN);
  } else if constexpr (std::is_same_v<T, double>) {
    return mpfr_get_d(result.get(), MPFR_RNDN);
  } else {
    return GetExtended(result.get());
  }
}

// The template's body is in this source file, so a further format needs its own instantiation
// here, and a branch in FormatOf and in the conversions.
template core::Extended ReferenceFormulaAt<core::Extended>(std::string_view, core::Extended);
template double ReferenceFormulaAt<double>(std::string_view, double);
template float ReferenceFormulaAt<float>(std::string_view, float);

}  // namespace testing_support
