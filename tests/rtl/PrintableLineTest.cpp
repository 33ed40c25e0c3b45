#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

#include "rtl/PrintableLine.h"

namespace {

using namespace std::string_view_literals;

struct LineCase {
  std::string_view name;  // for the test's name: the texts themselves hold control characters
  std::string_view text;
  std::size_t maxColumns;
  std::string_view shown;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

const LineCase kCases[] = {
    // Ordinary texts stand as they are, non-ASCII letters and backslashes included.
    {"ascii", "'abc' is not a valid integer value.", 80, "'abc' is not a valid integer value."},
    {"empty", "", 10, ""},
    {"cyrillic", "'\xD0\xBF\xD1\x8F\xD1\x82\xD1\x8C'", 6, "'\xD0\xBF\xD1\x8F\xD1\x82\xD1\x8C'"},
    {"backslash", "a\\nb", 10, "a\\nb"},
    {"euro sign", "\xE2\x82\xAC", 1, "\xE2\x82\xAC"},
    {"four-byte character", "\xF0\x9F\x98\x80", 1, "\xF0\x9F\x98\x80"},
    {"no-break space U+00A0", "\xC2\xA0", 1, "\xC2\xA0"},
    // Control characters are escaped.
    {"tab newline return", "a\tb\nc\rd", 80, "a\\tb\\nc\\rd"},
    {"escape", "\x1B[31mRED", 80, "\\x1b[31mRED"},
    {"nul", "7\0"sv, 80, "7\\x00"},
    {"bell and unit separator", "\x07\x1F", 80, "\\x07\\x1f"},
    {"delete", "5\x7F", 80, "5\\x7f"},
    {"C1 control U+009B", "\xC2\x9B[31m", 80, "\\xc2\\x9b[31m"},
    {"C1 control U+0080", "\xC2\x80", 80, "\\xc2\\x80"},
    // Bytes that are not valid UTF-8 are escaped one by one.
    {"lone byte FF", "a\xFF", 80, "a\\xff"},
    {"lone continuation byte", "\x80", 80, "\\x80"},
    {"truncated sequence", "\xD0", 80, "\\xd0"},
    {"truncated before ascii", "\xE2\x82z", 80, "\\xe2\\x82z"},
    {"overlong slash", "\xC0\xAF", 80, "\\xc0\\xaf"},
    {"overlong three bytes", "\xE0\x80\xAF", 80, "\\xe0\\x80\\xaf"},
    {"surrogate", "\xED\xA0\x80", 80, "\\xed\\xa0\\x80"},
    {"above U+10FFFF", "\xF4\x90\x80\x80", 80, "\\xf4\\x90\\x80\\x80"},
    // A text that fits stands whole; one column more is shortened around "…", the end getting
    // the larger half of the columns left.
    {"exactly fits", "abcdefghij", 10, "abcdefghij"},
    {"one column too many", "abcdefghijk", 10,
     "abcd\xE2\x80\xA6"
     "ghijk"},
    {"odd room", "abcdefghijk", 9,
     "abcd\xE2\x80\xA6"
     "hijk"},
    {"one column", "abc", 1, "\xE2\x80\xA6"},
    {"letters count as one column", "\xD0\xB0\xD0\xB1\xD0\xB2\xD0\xB3\xD0\xB4", 4,
     "\xD0\xB0\xE2\x80\xA6\xD0\xB3\xD0\xB4"},
    // Escapes take their length in columns and are never cut.
    {"escape counts its columns", "\x1B\x1B", 8, "\\x1b\\x1b"},
    // The escape is too wide for the 3 columns of the start.
    {"escape not cut at the start",
     "\x1B"
     "abcdefgh",
     7,
     "\xE2\x80\xA6"
     "fgh"},
    {"escape not cut at the end", "abcdefgh\x1B", 7, "abc\xE2\x80\xA6"},
    {"escape kept whole",
     "ab\x1B"
     "cdefghijkl",
     15,
     "ab\\x1bc\xE2\x80\xA6"
     "fghijkl"},
};

class PrintableLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(PrintableLineTest, ShowsTheText) {
  const LineCase& c = GetParam();
  EXPECT_EQ(rtl::PrintableLine(c.text, c.maxColumns), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Texts, PrintableLineTest, ::testing::ValuesIn(kCases));

// A long argument quoted in a message: the line keeps the message's start and end.
TEST(PrintableLineLongTextTest, KeepsBothEndsOfAHundredThousandCharacters) {
  const std::string text = "'" + std::string(100000, '7') + "' is not a valid integer value.";
  const std::string shown = rtl::PrintableLine(text, 80);
  // 39 columns of the start, the ellipsis and 40 of the end.
  EXPECT_EQ("'" + std::string(38, '7') + "\xE2\x80\xA6" + std::string(9, '7') +
                "' is not a valid integer value.",
            shown);
}

}  // namespace
