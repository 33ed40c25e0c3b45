// The formula parser: the tree in postfix order for each rule of precedence, and each kind of
// error with its position and both renderings.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/Formula.h"

namespace {

using core::EFormulaError;
using core::Formula;
using core::FormulaErrorKind;
using core::FormulaOp;

// The nodes as words: constants as written, "^k" for a power with an integer literal.
std::string Postfix(const Formula& formula) {
  // The table is indexed by the numeric value of FormulaOp, so its order must follow the
  // enumerators. Constants and integer powers are answered in the branches below and do not reach
  // it.
  static const char* const kWords[] = {"",    "x",    "neg",  "+",    "-",    "*",   "/",
                                       "",    "^",    "sqrt", "exp",  "log",  "sin", "cos",
                                       "tan", "atan", "sinh", "cosh", "tanh", "abs"};
  std::string text;
  // The nodes are printed in the order the parser stored them, with no tree rebuilt, so a
  // comparison of the text also checks the order of evaluation.
  for (const core::FormulaNode& node : formula.Nodes()) {
    if (!text.empty()) text += ' ';
    if (node.op == FormulaOp::kConstant) {
      // For a constant the node's argument is an index into Constants(), where the kind and the
      // decimal text are kept.
      const core::FormulaConstant& c = formula.Constants()[static_cast<std::size_t>(node.argument)];
      text += c.kind == core::FormulaConstant::Kind::kPi  ? "pi"
              : c.kind == core::FormulaConstant::Kind::kE ? "e"
                                                          : c.decimal;
    } else if (node.op == FormulaOp::kIntPow) {
      // Here the argument is the exponent itself, sign included: x^-2 is one node printed as
      // "^-2", not a constant followed by a power.
      text += "^" + std::to_string(node.argument);
    } else {
      text += kWords[static_cast<int>(node.op)];
    }
  }
  return text;
}

struct ParseCase {
  const char* formula;
  const char* postfix;
};

// GoogleTest finds PrintTo through the namespace of the argument's type, so it has to stand beside
// ParseCase. Failures then show the formula.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.formula << '"'; }

class FormulaParse : public testing::TestWithParam<ParseCase> {};

TEST_P(FormulaParse, BuildsTheTreeOfThePrecedenceRules) {
  EXPECT_EQ(GetParam().postfix, Postfix(Formula::Parse(GetParam().formula)));
}

// The expected text separates the two kinds of power: "^2" is one node with a literal exponent,
// "^" alone takes two operands. In 2^-x^2 the exponent is a minus applied to x^2, hence "2 x ^2
// neg ^": x is squared, negated, and only then used as the exponent of 2.
INSTANTIATE_TEST_SUITE_P(
    Rules, FormulaParse,
    testing::Values(ParseCase{"-x^2", "x ^2 neg"},        // ^ before unary minus
                    ParseCase{"2^3^2", "2 3 ^2 ^"},       // right associative; 3^2 is not a literal
                    ParseCase{"1-2-3", "1 2 - 3 -"},      // left to right
                    ParseCase{"8/4/2", "8 4 / 2 /"},      // left to right
                    ParseCase{"2*-3", "2 3 neg *"},       // a minus after * is a unary minus
                    ParseCase{"2--x", "2 x neg -"},       //
                    ParseCase{"--x", "x neg neg"},        //
                    ParseCase{"1+2*3", "1 2 3 * +"},      //
                    ParseCase{"(1+2)*3", "1 2 + 3 *"},    //
                    ParseCase{"x^-2", "x ^-2"},           // an integer literal with its minus
                    ParseCase{"x^(-3)", "x ^-3"},         // in parentheses still a literal
                    ParseCase{"x^0", "x ^0"},             //
                    ParseCase{"x^2.0", "x 2.0 ^"},        // not an integer literal: a power
                    ParseCase{"x^1e1", "x 1e1 ^"},        //
                    ParseCase{"x^1001", "x 1001 ^"},      // beyond the products
                    ParseCase{"x^(1+1)", "x 1 1 + ^"},    //
                    ParseCase{"2^-x^2", "2 x ^2 neg ^"},  //
                    ParseCase{"  x  *\t2 ", "x 2 *"},     // spaces and tabs
                    ParseCase{"pi*e", "pi e *"},          //
                    ParseCase{".5+1.+1.25e-3+2E+2", ".5 1. + 1.25e-3 + 2E+2 +"},
                    ParseCase{"sqrt(x)*exp(x)/log(x)", "x sqrt x exp * x log /"},
                    ParseCase{"sin(cos(tan(atan(x))))", "x atan tan cos sin"},
                    ParseCase{"sinh(x)+cosh(x)-tanh(abs(x))", "x sinh x cosh + x abs tanh -"},
                    ParseCase{"sqrt(x)*x/(sqrt(x*10*x+1)*(x*x+1))",
                              "x sqrt x * x 10 * x * 1 + sqrt x x * 1 + * /"}));

// The position counts from 1 and may lie one past the end: "(x+1" has four characters, and its
// missing parenthesis is reported at 5.
struct ErrorCase {
  const char* formula;
  FormulaErrorKind kind;
  int position;
  const char* russian;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << '"' << c.formula << '"'; }

class FormulaErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(FormulaErrors, NameTheKindAndThePosition) {
  const ErrorCase& c = GetParam();
  try {
    Formula::Parse(c.formula);
    // FAIL() records the failure and returns from the test, so a formula that parses by mistake
    // does not reach the checks in the handler.
    FAIL() << "parsed";
  } catch (const EFormulaError& error) {
    EXPECT_EQ(c.kind, error.Kind());
    EXPECT_EQ(c.position, error.Position());
    EXPECT_EQ(c.russian, core::RussianFormulaMessage(error));
    // The exception carries the English line as its own message; the Russian one is rendered from
    // the same exception object.
    EXPECT_EQ(core::EnglishFormulaMessage(error), error.Message());
    EXPECT_STREQ("EFormulaError", error.ClassName());
  }
}

using K = FormulaErrorKind;
// The position is that of the first character the grammar cannot use. In "sin(x x" the second x is
// character 7. In "1.2.3" the number ends after "1.2", so the second point, character 4, is left
// over. "2 x" fails because there is no implied multiplication, and "X" because names are
// case-sensitive.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FormulaErrors,
    testing::Values(
        ErrorCase{"(x+1", K::kExpectedCloseParen, 5, "Ошибка в формуле, позиция 5: ожидалась «)»"},
        ErrorCase{"sin(x x", K::kExpectedCloseParen, 7,
                  "Ошибка в формуле, позиция 7: ожидалась «)»"},
        ErrorCase{"sin x", K::kExpectedOpenParen, 5, "Ошибка в формуле, позиция 5: ожидалась «(»"},
        ErrorCase{"x+", K::kExpectedOperand, 3,
                  "Ошибка в формуле, позиция 3: ожидалось число, x, имя или «(»"},
        ErrorCase{"()", K::kExpectedOperand, 2,
                  "Ошибка в формуле, позиция 2: ожидалось число, x, имя или «(»"},
        ErrorCase{"2**x", K::kExpectedOperand, 3,
                  "Ошибка в формуле, позиция 3: ожидалось число, x, имя или «(»"},
        ErrorCase{"+x", K::kExpectedOperand, 1,
                  "Ошибка в формуле, позиция 1: ожидалось число, x, имя или «(»"},
        ErrorCase{"2*foo(x)", K::kUnknownName, 3,
                  "Ошибка в формуле, позиция 3: неизвестное имя «foo»"},
        ErrorCase{"X", K::kUnknownName, 1, "Ошибка в формуле, позиция 1: неизвестное имя «X»"},
        ErrorCase{"x # 2", K::kUnexpectedCharacter, 3,
                  "Ошибка в формуле, позиция 3: лишний знак «#»"},
        // Positions count characters: the Cyrillic letter is two bytes.
        ErrorCase{"хх+х", K::kUnexpectedCharacter, 1,
                  "Ошибка в формуле, позиция 1: лишний знак «х»"},
        ErrorCase{"1+х", K::kUnexpectedCharacter, 3,
                  "Ошибка в формуле, позиция 3: лишний знак «х»"},
        ErrorCase{"«x»", K::kUnexpectedCharacter, 1,
                  "Ошибка в формуле, позиция 1: лишний знак ««»"},
        ErrorCase{"x)", K::kExpectedEnd, 2, "Ошибка в формуле, позиция 2: лишний знак «)»"},
        ErrorCase{"1.2.3", K::kExpectedEnd, 4, "Ошибка в формуле, позиция 4: лишний знак «.»"},
        ErrorCase{"2 x", K::kExpectedEnd, 3, "Ошибка в формуле, позиция 3: лишний знак «x»"},
        ErrorCase{"х+1", K::kUnexpectedCharacter, 1,
                  "Ошибка в формуле, позиция 1: лишний знак «х»"},
        ErrorCase{"", K::kEmpty, 1, "Формула пуста"},
        ErrorCase{" \t ", K::kEmpty, 1, "Формула пуста"}));

