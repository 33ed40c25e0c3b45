// The axis limits' dialog: the limits it refuses, with its message inside it, and the limits the
// chart shows once it is accepted.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>

#include "chart/AxisLimitsDialog.h"
#include "chart/ChartMetrics.h"
#include "tests/support/ChartFixture.h"
#include "tests/support/ModalBoxes.h"

namespace {

using chart::AxisLimits;
using chart::AxisLimitsDialog;
using testing_support::ChartFixture;

using Texts = std::array<const char*, 4>;

// One set of typed texts that OK must refuse, with the single field the focus goes to and the
// exact message. Where two limits conflict, as in reversed_x, the field to correct is the upper
// one.
struct Refusal {
  const char* name;
  Texts texts;  // x from, x to, y from, y to
  bool logarithmic;
  AxisLimits::Field field;  // the one to correct
  const char* message;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures;
// without it the parameter would appear as raw bytes.
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class AxisLimitsRefusal : public testing::TestWithParam<Refusal> {};

// OK keeps the dialog open with the reason inside it and the field to correct focused; no box
// of its own appears.
TEST_P(AxisLimitsRefusal, KeepsTheDialogOpenWithTheReasonInIt) {
  const Refusal& r = GetParam();
  // The dialog starts from limits that are in order and positive, so a refusal can come only from
  // the texts typed below, on a linear and on a logarithmic axis alike.
  AxisLimitsDialog dialog(AxisLimits{{0, 2, 0.5, 1}}, r.logarithmic, chart::AxisLimitsTexts{});
  // Shown without exec(), so the test keeps control; the visibility and focus checks below need a
  // shown dialog.
  dialog.show();
  // The texts are in the order of the Field values: x from, x to, y from, y to.
  for (int i = 0; i < AxisLimits::kFields; ++i) {
    dialog.Edit(static_cast<AxisLimits::Field>(i))
        ->setText(QString::fromUtf8(r.texts[static_cast<std::size_t>(i)]));
  }
  EXPECT_TRUE(testing_support::AnswerBoxes([&] { dialog.OkButton()->click(); }).empty());
  EXPECT_TRUE(dialog.isVisible());
  // A hidden dialog is not the only sign of acceptance: the result must not have been set to
  // Accepted either.
  EXPECT_NE(QDialog::Accepted, dialog.result());
  EXPECT_EQ(QString::fromUtf8(r.message), dialog.Message());
  EXPECT_EQ(dialog.Edit(r.field), dialog.focusWidget());
}

// The cases ending in _on_log fix what the logarithmic y fields accept. There 1e-400 and 1e-450
// are both read and then compared, giving "must be less than", while a linear y field refuses
// 1e-450 as not a number. The x fields keep to doubles even then, as the two x cases show. A zero
// mantissa such as 0e-400 counts as zero, and the sign of −1e-450 is still seen although no double
// can hold the value.
const Refusal kRefusals[] = {
    {"empty", {"0", "", "0", "1"}, false, AxisLimits::kXTo, "Enter a number in “x to”."},
    {"blanks", {"0", "1", "   ", "1"}, false, AxisLimits::kYFrom, "Enter a number in “y from”."},
    {"letters", {"abc", "1", "0", "1"}, false, AxisLimits::kXFrom, "“x from” is not a number."},
    {"two_points", {"0", "1.2.3", "0", "1"}, false, AxisLimits::kXTo, "“x to” is not a number."},
    {"nan", {"0", "1", "nan", "1"}, false, AxisLimits::kYFrom, "“y from” is not a finite number."},
    {"infinity", {"0", "1", "0", "inf"}, false, AxisLimits::kYTo, "“y to” is not a finite number."},
    {"overflow",
     {"-1e400", "1", "0", "1"},
     false,
     AxisLimits::kXFrom,
     "“x from” is not a finite number."},
    {"reversed_x",
     {"2", "1", "0", "1"},
     false,
     AxisLimits::kXTo,
     "“x from” must be less than “x to”."},
    {"equal_y",
     {"0", "1", "0.5", "0,5"},
     false,
     AxisLimits::kYTo,
     "“y from” must be less than “y to”."},
    {"zero_on_log",
     {"0", "1", "0", "1"},
     true,
     AxisLimits::kYFrom,
     "“y from” must be positive on a logarithmic axis."},
    {"negative_on_log",
     {"0", "1", "1e-5", "-3"},
     true,
     AxisLimits::kYTo,
     "“y to” must be positive on a logarithmic axis."},
    {"negative_beyond_doubles_on_log",
     {"0", "1", "−1e-450", "1"},
     true,
     AxisLimits::kYFrom,
     "“y from” must be positive on a logarithmic axis."},
    {"zero_mantissa_on_log",
     {"0", "1", "1e-5", "0e-400"},
     true,
     AxisLimits::kYTo,
     "“y to” must be positive on a logarithmic axis."},
    {"reversed_beyond_doubles_on_log",
     {"0", "1", "1e-400", "1e-450"},
     true,
     AxisLimits::kYTo,
     "“y from” must be less than “y to”."},
    {"equal_beyond_doubles_on_log",
     {"0", "1", "2,5e+400", "2.5e400"},
     true,
     AxisLimits::kYTo,
     "“y from” must be less than “y to”."},
    {"exponent_overflow_on_log",
     {"0", "1", "1e-99999999999", "1"},
     true,
     AxisLimits::kYFrom,
     "“y from” is not a finite number."},
    {"letters_in_exponent_on_log",
     {"0", "1", "1e-4x0", "1"},
     true,
     AxisLimits::kYFrom,
     "“y from” is not a number."},
    {"infinity_on_log",
     {"0", "1", "1", "inf"},
     true,
     AxisLimits::kYTo,
     "“y to” is not a finite number."},
    {"x_beyond_doubles_on_log",
     {"1e400", "2", "1", "2"},
     true,
     AxisLimits::kXFrom,
     "“x from” is not a finite number."},
    {"x_underflow_on_log",
     {"0", "1e-450", "1", "2"},
     true,
     AxisLimits::kXTo,
     "“x to” is not a number."},
    {"y_underflow_on_linear",
     {"0", "1", "1e-450", "1"},
     false,
     AxisLimits::kYFrom,
     "“y from” is not a number."},
};

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Texts, AxisLimitsRefusal, testing::ValuesIn(kRefusals),
                         [](const auto& p) { return std::string(p.param.name); });

// A text that must be accepted and the double it must give, bit for bit apart from the sign of
// zero.
struct Reading {
  const char* name;
  const char* text;
  double value;
};

void PrintTo(const Reading& r, std::ostream* os) { *os << r.name; }

class AxisLimitReading : public testing::TestWithParam<Reading> {};

TEST_P(AxisLimitReading, ReadsTheNumberExactly) {
  // A value none of the cases expects, so a parse that reports success without storing its result
  // fails the comparison.
  double value = 12345;
  ASSERT_EQ(chart::LimitFault::kNone, chart::ParseLimit(QString::fromUtf8(GetParam().text), value));
  // Compared with ==, not to a tolerance: the dialog writes limits as text and reads them back,
  // and any rounding here would move an axis by merely pressing OK.
  EXPECT_EQ(GetParam().value, value);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, AxisLimitReading,
    testing::Values(Reading{"point", "0.25", 0.25}, Reading{"comma", "1,75", 1.75},
                    Reading{"blanks_and_exponent", "  -2.5e3 ", -2500.0},
                    Reading{"typographic_minus", "−3", -3.0},
                    Reading{"seventeen_digits", "0.10000000000000001", 0.1},
                    Reading{"huge", "-5.0000000000000003e+277", -5.0000000000000003e+277},
                    Reading{"denormal", "4.9406564584124654e-324",
                            std::numeric_limits<double>::denorm_min()}),
    [](const auto& p) { return std::string(p.param.name); });

// Drives the dialog through the chart's own action, so these tests cover the whole way from the
// shown ranges to the fields and back to the ranges.
class AxisLimitsOnChart : public ChartFixture {
protected:
  // Opens the dialog from the chart's entry; `answer` is given it while it is open. A dialog the
  // answer leaves open is cancelled.
  void Answer(const std::function<void(AxisLimitsDialog&)>& answer) {
    // Stays false if no dialog ever came up; otherwise a test whose checks are all inside `answer`
    // would pass without running them.
    bool seen = false;
    // The action does not return while the modal dialog is open, so the answer has to come from
    // the dialog's own event loop. The timer is started before the trigger and fires inside that
    // loop.
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<AxisLimitsDialog*>(QApplication::activeModalWidget());
      // An early tick may come before the dialog is up; it does nothing and the next one, 10 ms
      // later, looks again.
      if (dialog == nullptr || !dialog->isVisible()) return;
      seen = true;
      answer(*dialog);
      // Without this a refused or unanswered dialog would keep its event loop running, and
      // trigger() would never return. It also means that an `answer` which doesn't press OK tests
      // Cancel.
      if (dialog->isVisible()) dialog->reject();
    });
    timer.start();
    chart->AxisLimitsAction()->trigger();
    timer.stop();
    EXPECT_TRUE(seen);
    Picture();
  }

  // Fills all four fields and presses OK. Refused texts leave the dialog open, so a caller may
  // look at the message and call this again on the same dialog.
  void Type(AxisLimitsDialog& dialog, const Texts& texts) {
    for (int i = 0; i < AxisLimits::kFields; ++i) {
      dialog.Edit(static_cast<AxisLimits::Field>(i))
          ->setText(QString::fromUtf8(texts[static_cast<std::size_t>(i)]));
    }
    dialog.OkButton()->click();
  }
};

