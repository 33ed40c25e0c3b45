#include <gtest/gtest.h>

#include <string_view>

#include "rtl/ErrorText.h"

namespace {

using namespace std::string_view_literals;

struct DisplayCase {
  std::string_view message;
  std::string_view shown;
};

// The boundary is the full stop (0x2E): a message ending in it or in anything below it stands
// unchanged; one ending in "/" (0x2F) or anything above, non-ASCII bytes included, gets a ".".
const DisplayCase kCases[] = {
    {"", ""},
    {"abc", "abc."},
    {"Out of memory", "Out of memory."},
    {"7", "7."},
    {"a/", "a/."},
    {"Z", "Z."},
    {"a\x7F", "a\x7F."},
    {"\xD0\x9E\xD1\x88\xD0\xB8\xD0\xB1\xD0\xBA\xD0\xB0",  // "Ошибка"
     "\xD0\x9E\xD1\x88\xD0\xB8\xD0\xB1\xD0\xBA\xD0\xB0."},
    {"a\xFF", "a\xFF."},
    {"ends.", "ends."},
    {".", "."},
    {"ends!", "ends!"},
    {"x)", "x)"},
    {"a,", "a,"},
    {"a-", "a-"},
    {"a ", "a "},
    {"line\n", "line\n"},
    {"a\0"sv, "a\0"sv},
};

TEST(DisplayTextTest, AppendsFullStopOnlyAfterCharactersAboveIt) {
  for (const DisplayCase& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "message \"" << c.message << "\"");
    EXPECT_EQ(rtl::DisplayText(c.message), c.shown);
  }
}

}  // namespace
