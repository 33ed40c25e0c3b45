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
    // Format characters are escaped byte by byte as the C1 controls: they are invisible, and
    // the bidirectional ones reorder the line.
    {"right-to-left override U+202E", "5\xE2\x80\xAE", 80, "5\\xe2\\x80\\xae"},
    {"right-to-left isolate U+2067", "\xE2\x81\xA7x", 80, "\\xe2\\x81\\xa7x"},
    {"zero width space U+200B",
     "a\xE2\x80\x8B"
     "b",
     80, "a\\xe2\\x80\\x8bb"},
    {"byte order mark U+FEFF",
     "\xEF\xBB\xBF"
     "7",
     80,
     "\\xef\\xbb\\xbf"
     "7"},
    {"soft hyphen U+00AD", "\xC2\xAD", 80, "\\xc2\\xad"},
    {"tag letter U+E0041", "\xF3\xA0\x81\x81", 80, "\\xf3\\xa0\\x81\\x81"},
    {"hyphen U+2010 stands", "\xE2\x80\x90", 80, "\xE2\x80\x90"},
    {"escaped format character counts its columns",
     "ab\xE2\x80\xAE"
     "cdef",
     9,
     "ab\xE2\x80\xA6"
     "cdef"},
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

// UTF-8 of a code point.
std::string Utf8(char32_t code) {
  std::string out;
  const auto put = [&](unsigned value) { out += static_cast<char>(value); };
  if (code < 0x80) {
    put(code);
  } else if (code < 0x800) {
    put(0xC0 | (code >> 6));
    put(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    put(0xE0 | (code >> 12));
    put(0x80 | ((code >> 6) & 0x3F));
    put(0x80 | (code & 0x3F));
  } else {
    put(0xF0 | (code >> 18));
    put(0x80 | ((code >> 12) & 0x3F));
    put(0x80 | ((code >> 6) & 0x3F));
    put(0x80 | (code & 0x3F));
  }
  return out;
}

bool Escaped(char32_t code) { return rtl::PrintableLine(Utf8(code), 80) != Utf8(code); }

// Unicode 15's ranges of the category Cf, as ICU 72 reports them: each is escaped from its
// first to its last code point, and the code points just outside stand.
TEST(PrintableLineFormatCharacterTest, EscapesEveryFormatCharacterAndNothingNextToThem) {
  struct Range {
    char32_t first;
    char32_t last;
  };
  const Range ranges[] = {
      {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
      {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},
      {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},
      {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
      {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
      {0xE0020, 0xE007F},
  };
  for (const Range& range : ranges) {
    SCOPED_TRACE(testing::Message() << std::hex << "U+" << static_cast<unsigned>(range.first));
    for (char32_t code = range.first; code <= range.last; ++code) {
      EXPECT_TRUE(Escaped(code)) << std::hex << static_cast<unsigned>(code);
    }
    // 0x2065 lies between two ranges: unassigned, it stands.
    EXPECT_FALSE(Escaped(range.first - 1));
    EXPECT_FALSE(Escaped(range.last + 1));
  }
  // The C1 controls end at U+009F; U+00A0, the no-break space, stands.
  EXPECT_TRUE(Escaped(0x9F));
  EXPECT_FALSE(Escaped(0xA0));
}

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