// The table above compares the English rendering only with the exception's message; here its
// wording is fixed by a literal.
TEST(FormulaErrors, EnglishLineNamesThePositionAndWhatWasExpected) {
  try {
    Formula::Parse("(x+1");
    FAIL() << "parsed";
  } catch (const EFormulaError& error) {
    EXPECT_EQ("Formula error at position 5: expected ')'", core::EnglishFormulaMessage(error));
  }
}

// The bounds on the input: the deepest accepted nesting, one more, a thousand opening
// parentheses and an exponent tower, all refused without exhausting the stack.
TEST(FormulaLimits, NestingDeeperThan200IsRefused) {
  const auto nested = [](int depth) {
    return std::string(static_cast<std::size_t>(depth), '(') + "x" +
           std::string(static_cast<std::size_t>(depth), ')');
  };
  // Exactly 200 levels are accepted, and parentheses leave no node behind: the result is the
  // single word x.
  EXPECT_EQ("x", Postfix(Formula::Parse(nested(200))));
  // Each text stays within the 1000-character bound, so that the depth and not the length is
  // refused: 403 characters for nested(201), exactly 1000 parentheses, and 601 for the tower. The
  // unclosed parentheses must be refused for depth before their missing ends are noticed.
  for (const std::string& text : {nested(201), std::string(1000, '('), std::string("x") + [] {
                                    std::string tower;
                                    // Power is right associative, so each "^x" lies inside the
                                    // exponent of the one before and deepens the nesting without
                                    // any parenthesis.
                                    for (int i = 0; i < 300; ++i) tower += "^x";
                                    return tower;
                                  }()}) {
    try {
      Formula::Parse(text);
      FAIL() << text.size();
    } catch (const EFormulaError& error) {
      EXPECT_EQ(FormulaErrorKind::kTooDeep, error.Kind());
      EXPECT_EQ("Формула вложена глубже 200 уровней", core::RussianFormulaMessage(error));
    }
  }
}

