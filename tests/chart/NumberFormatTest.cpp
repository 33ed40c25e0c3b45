/*
 * Checks the exact text of axis numbers in three forms: grouped decimals, scientific notation, and
 * the labels of a whole row of ticks. The first two take one value and a locale, and each value is
 * tried in English and German, so that separators cannot be fixed in the formatter. The third
 * takes the ticks together with their step, since one label's notation and decimals depend on its
 * row.
 */
#include <gtest/gtest.h>

#include "chart/NumberFormat.h"

namespace {

TEST(FormatAxisNumber, GroupsThousandsAndKeepsAtMostThreeDecimals) {
  // Naming the locales keeps the expected texts independent of the settings of the machine that
  // runs the test.
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  const QLocale german(QLocale::German, QLocale::Germany);
  struct Case {
    double value;
    const char* english;
    const char* german;
  };
  // Rounding is to three decimals, and zeros at the end are dropped: 0.0005 goes up to 0.001,
  // while -0.0001 becomes 0 and loses its minus sign.
  const Case cases[] = {
      {0, "0", "0"},
      {0.5, "0.5", "0,5"},
      {2, "2", "2"},
      {0.125, "0.125", "0,125"},
      {0.1234, "0.123", "0,123"},
      {0.0005, "0.001", "0,001"},
      {-0.0001, "0", "0"},
      {1234.5, "1,234.5", "1.234,5"},
      {-1234567.25, "-1,234,567.25", "-1.234.567,25"},
      {1e-7, "0", "0"},
      {0.1, "0.1", "0,1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QString::fromUtf8(c.english), chart::FormatAxisNumber(c.value, english)) << c.value;
    EXPECT_EQ(QString::fromUtf8(c.german), chart::FormatAxisNumber(c.value, german)) << c.value;
  }
}

TEST(FormatAxisNumber, GroupsEvenWhereTheLocaleWasToldToOmitIt) {
  QLocale locale(QLocale::English, QLocale::UnitedStates);
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  EXPECT_EQ(QStringLiteral("12,345"), chart::FormatAxisNumber(12345, locale));
}

}  // namespace

namespace {

const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
const QLocale kGerman(QLocale::German, QLocale::Germany);

TEST(FormatScientific, FewestCharactersWithTheLocalesSeparatorAndSign) {
  struct Case {
    double value;
    // The most significant digits to show, not the decimals: 1.0 with 17 is still 1E0, while
    // 0.15000000000000002 needs all 17 of them.
    int digits;
    const char* english;
    const char* german;
  };
  const Case cases[] = {
      {2e277, 1, "2E277", "2E277"},
      {-1.5e277, 2, "-1.5E277", "-1,5E277"},
      {1.5e-17, 3, "1.5E-17", "1,5E-17"},
      {0.0, 5, "0", "0"},
      {1.0, 17, "1E0", "1E0"},
      {0.15000000000000002, 17, "1.5000000000000002E-1", "1,5000000000000002E-1"},
      {-1.7976931348623157e308, 17, "-1.7976931348623157E308", "-1,7976931348623157E308"},
      {4.9406564584124654e-324, 2, "4.9E-324", "4,9E-324"},
      {9.96, 2, "1E1", "1E1"},  // rounding carries into the exponent
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QString::fromUtf8(c.english), chart::FormatScientific(c.value, c.digits, kEnglish))
        << c.value;
    EXPECT_EQ(QString::fromUtf8(c.german), chart::FormatScientific(c.value, c.digits, kGerman))
        << c.value;
  }
}

TEST(FormatAxisLabels, ExactTextsForTheExercisesRanges) {
  struct Case {
    QVector<double> ticks;
    // The step sets how fine the labels must be: at 0.0005 they need a fourth decimal, as in
    // 0.0015, which FormatAxisNumber would round away.
    double step;
    QStringList expected;
  };
  // A row keeps to one notation, apart from zero, which stays a plain 0: steps of 1e7 are still
  // written out with separators, steps of 2e10 are scientific.
  const Case cases[] = {
      {{0, 0.02, 0.04}, 0.02, {"0", "0.02", "0.04"}},
      {{-10'000'000, 0, 10'000'000}, 1e7, {"-10,000,000", "0", "10,000,000"}},
      {{-2e10, 0, 2e10}, 2e10, {"-2E10", "0", "2E10"}},
      {{-2e277, -1e277, 0, 1e277, 2e277}, 1e277, {"-2E277", "-1E277", "0", "1E277", "2E277"}},
      {{0.0015, 0.002, 0.0025}, 0.0005, {"0.0015", "0.002", "0.0025"}},
      {{1e-17, 1.5e-17, 2e-17}, 5e-18, {"1E-17", "1.5E-17", "2E-17"}},
      {{0.1518, 0.1519, 0.152}, 1e-4, {"0.1518", "0.1519", "0.152"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected.toVector(), chart::FormatAxisLabels(c.ticks, c.step, kEnglish))
        << c.expected.join(QLatin1Char(' ')).toStdString();
  }
}

}  // namespace
