#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

#include "rtl/ErrorReport.h"
#include "rtl/Exceptions.h"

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

// Which of the program's errors an exception is reported as, and under which name.
TEST(ProgramErrorOfTest, OwnErrorsStandForThemselvesAndFailedAllocationsForOutOfMemory) {
  struct Case {
    const char* what;
    const std::exception& error;
    bool own;  // reported as the very object
    const char* className;
    std::string message;  // of the program's error, when there is one
  };
  const rtl::EConvertError convert("'q' is not a valid integer value");
  const rtl::EZeroDivide zeroDivide;
  const rtl::Exception plain("a failure");
  const std::bad_alloc badAlloc;
  const std::bad_array_new_length badLength;
  const std::runtime_error runtime("elsewhere");
  const Case cases[] = {
      {"EConvertError", convert, true, "EConvertError", "'q' is not a valid integer value"},
      {"EZeroDivide", zeroDivide, true, "EZeroDivide", "Floating point division by zero"},
      {"Exception", plain, true, "Exception", "a failure"},
      {"std::bad_alloc", badAlloc, false, "EOutOfMemory", "Out of memory"},
      {"std::bad_array_new_length", badLength, false, "EOutOfMemory", "Out of memory"},
      {"std::runtime_error", runtime, false, "Exception", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const rtl::Exception* reported = rtl::ProgramErrorOf(c.error);
    EXPECT_STREQ(c.className, rtl::ClassNameOf(c.error));
    if (c.message.empty()) {
      EXPECT_EQ(nullptr, reported);
      continue;
    }
    ASSERT_NE(nullptr, reported);
    EXPECT_EQ(c.own, static_cast<const std::exception*>(reported) == &c.error);
    EXPECT_EQ(c.message, reported->Message());
    EXPECT_STREQ(c.className, reported->ClassName());
  }
}

}  // namespace
