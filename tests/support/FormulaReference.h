// The rounding rules of formulas implemented a second time, for tests: a parser of its own and
// every step computed by MPFR at the format's precision within its exponent range, subnormals
// included, + − * / and sqrt as well as the functions, so that it shares no code with the core's
// evaluation. A test compares the core's bits with these.
#pragma once

#include <stdexcept>
#include <string_view>

#include "core/My_types.h"

namespace testing_support {

// The value of the formula text at x in the format T (core::Extended, double or float): each
// operation in the order written rounded once to T, constants rounded once, u^k with an integer
// literal |k| <= 1000 the product of k factors from the left (1 / that for k < 0), any other
// power and every function correctly rounded. A fault gives what IEEE gives with its traps off
// (an infinity, a NaN). Throws std::invalid_argument for a text it does not parse.
template <class T>
T ReferenceFormulaAt(std::string_view text, T x);

}  // namespace testing_support
