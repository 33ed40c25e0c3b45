/*
 * Turns formula text into a Formula in one pass over the characters, without a separate token
 * list. The grammar methods call each other from the loosest operator to the tightest, and each
 * emits its operation after its operands, which gives the postfix node list. They share a byte
 * position, which rests on the next token between calls, and a running count of stacked values.
 * Once the whole text is consumed, the constants are rounded for every format and the code is
 * made. Any failure leaves by an EFormulaError, whose message is rendered here in English or
 * Russian.
 */
#include "core/Formula.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/FormulaCode.h"
#include "core/FormulaEval.h"

namespace core {
LAB_VARIANT_BEGIN

namespace {

// Declared ahead because the constructor below needs it; it takes the parts of an error, not the
// error, since the object does not exist yet at that point.
std::string EnglishText(FormulaErrorKind kind, std::int32_t position, const std::string& found);

struct Function {
  std::string_view name;
  FormulaOp op;
};

// Names are compared whole and case-sensitively, so "sinh" is not taken for "sin", and "Sin" is
// unknown. x, pi and e are tested before this table in Name.
constexpr std::array<Function, 11> kFunctions = {{
    {"sqrt", FormulaOp::kSqrt},
    {"exp", FormulaOp::kExp},
    {"log", FormulaOp::kLog},
    {"sin", FormulaOp::kSin},
    {"cos", FormulaOp::kCos},
    {"tan", FormulaOp::kTan},
    {"atan", FormulaOp::kAtan},
    {"sinh", FormulaOp::kSinh},
    {"cosh", FormulaOp::kCosh},
    {"tanh", FormulaOp::kTanh},
    {"abs", FormulaOp::kAbs},
}};

// Plain ranges do not depend on the locale and are defined for bytes above 127 too.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Counts the bytes that start a character: the two bytes of "é" give 1.
std::int32_t CodePoints(std::string_view text) {
  return static_cast<std::int32_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuation(c); }));
}

}  // namespace

// The base is initialized first, so the message is built from found before found is moved into the
// member.
EFormulaError::EFormulaError(FormulaErrorKind kind, std::int32_t position, std::string found)
    : rtl::Exception(EnglishText(kind, position, found)),
      kind_(kind),
      position_(position),
      found_(std::move(found)) {}

// Recursive descent over the text. Every recursion passes through Enter (a parenthesis, a
// function's argument or an exponent), which counts the nesting, so that no input recurses deeper
// than kMaxFormulaNesting levels; runs of unary minus are a loop.
class FormulaParser {
public:
  // Keeps only a view: the text must outlive the parser. Run copies it into the formula.
  explicit FormulaParser(std::string_view text) : text_(text) {}

  Formula Run() {
    if (CodePoints(text_) > kMaxFormulaLength) Fail(FormulaErrorKind::kTooLong, 0);
    SkipSpaces();
    if (at_ == text_.size()) Fail(FormulaErrorKind::kEmpty, 0);
    Sum();
    if (at_ != text_.size()) {
      const char c = text_[at_];
      // What is left over decides the error: "2x" stops at x, which could start or continue a
      // formula, so the end was expected; "x$" stops at a character the grammar does not have.
      const bool token = IsDigit(c) || IsLetter(c) ||
                         std::string_view("+-*/^().").find(c) != std::string_view::npos;
      Fail(token ? FormulaErrorKind::kExpectedEnd : FormulaErrorKind::kUnexpectedCharacter, at_);
    }
    formula_.text_ = std::string(text_);
    // Rounded only now, because EmitPower may drop constants while parsing; the three lists keep
    // the indices that the nodes refer to.
    for (const FormulaConstant& c : formula_.constants_) {
      formula_.extended_.push_back(detail::RoundConstant<Extended>(c));
      formula_.double_.push_back(detail::RoundConstant<double>(c));
      formula_.single_.push_back(detail::RoundConstant<float>(c));
    }
    formula_.code_ = FormulaCode::Make(formula_);
    // A member is not moved implicitly on return. It is left moved-from, so a parser runs once.
    return std::move(formula_);
  }

private:
  [[noreturn]] void Fail(FormulaErrorKind kind, std::size_t at, std::string found = {}) {
    if (found.empty() && at < text_.size()) {
      // The whole character found there, however many bytes its UTF-8 takes.
      std::size_t end = at + 1;
      while (end < text_.size() && IsContinuation(text_[end])) ++end;
      found = std::string(text_.substr(at, end - at));
    }
    // A byte offset becomes a 1-based character position: "2*" fails at offset 2, the end, which
    // gives position 3 and an empty found text.
    throw EFormulaError(kind, CodePoints(text_.substr(0, at)) + 1, std::move(found));
  }