// The fields show the limits in full: read back, they are the ranges the chart shows, also with
// a build's huge values. Cancel changes nothing.
TEST_F(AxisLimitsOnChart, FieldsHoldTheShownLimitsExactly) {
  FillLikeBuild(1000, 10);
  Picture();
  const QCPRange x = chart->BottomRange();
  const QCPRange y = chart->LeftRange();
  // Makes sure the build really gave huge values; with small ones the test would pass without
  // covering the hard case.
  ASSERT_GT(y.upper, 1e277);
  std::array<double, 4> read{};
  // Only reads the fields and leaves the dialog open, so Answer cancels it; the checks after it
  // rely on that.
  Answer([&](AxisLimitsDialog& dialog) {
    for (int i = 0; i < AxisLimits::kFields; ++i) {
      EXPECT_EQ(chart::LimitFault::kNone,
                chart::ParseLimit(dialog.Edit(static_cast<AxisLimits::Field>(i))->text(),
                                  read[static_cast<std::size_t>(i)]));
    }
  });
  // Exact equality of all four bounds: the texts must carry enough digits to give back the same
  // doubles.
  EXPECT_EQ((std::array<double, 4>{x.lower, x.upper, y.lower, y.upper}), read);
  EXPECT_TRUE(chart->IsAutomaticScaling());
  EXPECT_EQ(x, chart->BottomRange());
  EXPECT_EQ(y, chart->LeftRange());
}

