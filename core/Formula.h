// A test function typed by the user: a formula in x, parsed into a tree of operations kept as a
// flat list in postfix order (operands before their operation, left operand first), so that it is
// evaluated without recursion in the order it is written (core/FormulaEval.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/My_types.h"
#include "rtl/Exceptions.h"
#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

// The longest formula (in characters) and the deepest nesting of parentheses, function calls and
// exponents the parser accepts: bounds on its recursion for any input.
inline constexpr std::int32_t kMaxFormulaLength = 1000;
inline constexpr std::int32_t kMaxFormulaNesting = 200;
// u^k with an integer literal k up to this magnitude is a product of k factors; beyond, a power.
inline constexpr std::int64_t kMaxProductExponent = 1000;

enum class FormulaErrorKind {
  kUnexpectedCharacter,  // a character no token starts with
  kExpectedCloseParen,
  kExpectedOpenParen,  // after a function's name
  kExpectedOperand,
  kExpectedEnd,  // a complete formula followed by more
  kUnknownName,
  kEmpty,
  kTooLong,
  kTooDeep,
};

// A formula that does not parse: the kind, the 1-based position in characters (code points) where
// the parser stopped and the text found there (the character, or the unknown name). The message is
// the English rendering.
class EFormulaError : public rtl::Exception {
public:
  EFormulaError(FormulaErrorKind kind, std::int32_t position, std::string found);

  FormulaErrorKind Kind() const noexcept { return kind_; }
  std::int32_t Position() const noexcept { return position_; }
  const std::string& Found() const noexcept { return found_; }
  const char* ClassName() const noexcept override { return "EFormulaError"; }

private:
  FormulaErrorKind kind_;
  std::int32_t position_;
  std::string found_;
};

// The error as the window shows it (UTF-8) and as the sampler prints it.
std::string RussianFormulaMessage(const EFormulaError& error);
std::string EnglishFormulaMessage(const EFormulaError& error);

enum class FormulaOp : std::uint8_t {
  kConstant,  // argument: index into the constants
  kX,
  kNeg,
  kAdd,
  kSub,
  kMul,
  kDiv,
  kIntPow,  // argument: the integer exponent k, |k| <= kMaxProductExponent
  kPow,
  kSqrt,
  kExp,
  kLog,
  kSin,
  kCos,
  kTan,
  kAtan,
  kSinh,
  kCosh,
  kTanh,
  kAbs,
};

struct FormulaNode {
  FormulaOp op;
  std::int64_t argument;
};

// A constant as written: a decimal literal (its text) or one of the named ones.
struct FormulaConstant {
  enum class Kind : std::uint8_t { kDecimal, kPi, kE };
  Kind kind;
  std::string decimal;
};

class FormulaCode;

class Formula {
public:
  // Throws EFormulaError.
  static Formula Parse(std::string_view text);

  const std::string& Text() const { return text_; }
  const std::vector<FormulaNode>& Nodes() const { return nodes_; }
  const std::vector<FormulaConstant>& Constants() const { return constants_; }
  // The most values evaluation keeps at once.
  std::int32_t StackDepth() const { return stackDepth_; }

  // The constants rounded once to the format T, in the order of Constants(); an infinity for a
  // constant beyond the format's range.
  template <class T>
  const std::vector<T>& Rounded() const;

  // The formula's machine code (core/FormulaCode.h), null when none was made.
  const FormulaCode* Code() const { return code_.get(); }

private:
  friend class FormulaParser;
  std::string text_;
  std::vector<FormulaNode> nodes_;
  std::vector<FormulaConstant> constants_;
  std::int32_t stackDepth_ = 0;
  std::vector<Extended> extended_;
  std::vector<double> double_;
  std::vector<float> single_;
  std::shared_ptr<const FormulaCode> code_;
};

template <>
inline const std::vector<Extended>& Formula::Rounded<Extended>() const {
  return extended_;
}
template <>
inline const std::vector<double>& Formula::Rounded<double>() const {
  return double_;
}
template <>
inline const std::vector<float>& Formula::Rounded<float>() const {
  return single_;
}

LAB_VARIANT_END
}  // namespace core
