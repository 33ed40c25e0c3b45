// The CSV text of the errors: the columns of the forms computed, in the order form 1, form 2,
// barycentric (form3), and the samples' with the forms' whole errors after those, in the header
// and in every line; the maxima's L1 − L2 only with both forms 1 and 2.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/ErrorCsv.h"
#include "core/ErrorSweep.h"
#include "core/ExactReference.h"
#include "core/Forms.h"
#include "core/UnboundedDouble.h"

namespace {

using core::FormId;
using core::UnboundedDouble;

// Selects forms 1 and 2 without the barycentric one: the cases using it expect the columns form1
// and form2, but no form3.
constexpr core::FormSet kTwo = core::kDefaultForms;
constexpr core::FormSet kAll = core::FormSet::All();

// 2^1024, beyond the doubles: its 17 digits are 1.7976931348623159.
constexpr UnboundedDouble kBeyondDoubles{0.5, 1025};

// One expected text per case. The flag maxima picks which pair of header and line functions runs;
// the error values are fixed in the test body, so cases differ just in forms and totals.
struct CsvCase {
  // Also becomes the suffix of the test's name, so it must be unique and hold only letters, digits
  // and underscores.
  const char* name;
  bool maxima;  // a line of the sweep's maxima, else of a sample
  core::FormSet forms;
  bool withTotals;       // of the samples only
  const char* expected;  // header and line
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be shown as
// raw bytes.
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
    // A zero maximum still takes its column: it is written as 0, not left empty.
    maxima.form2 = {};
    maxima.form3 = kBeyondDoubles;
    // Set in every maxima case, though written only when both forms 1 and 2 are in the set:
    // MaximaForm1Alone expects its line to end at 0.25.
    maxima.forms = 0.5;
    // The header must come first, since the next call appends its line to the same string.
    text = core::ErrorMaximaCsvHeader(c.forms);
    core::AppendErrorMaximaCsvLine(text, 7, maxima, c.forms);
  } else {
    // The values are positional: method, data, form1 to form3, then total1 to total3. Each differs
    // from the others, so a swapped column changes the text. The seventh, total2, is 0.5 · 2^-2000
    // = 2^-2001, about 4.35e-603: far beneath the smallest double, so converting it to a double
    // before writing would give 0.
    const core::SampleErrors errors{UnboundedDouble::Of(-1.5),
                                    UnboundedDouble::Of(0.125),
                                    {},
                                    UnboundedDouble::Of(3.0),
                                    kBeyondDoubles,
                                    UnboundedDouble::Of(-0.75),
                                    {0.5, -2000},
                                    UnboundedDouble::Of(6.0)};
    text = core::SampleErrorsCsvHeader(c.forms, c.withTotals);
    core::AppendSampleErrorsCsvLine(text, 4, 0.5, 0.25, errors, c.forms, c.withTotals);
  }
  // Compares header and line as one string, so separators and both newlines count too.
  EXPECT_EQ(c.expected, text);
}

// Two sets name Barycentric and Form2 in opposite orders, yet both expect form2 before form3: the
// order of columns does not follow the order in which the forms are listed.
INSTANTIATE_TEST_SUITE_P(
    Columns, ErrorCsv,
    testing::Values(CsvCase{"SampleWithoutForm3", false, kTwo, false,
                            "k,x,F,method,data,form1,form2\n4,0.5,0.25,-1.5,0.125,0,3\n"},
                    CsvCase{"SampleWithForm3", false, kAll, false,
                            "k,x,F,method,data,form1,form2,form3\n"
                            "4,0.5,0.25,-1.5,0.125,0,3,1.7976931348623159e+308\n"},
                    CsvCase{"SampleWithTotals", false, kTwo, true,
                            "k,x,F,method,data,form1,form2,total1,total2\n"
                            "4,0.5,0.25,-1.5,0.125,0,3,-0.75,4.3549049081086083e-603\n"},
                    CsvCase{"SampleWithForm3AndTotals", false, kAll, true,
                            "k,x,F,method,data,form1,form2,form3,total1,total2,total3\n"
                            "4,0.5,0.25,-1.5,0.125,0,3,1.7976931348623159e+308,-0.75,"
                            "4.3549049081086083e-603,6\n"},
                    CsvCase{"MaximaWithoutForm3", true, kTwo, false,
                            "n,method,data,form1,form2,forms\n7,0.125,3,0.25,0,0.5\n"},
                    CsvCase{"MaximaWithForm3", true, kAll, false,
                            "n,method,data,form1,form2,form3,forms\n"
                            "7,0.125,3,0.25,0,1.7976931348623159e+308,0.5\n"},
                    CsvCase{"SampleBarycentricAlone", false, core::FormSet{FormId::Barycentric},
                            true,
                            "k,x,F,method,data,form3,total3\n"
                            "4,0.5,0.25,-1.5,0.125,1.7976931348623159e+308,6\n"},
                    CsvCase{"SampleForm2AndBarycentric", false,
                            core::FormSet{FormId::Barycentric, FormId::Form2}, false,
                            "k,x,F,method,data,form2,form3\n"
                            "4,0.5,0.25,-1.5,0.125,3,1.7976931348623159e+308\n"},
                    CsvCase{"MaximaForm1Alone", true, core::FormSet{FormId::Form1}, false,
                            "n,method,data,form1\n7,0.125,3,0.25\n"},
                    CsvCase{"MaximaForm2AndBarycentric", true,
                            core::FormSet{FormId::Form2, FormId::Barycentric}, false,
                            "n,method,data,form2,form3\n7,0.125,3,0,1.7976931348623159e+308\n"}),
    [](const testing::TestParamInfo<CsvCase>& test) { return test.param.name; });

// The headers of the default forms, the ones files have always had.
TEST(ErrorCsv, TheDefaultFormsKeepTheFixedHeaders) {
  // Leaves out the totals argument, so this also pins its default: no total columns.
  EXPECT_EQ("k,x,F,method,data,form1,form2\n", core::SampleErrorsCsvHeader(kTwo));
  EXPECT_EQ("n,method,data,form1,form2,forms\n", core::ErrorMaximaCsvHeader(kTwo));
}

}  // namespace