TEST_F(AxisLimitsOnChart, OkShowsExactlyTheLimitsTypedUntilRestored) {
  FillLikeBuild(150, 10);
  Picture();
  const QCPRange x = chart->BottomRange();
  const QCPRange y = chart->LeftRange();
  // Mixes a decimal comma with points on purpose: "1,75" must give the upper bound 1.75.
  Answer([&](AxisLimitsDialog& dialog) { Type(dialog, {"0.25", "1,75", "-1e-3", "0.17"}); });
  EXPECT_FALSE(chart->IsAutomaticScaling());
  EXPECT_EQ(QCPRange(0.25, 1.75), chart->BottomRange());
  EXPECT_EQ(QCPRange(-1e-3, 0.17), chart->LeftRange());
  // A refused try first, then a sound one in the same dialog.
  Answer([&](AxisLimitsDialog& dialog) {
    // x from 1 to 0 is reversed and must be refused. The ranges checked afterwards are those of
    // the second try, so nothing of the first may remain.
    Type(dialog, {"1", "0", "0", "1"});
    EXPECT_FALSE(dialog.Message().isEmpty());
    Type(dialog, {"0.5", "0.75", "1e21", "2e22"});
  });
  EXPECT_EQ(QCPRange(0.5, 0.75), chart->BottomRange());
  EXPECT_EQ(QCPRange(1e21, 2e22), chart->LeftRange());
  // Restoring must bring back the ranges of the automatic scaling recorded before the first
  // dialog, not those of the previous dialog.
  chart->RestoreScalingAction()->trigger();
  EXPECT_TRUE(chart->IsAutomaticScaling());
  EXPECT_EQ(x, chart->BottomRange());
  EXPECT_EQ(y, chart->LeftRange());
}

