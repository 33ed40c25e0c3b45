/*
 * Pins down which texts rtl::StrToInt accepts as a 32-bit signed integer and which it refuses. Two
 * tables feed two parameterized suites: one expects a value back, the other expects an
 * EConvertError with an exact message. A row is a test of its own, so a failing text doesn't keep
 * the others from running. The printing helpers only shape what a failure shows and take no part
 * in the comparisons.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <typeinfo>

#include "rtl/Exceptions.h"
#include "rtl/StrToInt.h"

namespace {

using namespace std::string_view_literals;

// Shows a text with its blanks and control characters visible in test names and failures.
std::string Quoted(std::string_view text) {
  // Bytes from 0x80 up pass through unchanged, so UTF-8 text stays readable in the output.
  std::string out = "\"";
  for (const char c : text) {
    // Where char is signed, 0xD0 would be -48, pass the test for control characters below and then
    // index kHex with a negative number.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      constexpr char kHex[] = "0123456789ABCDEF";
      out += "\\x";
      // High digit first: a tab, 0x09, becomes \x09.
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

struct AcceptedCase {
  std::string_view text;
  std::int32_t value;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of AcceptedCase.
void PrintTo(const AcceptedCase& c, std::ostream* os) {
  *os << Quoted(c.text) << " -> " << c.value;
}

// Decimal and hexadecimal have different ranges here. Decimal must fit the signed range, while
// hexadecimal may fill all 32 bits and is read as two's complement: $FFFFFFFF is -1. A minus then
// negates that pattern modulo 2^32, so -$FFFFFFFF gives 1 and -$80000000 stays INT32_MIN.
const AcceptedCase kAccepted[] = {
    // Decimal, with leading blanks, signs and leading zeros.
    {"7", 7},
    {"   7", 7},
    {"+7", 7},
    {"-7", -7},
    {"  -7", -7},
    {"007", 7},
    {"0", 0},
    {"-0", 0},
    {"+0", 0},
    {"-000", 0},
    {"2147483647", 2147483647},
    {"+2147483647", 2147483647},
    {"-2147483648", INT32_MIN},
    {"00000000002147483647", 2147483647},
    {"-00000000002147483648", INT32_MIN},
    // Only the characters of the view count, not what lies behind it in memory.
    {"123456"sv.substr(0, 3), 123},
    // Hexadecimal, with each prefix and both cases of digits.
    {"$7", 7},
    {"x7", 7},
    {"X7", 7},
    {"0x7", 7},
    {"0X7", 7},
    {"  $10", 16},
    {"+$10", 16},
    {"-x7", -7},
    {"$abcdef", 0xABCDEF},
    {"0XABCDEF", 0xABCDEF},
    {"$7FFFFFFF", 2147483647},
    {"$80000000", INT32_MIN},
    {"$FFFFFFFF", -1},
    {"$0000000FFFFFFFF", -1},
    {"$0FFFFFFF0", -16},  // the last digit is added to 0x0FFFFFFF, which is still allowed
    {"-$1", -1},
    {"-$80000000", INT32_MIN},
    {"-0x80000000", INT32_MIN},
    {"-$FFFFFFFF", 1},
    {"-$0", 0},
};

class StrToIntAcceptedTest : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(StrToIntAcceptedTest, ReturnsValue) {
  const AcceptedCase& c = GetParam();
  EXPECT_EQ(rtl::StrToInt(c.text), c.value);
}

// With no name generator the cases are numbered by their place in the table, so a row inserted in
// the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Texts, StrToIntAcceptedTest, ::testing::ValuesIn(kAccepted));

struct RejectedCase {
  std::string_view text;
  // The whole message, with the text's own blanks and control characters kept between the quotes.
  std::string_view message;
};

void PrintTo(const RejectedCase& c, std::ostream* os) { *os << Quoted(c.text); }

// A row with an embedded NUL needs the sv suffix on both strings. Without it the view would end at
// the NUL, and "7\0" would turn into "7", which is a valid number.
const RejectedCase kRejected[] = {
    {"", "'' is not a valid integer value"},
    {"   ", "'   ' is not a valid integer value"},
    {"+", "'+' is not a valid integer value"},
    {"-", "'-' is not a valid integer value"},
    {"$", "'$' is not a valid integer value"},
    {"x", "'x' is not a valid integer value"},
    {"0x", "'0x' is not a valid integer value"},
    {"-$", "'-$' is not a valid integer value"},
    // Only the blank is skipped.
    {"\t7", "'\t7' is not a valid integer value"},
    {"\n7", "'\n7' is not a valid integer value"},
    // Nothing between the sign and the number.
    {"- 7", "'- 7' is not a valid integer value"},
    {"+-7", "'+-7' is not a valid integer value"},
    {"--7", "'--7' is not a valid integer value"},
    {"$-7", "'$-7' is not a valid integer value"},
    {"$ 7", "'$ 7' is not a valid integer value"},
    // Nothing after the number, not even a blank.
    {"7 ", "'7 ' is not a valid integer value"},
    {"  7  ", "'  7  ' is not a valid integer value"},
    {"$7 ", "'$7 ' is not a valid integer value"},
    {"7-", "'7-' is not a valid integer value"},
    {"7\0"sv, "'7\0' is not a valid integer value"sv},
    // Other notations.
    {"7.0", "'7.0' is not a valid integer value"},
    {"1e3", "'1e3' is not a valid integer value"},
    {"1,000", "'1,000' is not a valid integer value"},
    {"abc", "'abc' is not a valid integer value"},
    {"7h", "'7h' is not a valid integer value"},
    {"00x7", "'00x7' is not a valid integer value"},
    {"0x0x7", "'0x0x7' is not a valid integer value"},
    {"$$7", "'$$7' is not a valid integer value"},
    {"$G", "'$G' is not a valid integer value"},
    {"0x7g", "'0x7g' is not a valid integer value"},
    {"\xD0\xBF\xD1\x8F\xD1\x82\xD1\x8C",  // "пять"
     "'\xD0\xBF\xD1\x8F\xD1\x82\xD1\x8C' is not a valid integer value"},
    // Out of the 32-bit range.
    {"2147483648", "'2147483648' is not a valid integer value"},
    {"+2147483648", "'+2147483648' is not a valid integer value"},
    {"-2147483649", "'-2147483649' is not a valid integer value"},
    {"4294967296", "'4294967296' is not a valid integer value"},
    {"-4294967295", "'-4294967295' is not a valid integer value"},
    {"99999999999999999999999", "'99999999999999999999999' is not a valid integer value"},
    {"$100000000", "'$100000000' is not a valid integer value"},
    {"$FFFFFFFF0", "'$FFFFFFFF0' is not a valid integer value"},
    {"-0x100000000", "'-0x100000000' is not a valid integer value"},
};

class StrToIntRejectedTest : public ::testing::TestWithParam<RejectedCase> {};

TEST_P(StrToIntRejectedTest, ThrowsConvertErrorQuotingTheText) {
  const RejectedCase& c = GetParam();
  // An exception of an unrelated type isn't caught here; it leaves the test body, and GoogleTest
  // reports it as a failure.
  try {
    const std::int32_t value = rtl::StrToInt(c.text);
    ADD_FAILURE() << "accepted as " << value;
  } catch (const rtl::EConvertError& e) {
    // The handler also takes classes derived from EConvertError, hence the separate check of the
    // exact type.
    EXPECT_EQ(typeid(e), typeid(rtl::EConvertError));
    EXPECT_EQ(e.Message(), c.message);
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, StrToIntRejectedTest, ::testing::ValuesIn(kRejected));

}  // namespace