  void SkipSpaces() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t')) ++at_;
  }

  // Skips the spaces after the token it takes, as Number and Name do, so at_ never rests on a
  // space when the next token is looked at.
  bool Accept(char c) {
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      SkipSpaces();
      return true;
    }
    return false;
  }

  // Every operation takes pops values and leaves one. For "1+2*x" depth_ goes 1, 2, 3, then 2
  // after the product and 1 after the sum, so stackDepth_ is 3.
  void Emit(FormulaOp op, std::int64_t argument, std::int32_t pops) {
    formula_.nodes_.push_back({op, argument});
    depth_ += 1 - pops;
    formula_.stackDepth_ = std::max(formula_.stackDepth_, depth_);
  }

  // sum := product (('+' | '-') product)*
  void Sum() {
    Product();
    for (;;) {
      if (Accept('+')) {
        Product();
        Emit(FormulaOp::kAdd, 0, 2);
      } else if (Accept('-')) {
        // The operation is emitted before the loop looks further, which groups to the left:
        // "x-1-2" is (x-1)-2.
        Product();
        Emit(FormulaOp::kSub, 0, 2);
      } else {
        return;
      }
    }
  }

  // product := unary (('*' | '/') unary)*
  void Product() {
    Unary();
    for (;;) {
      if (Accept('*')) {
        Unary();
        Emit(FormulaOp::kMul, 0, 2);
      } else if (Accept('/')) {
        Unary();
        Emit(FormulaOp::kDiv, 0, 2);
      } else {
        return;
      }
    }
  }

  // unary := '-'* power; power := primary ('^' unary)?: the exponent may carry its own minus,
  // and a chain of '^' groups to the right.
  void Unary() {
    std::int32_t minuses = 0;
    while (Accept('-')) ++minuses;
    Primary();
    if (at_ < text_.size() && text_[at_] == '^') {
      // Entered before the '^' is taken, so that a kTooDeep error points at the '^' itself.
      Enter();
      Accept('^');
      // An index, not a pointer, since parsing the exponent appends to the nodes and may move
      // them.
      const std::size_t exponentStart = formula_.nodes_.size();
      Unary();
      EmitPower(exponentStart);
      --nesting_;
    }
    // Negated after the power, so "-x^2" is -(x^2), with the nodes x, kIntPow 2, kNeg.
    for (std::int32_t i = 0; i < minuses; ++i) Emit(FormulaOp::kNeg, 0, 1);
  }

  // One level deeper: a parenthesis, a function's argument or an exponent.
  void Enter() {
    if (++nesting_ > kMaxFormulaNesting) Fail(FormulaErrorKind::kTooDeep, at_);
  }

  // The exponent just parsed is an integer literal, perhaps negated, when its nodes are one
  // constant marked so, and at most one negation: then u^k is a product.
  void EmitPower(std::size_t exponentStart) {
    std::vector<FormulaNode>& nodes = formula_.nodes_;
    const std::size_t count = nodes.size() - exponentStart;
    const FormulaNode& first = nodes[exponentStart];
    const bool negated = count == 2 && nodes.back().op == FormulaOp::kNeg;
    // The mark tells 2 from 2.0: "x^2" and "x^-2" become kIntPow, while "x^2.0" and "x^1001" stay
    // kPow. In "x^2^3" the outer exponent ends in kIntPow, not kNeg, so the outer power is kPow.
    if ((count == 1 || negated) && first.op == FormulaOp::kConstant &&
        first.argument == lastIntegerConstant_ && lastIntegerValue_ <= kMaxProductExponent) {
      const std::int64_t k = negated ? -lastIntegerValue_ : lastIntegerValue_;
      nodes.resize(exponentStart);
      // The exponent's literal is the only constant added since exponentStart, hence the last one,
      // and no other node refers to it.
      formula_.constants_.pop_back();
      lastIntegerConstant_ = -1;
      // Takes back the value the dropped exponent had stacked; kIntPow then pops the base alone.
      // stackDepth_ is not lowered, so it is an upper bound here.
      depth_ -= 1;
      Emit(FormulaOp::kIntPow, k, 1);
      return;
    }
    Emit(FormulaOp::kPow, 0, 2);
  }

  // primary := number | name | function '(' sum ')' | '(' sum ')'
  void Primary() {
    if (at_ == text_.size()) Fail(FormulaErrorKind::kExpectedOperand, at_);
    const char c = text_[at_];
    if (c == '(') {
      Enter();
      Accept('(');
      Sum();
      if (!Accept(')')) Fail(FormulaErrorKind::kExpectedCloseParen, at_);
      // Counts open levels only: "(x)+(x)" never goes beyond 1. Parentheses leave no node of their
      // own.
      --nesting_;
    } else if (IsDigit(c) || c == '.') {
      Number();
    } else if (IsLetter(c)) {
      Name();
    } else if (c == '+' || c == '-' || c == '*' || c == '/' || c == '^' || c == ')' || c == ' ' ||
               c == '\t') {
      Fail(FormulaErrorKind::kExpectedOperand, at_);
    } else {
      Fail(FormulaErrorKind::kUnexpectedCharacter, at_);
    }
  }

  // digits ['.' digits] | '.' digits, then an optional exponent e[+-]digits.
  void Number() {
    const std::size_t start = at_;
    std::size_t i = at_;
    auto digits = [&] {
      const std::size_t from = i;
      while (i < text_.size() && IsDigit(text_[i])) ++i;
      return i - from;
    };
    std::size_t count = digits();
    bool integer = true;
    if (i < text_.size() && text_[i] == '.') {
      ++i;
      integer = false;
      count += digits();
    }
    // A lone '.' has no digit on either side; "1." and ".5" both pass.
    if (count == 0) Fail(FormulaErrorKind::kExpectedOperand, start);
    if (i < text_.size() && (text_[i] == 'e' || text_[i] == 'E')) {
      // Looks ahead on a separate index: without a digit after the 'e' the number ends before it,
      // so "2e" is the number 2 followed by a leftover e.
      std::size_t j = i + 1;
      if (j < text_.size() && (text_[j] == '+' || text_[j] == '-')) ++j;
      if (j < text_.size() && IsDigit(text_[j])) {
        i = j;
        digits();
        integer = false;
      }
    }
    const std::string_view literal = text_.substr(start, i - start);
    at_ = i;
    SkipSpaces();
    formula_.constants_.push_back({FormulaConstant::Kind::kDecimal, std::string(literal)});
    const auto index = static_cast<std::int64_t>(formula_.constants_.size() - 1);
    lastIntegerConstant_ = -1;
    if (integer) {
      // Saturated: a large one only needs to compare above kMaxProductExponent.
      std::int64_t value = 0;
      // Capped at 2^30 in each step, so value * 10 stays far inside 64 bits however many digits
      // there are.
      for (const char d : literal) value = std::min<std::int64_t>(value * 10 + (d - '0'), 1 << 30);
      lastIntegerConstant_ = index;
      lastIntegerValue_ = value;
    }
    Emit(FormulaOp::kConstant, index, 0);
  }

  void Name() {
    // Takes letters and digits together, so "x2" is one unknown name, not x followed by 2.
    const std::size_t start = at_;
    while (at_ < text_.size() && (IsLetter(text_[at_]) || IsDigit(text_[at_]))) ++at_;
    const std::string_view name = text_.substr(start, at_ - start);
    SkipSpaces();
    if (name == "x") return Emit(FormulaOp::kX, 0, 0);
    if (name == "pi" || name == "e") {
      lastIntegerConstant_ = -1;
      formula_.constants_.push_back(
          {name == "pi" ? FormulaConstant::Kind::kPi : FormulaConstant::Kind::kE, {}});
      return Emit(FormulaOp::kConstant, static_cast<std::int64_t>(formula_.constants_.size() - 1),
                  0);
    }
    const auto* function = std::find_if(kFunctions.begin(), kFunctions.end(),
                                        [&](const Function& f) { return f.name == name; });
    if (function == kFunctions.end()) {
      Fail(FormulaErrorKind::kUnknownName, start, std::string(name));
    }
    // Spaces before the parenthesis are already skipped: "sin (x)" parses, while "sin x" fails at
    // the x, position 5.
    if (at_ == text_.size() || text_[at_] != '(') Fail(FormulaErrorKind::kExpectedOpenParen, at_);
    Enter();
    Accept('(');
    Sum();
    if (!Accept(')')) Fail(FormulaErrorKind::kExpectedCloseParen, at_);
    --nesting_;
    Emit(function->op, 0, 1);
  }

  std::string_view text_;
  // In bytes; Fail converts it to characters.
  std::size_t at_ = 0;
  std::int32_t nesting_ = 0;
  std::int32_t depth_ = 0;
  // Index of the latest constant if it was written as a plain integer, otherwise -1, which no
  // node's argument matches; lastIntegerValue_ counts only while this is set.
  std::int64_t lastIntegerConstant_ = -1;
  std::int64_t lastIntegerValue_ = 0;
  Formula formula_;
};