// A range of two neighbouring doubles: `from` and the next double above it.
struct Narrow {
  const char* name;
  bool bottom;  // which axis the narrow range is for
  double from;
};

void PrintTo(const Narrow& n, std::ostream* os) { *os << n.name; }

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class AxisLimitsNarrow : public AxisLimitsOnChart, public testing::WithParamInterface<Narrow> {};

// A range narrower than one unit in the last place per pixel is widened about its middle to that
// width, as a zoom is; the other axis shows its limits exactly.
TEST_P(AxisLimitsNarrow, AreWidenedToOneUlpPerPixelAboutTheirMiddle) {
  const Narrow& n = GetParam();
  FillAll(10, [](double x) { return x; });
  Picture();
  const double from = n.from;
  // The next double towards +infinity, so `to` is above `from` for the negative case too, where it
  // lies nearer to zero.
  const double to = std::nextafter(from, std::numeric_limits<double>::infinity());
  // Seventeen significant digits tell any two doubles apart. With fewer, both texts could read as
  // the same number and the dialog would refuse them as equal. The arrays must outlive the dialog,
  // since Texts holds bare pointers into them.
  const QByteArray fromText = QByteArray::number(from, 'g', 17);
  const QByteArray toText = QByteArray::number(to, 'g', 17);
  Answer([&](AxisLimitsDialog& dialog) {
    if (n.bottom) {
      Type(dialog, {fromText.constData(), toText.constData(), "0", "1"});
    } else {
      Type(dialog, {"0", "1", fromText.constData(), toText.constData()});
    }
  });
  ASSERT_FALSE(chart->IsAutomaticScaling());
  const QCPRange narrow = n.bottom ? chart->BottomRange() : chart->LeftRange();
  EXPECT_EQ(QCPRange(0, 1), n.bottom ? chart->LeftRange() : chart->BottomRange());
  // The left axis takes up only a part of the plot's height, so its pixels are fewer than the
  // plot's; the bottom axis has the full width.
  const double pixels = n.bottom ? chart->PlotRect().width()
                                 : chart::metrics::kLeftAxisEnd * chart->PlotRect().height();
  const double ulp = to - from;  // both bounds lie in one binade
  const double width = narrow.upper - narrow.lower;
  // At least one ulp for each pixel, and at most two more for the rounding of the two bounds. For
  // x near 1 the ulp is 2^-52, so a 500-pixel plot would give a width of 500 to 502 times 2^-52.
  EXPECT_GE(width, pixels * ulp);
  EXPECT_LE(width, (pixels + 2) * ulp);
  EXPECT_LE(narrow.lower, from);
  EXPECT_GE(narrow.upper, to);
  // The room added below `from` and above `to` must match to within two ulps; a range widened to
  // one side only would pass the checks above.
  EXPECT_LE(std::abs((from - narrow.lower) - (narrow.upper - to)), 2 * ulp) << "about the middle";
}

INSTANTIATE_TEST_SUITE_P(Ranges, AxisLimitsNarrow,
                         testing::Values(Narrow{"x_near_one", true, 1.0},
                                         Narrow{"y_near_one", false, 1.0},
                                         Narrow{"y_huge", false, 5e277},
                                         Narrow{"y_negative_small", false, -3e-20}),
                         [](const auto& p) { return std::string(p.param.name); });

