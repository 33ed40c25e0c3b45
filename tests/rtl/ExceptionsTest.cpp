/*
 * Checks the exception classes by throwing them: the name and message they report, and which
 * handlers catch them. A table of kinds supplies a function that throws the kind, and a table of
 * handlers supplies a probe for one catch type. The parameterised test throws the kind once to
 * read its texts, then once more for each probe, and compares the answer with the list of expected
 * bases. The two tables are joined by the handler names, so the spelling must agree in both.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/Exceptions.h"

namespace {

// Whether an exception thrown by `raise` is caught by a handler for Kind.
template <class Kind>
bool CaughtAs(void (*raise)()) {
  // A real throw is used, so the language's own matching decides: a handler takes its own class
  // and classes derived publicly from it.
  try {
    raise();
  } catch (const Kind&) {
    return true;
  } catch (...) {
    // Stops an exception of another kind from leaving the probe, so that a miss is an ordinary
    // false.
    return false;
  }
  // Reached when raise returns without throwing, which counts as not caught.
  return false;
}

struct Handler {
  std::string_view name;
  bool (*catches)(void (*raise)());
};

// A class needs a row here before its name in caught_as has an effect: the test walks these rows,
// so a name found in caught_as alone would go unchecked.
const Handler kHandlers[] = {
    {"std::exception", &CaughtAs<std::exception>},
    {"Exception", &CaughtAs<rtl::Exception>},
    {"EConvertError", &CaughtAs<rtl::EConvertError>},
    {"EArgumentException", &CaughtAs<rtl::EArgumentException>},
    {"EArgumentOutOfRangeException", &CaughtAs<rtl::EArgumentOutOfRangeException>},
    {"EExternal", &CaughtAs<rtl::EExternal>},
    {"EMathError", &CaughtAs<rtl::EMathError>},
    {"EInvalidOp", &CaughtAs<rtl::EInvalidOp>},
    {"EZeroDivide", &CaughtAs<rtl::EZeroDivide>},
    {"EOverflow", &CaughtAs<rtl::EOverflow>},
    {"EIntError", &CaughtAs<rtl::EIntError>},
    {"EDivByZero", &CaughtAs<rtl::EDivByZero>},
    {"EHeapException", &CaughtAs<rtl::EHeapException>},
    {"EOutOfMemory", &CaughtAs<rtl::EOutOfMemory>},
};

struct KindCase {
  const char* class_name;
  // Called 15 times in a passing test, once for the texts and once for each of the 14 handlers, so
  // it must throw a fresh exception at every call.
  void (*raise)();
  const char* message;
  std::vector<std::string_view> caught_as;  // the kind itself and all its bases
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.class_name; }

// For example, EOverflow lists five names, so five handlers must catch it and the other nine must
// let it pass. EZeroDivide and EDivByZero are on separate branches, under EMathError and
// EIntError, so neither is caught as the other.
const KindCase kKinds[] = {
    {"Exception",
     [] { throw rtl::Exception("a failure"); },
     "a failure",
     {"std::exception", "Exception"}},
    {"EConvertError",
     [] { throw rtl::EConvertError("'q' is not a valid integer value"); },
     "'q' is not a valid integer value",
     {"std::exception", "Exception", "EConvertError"}},
    {"EArgumentException",
     [] { throw rtl::EArgumentException("bad argument"); },
     "bad argument",
     {"std::exception", "Exception", "EArgumentException"}},
    {"EArgumentOutOfRangeException",
     [] { throw rtl::EArgumentOutOfRangeException("Argument out of range"); },
     "Argument out of range",
     {"std::exception", "Exception", "EArgumentException", "EArgumentOutOfRangeException"}},
    {"EExternal",
     [] { throw rtl::EExternal("external"); },
     "external",
     {"std::exception", "Exception", "EExternal"}},
    {"EMathError",
     [] { throw rtl::EMathError("math"); },
     "math",
     {"std::exception", "Exception", "EExternal", "EMathError"}},
    {"EInvalidOp",
     [] { throw rtl::EInvalidOp(); },
     "Invalid floating point operation",
     {"std::exception", "Exception", "EExternal", "EMathError", "EInvalidOp"}},
    {"EZeroDivide",
     [] { throw rtl::EZeroDivide(); },
     "Floating point division by zero",
     {"std::exception", "Exception", "EExternal", "EMathError", "EZeroDivide"}},
    {"EOverflow",
     [] { throw rtl::EOverflow(); },
     "Floating point overflow",
     {"std::exception", "Exception", "EExternal", "EMathError", "EOverflow"}},
    {"EIntError",
     [] { throw rtl::EIntError("integer"); },
     "integer",
     {"std::exception", "Exception", "EExternal", "EIntError"}},
    {"EDivByZero",
     [] { throw rtl::EDivByZero(); },
     "Division by zero",
     {"std::exception", "Exception", "EExternal", "EIntError", "EDivByZero"}},
    {"EHeapException",
     [] { throw rtl::EHeapException("heap"); },
     "heap",
     {"std::exception", "Exception", "EHeapException"}},
    {"EOutOfMemory",
     [] { throw rtl::EOutOfMemory(); },
     "Out of memory",
     {"std::exception", "Exception", "EHeapException", "EOutOfMemory"}},
};

class ExceptionKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(ExceptionKindTest, NameMessageAndBases) {
  const KindCase& c = GetParam();
  try {
    c.raise();
    ADD_FAILURE() << "nothing thrown";
  } catch (const rtl::Exception& e) {
    // The exception is seen through its base class here, yet the name must be that of the kind
    // thrown.
    EXPECT_STREQ(e.ClassName(), c.class_name);
    EXPECT_EQ(e.Message(), c.message);
    EXPECT_STREQ(e.what(), c.message);
  }
  for (const Handler& handler : kHandlers) {
    SCOPED_TRACE(::testing::Message() << "handler for " << handler.name);
    const bool expected =
        std::find(c.caught_as.begin(), c.caught_as.end(), handler.name) != c.caught_as.end();
    // Checks both directions: a missing base fails, and so does a base the list does not name.
    EXPECT_EQ(handler.catches(c.raise), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ExceptionKindTest, ::testing::ValuesIn(kKinds),
                         [](const auto& test) { return std::string(test.param.class_name); });

}  // namespace