Formula Formula::Parse(std::string_view text) { return FormulaParser(text).Run(); }

// The limits in the last messages are written out as digits, here and in EnglishText, and must
// follow kMaxFormulaLength and kMaxFormulaNesting.
std::string RussianFormulaMessage(const EFormulaError& error) {
  const std::string at = "Ошибка в формуле, позиция " + std::to_string(error.Position()) + ": ";
  switch (error.Kind()) {
    case FormulaErrorKind::kUnexpectedCharacter:
    case FormulaErrorKind::kExpectedEnd:
      return at + "лишний знак «" + error.Found() + "»";
    case FormulaErrorKind::kExpectedCloseParen:
      return at + "ожидалась «)»";
    case FormulaErrorKind::kExpectedOpenParen:
      return at + "ожидалась «(»";
    case FormulaErrorKind::kExpectedOperand:
      return at + "ожидалось число, x, имя или «(»";
    case FormulaErrorKind::kUnknownName:
      return at + "неизвестное имя «" + error.Found() + "»";
    case FormulaErrorKind::kEmpty:
      return "Формула пуста";
    case FormulaErrorKind::kTooLong:
      return "Формула длиннее 1000 знаков";
    case FormulaErrorKind::kTooDeep:
      return "Формула вложена глубже 200 уровней";
  }
  // Reached only by a kind without a case above; the position alone is then reported.
  return at;
}