// On a logarithmic left axis the y fields hold values, not exponents; the chart shows their
// log10.
TEST_F(AxisLimitsOnChart, OnALogarithmicAxisTheYLimitsAreValues) {
  chart->SetLogarithmicLeftAxis(true);
  // With x from 0 to 2 the exponent 8x - 10 runs from -10 to 6, hence the 1e-10 and 1e6 expected
  // in the fields.
  FillAll(10, [](double x) { return std::pow(10.0, 8 * x - 10); });
  Picture();
  std::array<double, 2> shown{};
  Answer([&](AxisLimitsDialog& dialog) {
    // The fields are read before Type overwrites them.
    chart::ParseLimit(dialog.Edit(AxisLimits::kYFrom)->text(), shown[0]);
    chart::ParseLimit(dialog.Edit(AxisLimits::kYTo)->text(), shown[1]);
    Type(dialog, {"0", "2", "1e-20", "1e5"});
  });
  // Both tolerances are 1e-10 of the value: the limits are kept as log10, so the values shown come
  // back through a power of ten and need not be exact.
  EXPECT_NEAR(1e-10, shown[0], 1e-20);
  EXPECT_NEAR(1e6, shown[1], 1e-4);
  EXPECT_FALSE(chart->IsAutomaticScaling());
  EXPECT_EQ(QCPRange(-20, 5), chart->LeftRange());
}

// Limits typed on a logarithmic axis, with the decimal exponents the chart must then show and the
// texts it must give when the dialog is opened again.
struct BeyondDoubles {
  const char* name;
  Texts texts;         // typed on a logarithmic axis
  QCPRange exponents;  // the left range the chart then shows
  const char* from;    // the texts the fields then show, or null where not checked
  const char* to;
};

void PrintTo(const BeyondDoubles& b, std::ostream* os) { *os << b.name; }

class AxisLimitsBeyondDoubles : public AxisLimitsOnChart,
                                public testing::WithParamInterface<BeyondDoubles> {};

// Limits below the smallest and above the largest double are read as mantissa and decimal
// exponent, shown with their own exponent, and read back exactly on OK.
TEST_P(AxisLimitsBeyondDoubles, AreReadShownAndReadBack) {
  const BeyondDoubles& b = GetParam();
  chart->SetLogarithmicLeftAxis(true);
  FillAll(10, [](double x) { return std::pow(10.0, 8 * x - 10); });
  Picture();
  Answer([&](AxisLimitsDialog& dialog) {
    Type(dialog, b.texts);
    // An empty message shows that OK accepted the texts; after a refusal Answer would just cancel
    // the dialog.
    EXPECT_EQ(QString(), dialog.Message());
  });
  ASSERT_FALSE(chart->IsAutomaticScaling());
  // Compared to a few ulps, as the exponent comes from a computed logarithm. The round trip at the
  // end is compared exactly instead.
  EXPECT_DOUBLE_EQ(b.exponents.lower, chart->LeftRange().lower);
  EXPECT_DOUBLE_EQ(b.exponents.upper, chart->LeftRange().upper);
  const QCPRange typed = chart->LeftRange();
  // Opened a second time, the dialog fills its fields from the chart's range rather than from the
  // texts typed before. OK is pressed without any edit.
  Answer([&](AxisLimitsDialog& dialog) {
    if (b.from != nullptr) {
      EXPECT_EQ(QString::fromUtf8(b.from), dialog.Edit(AxisLimits::kYFrom)->text());
    }
    if (b.to != nullptr) {
      EXPECT_EQ(QString::fromUtf8(b.to), dialog.Edit(AxisLimits::kYTo)->text());
    }
    dialog.OkButton()->click();
    EXPECT_EQ(QString(), dialog.Message());
  });
  EXPECT_EQ(typed, chart->LeftRange());
}

// The exponents are log10 of the typed values: 3.1622776601683795 is 10^0.5, so e-451 gives
// -450.5, and +25e-451 is 2.5e-450, giving -449.602. Near 400 neighbouring doubles are about 6e-14
// apart, too coarse to fix all 17 digits of a mantissa such as 2.5, and the text is not checked
// there.
INSTANTIATE_TEST_SUITE_P(
    Texts, AxisLimitsBeyondDoubles,
    testing::Values(
        BeyondDoubles{"tiny", {"0", "2", "1e-450", "1e-400"}, {-450, -400}, "1e-450", "1e-400"},
        BeyondDoubles{"half_decade_comma",
                      {"0", "2", "3,1622776601683795e-451", "1E-330"},
                      {-450.5, -330},
                      "3.1622776601683795e-451",
                      "1e-330"},
        BeyondDoubles{
            "subnormal", {"0", "2", "1e-320", "1e-310"}, {-320, -310}, "1e-320", "1e-310"},
        BeyondDoubles{"huge", {"0", "2", "1e+309", "1e400"}, {309, 400}, "1e+309", "1e+400"},
        BeyondDoubles{"normal_to_huge",
                      {"0", "2", "1e-5", "2,5e+400"},
                      {-5, 400.39794000867204},
                      "1.0000000000000001e-05",
                      nullptr},
        BeyondDoubles{"tiny_to_normal",
                      {"0", "2", "+25e-451", "0.5"},
                      {-449.60205999132796, -0.3010299956639812},
                      nullptr,
                      "0.5"}),
    [](const auto& p) { return std::string(p.param.name); });

