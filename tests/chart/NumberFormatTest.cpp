#include <gtest/gtest.h>

#include "chart/NumberFormat.h"

namespace {

TEST(FormatAxisNumber, GroupsThousandsAndKeepsAtMostThreeDecimals) {
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  const QLocale german(QLocale::German, QLocale::Germany);
  struct Case {
    double value;
    const char* english;
    const char* german;
  };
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