std::string EnglishFormulaMessage(const EFormulaError& error) {
  // Built from the same three parts as the exception's own message, so both texts agree.
  return EnglishText(error.Kind(), error.Position(), error.Found());
}

namespace {
std::string EnglishText(FormulaErrorKind kind, std::int32_t position, const std::string& found) {
  const std::string at = "Formula error at position " + std::to_string(position) + ": ";
  switch (kind) {
    case FormulaErrorKind::kUnexpectedCharacter:
      return at + "unexpected character '" + found + "'";
    case FormulaErrorKind::kExpectedEnd:
      return at + "expected the end of the formula, found '" + found + "'";
    case FormulaErrorKind::kExpectedCloseParen:
      return at + "expected ')'";
    case FormulaErrorKind::kExpectedOpenParen:
      return at + "expected '(' after the function's name";
    case FormulaErrorKind::kExpectedOperand:
      return at + "expected a number, x, a name or '('";
    case FormulaErrorKind::kUnknownName:
      return at + "unknown name '" + found + "'";
    case FormulaErrorKind::kEmpty:
      return "The formula is empty";
    case FormulaErrorKind::kTooLong:
      return "The formula is longer than 1000 characters";
    case FormulaErrorKind::kTooDeep:
      return "The formula is nested deeper than 200 levels";
  }
  return at;
}
}  // namespace

LAB_VARIANT_END
}  // namespace core