struct ErrorSpan {
  const char* name;
  double lowest;  // log10 of the series' smallest and largest values
  double highest;
};

void PrintTo(const ErrorSpan& e, std::ostream* os) { *os << e.name; }

class AxisLimitsOfExponents : public AxisLimitsOnChart,
                              public testing::WithParamInterface<ErrorSpan> {};

// A y field's text: a mantissa in [1, 10) with up to 17 significant digits, and the decimal
// exponent of the limit.
void ExpectLimitText(const QString& text, double exponent) {
  // The leading digit can't be 0, so a mantissa not normalised to [1, 10) fails to match; the
  // exponent must carry its sign.
  const QRegularExpressionMatch parts =
      QRegularExpression(QStringLiteral("^([1-9](?:\\.\\d{1,16})?)e([+-]\\d+)$")).match(text);
  ASSERT_TRUE(parts.hasMatch()) << text.toStdString();
  // Rounded down, not towards zero, to keep the mantissa at 1 or more: -463.25 splits into decade
  // -464 and 10^0.75 = 5.62, where truncation would give -463 and 0.56.
  const double decade = std::floor(exponent);
  EXPECT_EQ(decade, parts.captured(2).toDouble()) << text.toStdString();
  EXPECT_NEAR(std::pow(10.0, exponent - decade), parts.captured(1).toDouble(), 1e-12)
      << text.toStdString();
}

// As the errors window's charts: series of exponents reaching beyond the doubles. The fields show
// the limits with their exponents, and OK on them as they are shows the same ranges.
TEST_P(AxisLimitsOfExponents, OkOnTheShownLimitsKeepsThem) {
  const ErrorSpan& e = GetParam();
  chart->SetLogarithmicLeftAxis(true);
  // The series' y values are now log10 of what they stand for, so FillAll can give them values no
  // double could hold directly.
  for (auto* s : {series1, series2, series3}) s->SetValuesAreExponents(true);
  // (x/2)^2 runs from 0 to 1 over x from 0 to 2, so the series spans exactly lowest to highest.
  // For below_doubles the value at x = 1 is -463.25 + 132.75 / 4 = -430.0625.
  FillAll(100, [&](double x) { return e.lowest + (e.highest - e.lowest) * (x / 2) * (x / 2); });
  Picture();
  const QCPRange shown = chart->LeftRange();
  // Normal doubles end a little below 1e-307; the test means something only if the lower limit is
  // past that.
  ASSERT_LT(shown.lower, -307.0);
  Answer([&](AxisLimitsDialog& dialog) {
    ExpectLimitText(dialog.Edit(AxisLimits::kYFrom)->text(), shown.lower);
    ExpectLimitText(dialog.Edit(AxisLimits::kYTo)->text(), shown.upper);
    dialog.OkButton()->click();
    EXPECT_EQ(QString(), dialog.Message());
  });
  // OK fixes the limits even though they are unchanged, so the equality below compares ranges read
  // back from the texts, not ones the automatic scaling chose again.
  EXPECT_FALSE(chart->IsAutomaticScaling());
  EXPECT_EQ(shown, chart->LeftRange());
}

// Both ends below the smallest double, only the lower one, and one end beyond each side of the
// range of doubles.
INSTANTIATE_TEST_SUITE_P(Spans, AxisLimitsOfExponents,
                         testing::Values(ErrorSpan{"below_doubles", -463.25, -330.5},
                                         ErrorSpan{"across_doubles", -1234.5, -40.75},
                                         ErrorSpan{"beyond_both_ends", -520.125, 415.5}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
