// The CSV text of the errors: the columns of forms 1 and 2 alone, or with the barycentric form's
// error after form2, and the samples' with the forms' whole errors after those, in the header and
// in every line.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/ErrorCsv.h"
#include "core/ErrorSweep.h"
#include "core/ExactReference.h"
#include "core/UnboundedDouble.h"

namespace {

using core::UnboundedDouble;

// 2^1024, beyond the doubles: its 17 digits are 1.7976931348623159.
constexpr UnboundedDouble kBeyondDoubles{0.5, 1025};

struct CsvCase {
  const char* name;
  bool maxima;  // a line of the sweep's maxima, else of a sample
  bool withForm3;
  bool withTotals;       // of the samples only
  const char* expected;  // header and line
};

void PrintTo(const CsvCase& c, std::ostream* os) { *os << c.name; }

class ErrorCsv : public testing::TestWithParam<CsvCase> {};

TEST_P(ErrorCsv, WritesTheColumnsAskedFor) {
  const CsvCase& c = GetParam();
  std::string text;
  if (c.maxima) {
    core::ErrorMaxima maxima{};
    maxima.method = UnboundedDouble::Of(0.125);
    maxima.data = UnboundedDouble::Of(3.0);
    maxima.form1 = UnboundedDouble::Of(0.25);
    maxima.form2 = {};
    maxima.form3 = kBeyondDoubles;
    maxima.forms = 0.5;
    text = core::ErrorMaximaCsvHeader(c.withForm3);
    core::AppendErrorMaximaCsvLine(text, 7, maxima, c.withForm3);
  } else {
    const core::SampleErrors errors{UnboundedDouble::Of(-1.5),
                                    UnboundedDouble::Of(0.125),
                                    {},
                                    UnboundedDouble::Of(3.0),
                                    kBeyondDoubles,
                                    UnboundedDouble::Of(-0.75),
                                    {0.5, -2000},
                                    UnboundedDouble::Of(6.0)};
    text = core::SampleErrorsCsvHeader(c.withForm3, c.withTotals);
    core::AppendSampleErrorsCsvLine(text, 4, 0.5, 0.25, errors, c.withForm3, c.withTotals);
  }
  EXPECT_EQ(c.expected, text);
}

INSTANTIATE_TEST_SUITE_P(
    Columns, ErrorCsv,
    testing::Values(CsvCase{"SampleWithoutForm3", false, false, false,
                            "k,x,F,method,data,form1,form2\n4,0.5,0.25,-1.5,0.125,0,3\n"},
                    CsvCase{"SampleWithForm3", false, true, false,
                            "k,x,F,method,data,form1,form2,form3\n"
                            "4,0.5,0.25,-1.5,0.125,0,3,1.7976931348623159e+308\n"},
                    CsvCase{"SampleWithTotals", false, false, true,
                            "k,x,F,method,data,form1,form2,total1,total2\n"
                            "4,0.5,0.25,-1.5,0.125,0,3,-0.75,4.3549049081086083e-603\n"},
                    CsvCase{"SampleWithForm3AndTotals", false, true, true,
                            "k,x,F,method,data,form1,form2,form3,total1,total2,total3\n"
                            "4,0.5,0.25,-1.5,0.125,0,3,1.7976931348623159e+308,-0.75,"
                            "4.3549049081086083e-603,6\n"},
                    CsvCase{"MaximaWithoutForm3", true, false, false,
                            "n,method,data,form1,form2,forms\n7,0.125,3,0.25,0,0.5\n"},
                    CsvCase{"MaximaWithForm3", true, true, false,
                            "n,method,data,form1,form2,form3,forms\n"
                            "7,0.125,3,0.25,0,1.7976931348623159e+308,0.5\n"}),
    [](const testing::TestParamInfo<CsvCase>& test) { return test.param.name; });

// The headers written without the option are the ones of the constants the callers use.
TEST(ErrorCsv, WithoutForm3TheHeadersAreTheFixedOnes) {
  EXPECT_STREQ(core::kSampleErrorsCsvHeader, core::SampleErrorsCsvHeader(false));
  EXPECT_STREQ(core::kSampleErrorsCsvHeader, core::SampleErrorsCsvHeader(false, false));
  EXPECT_STREQ(core::kErrorMaximaCsvHeader, core::ErrorMaximaCsvHeader(false));
}

}  // namespace