TEST(FormulaLimits, MoreThan1000CharactersAreRefused) {
  // The length runs 1, 3, 5 and so on up to 999, always a valid sum.
  std::string sum = "x";
  while (sum.size() < 999) sum += "+x";
  // The space brings the text to exactly 1000 characters, the longest accepted, and shows that
  // blanks count toward the bound.
  sum += ' ';
  EXPECT_NO_THROW(Formula::Parse(sum));
  // A run of unary minus is a loop, not a recursion.
  EXPECT_EQ(999U, Formula::Parse(std::string(999, '-') + "x").Nodes().size() - 1);
  // Characters, not bytes: 600 Cyrillic letters (1200 bytes) are within the bound.
  std::string cyrillic;
  for (int i = 0; i < 600; ++i) cyrillic += "х";
  // The letters are not part of the grammar, so an error is still due, but it must be about the
  // character; kTooLong here would mean that bytes were counted.
  try {
    Formula::Parse(cyrillic);
    FAIL() << "parsed";
  } catch (const EFormulaError& error) {
    EXPECT_EQ(FormulaErrorKind::kUnexpectedCharacter, error.Kind());
  }
  // Both texts have 1001 characters. The second is also nested too deeply, yet kTooLong is
  // expected: the length is judged before the nesting.
  for (const std::string& text : {sum + "1", std::string(1001, '(')}) {
    try {
      Formula::Parse(text);
      FAIL() << text.size();
    } catch (const EFormulaError& error) {
      EXPECT_EQ(FormulaErrorKind::kTooLong, error.Kind());
      EXPECT_EQ("Формула длиннее 1000 знаков", core::RussianFormulaMessage(error));
    }
  }
}

}  // namespace
