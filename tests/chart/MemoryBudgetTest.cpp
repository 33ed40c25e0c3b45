// The series' memory budget: at most half of the physical memory for all series together, and
// no block the system cannot give.
#include <gtest/gtest.h>

#include <QString>
#include <cstddef>
#include <new>
#include <optional>

#include "chart/MemoryBudget.h"
#include "chart/TChart.h"
#include "chart/TLineSeries.h"
#include "tests/support/ChartSeams.h"

namespace {

using chart::MemoryFigures;
using chart::TChart;
using chart::TLineSeries;

constexpr std::size_t kMiB = std::size_t{1} << 20;
constexpr std::size_t kGiB = std::size_t{1} << 30;

// Two limits apply. The total after growth, held - old + grown, may reach half of the physical
// memory but not pass it, and the new block alone must fit in the available memory with 64 MiB to
// spare. A figure of 0 means unknown and switches its limit off.
TEST(SeriesMemory, GrowthFitsWithinHalfOfThePhysicalMemoryAndWhatIsAvailable) {
  struct Case {
    const char* what;
    std::size_t held, old, grown;
    MemoryFigures memory;
    bool fits;
  };
  // Half of this machine is 8 GiB, and 12 GiB available is ample, so the cases using it turn on
  // the half alone: held 6, old 2 and grown 4 GiB make 6 - 2 + 4 = 8, which just fits.
  const MemoryFigures machine{16 * kGiB, 12 * kGiB};
  const Case cases[] = {
      {"a first block", 0, 0, 24 * 1024, machine, true},
      {"others and the new block make half", 7 * kGiB, 0, 1 * kGiB, machine, true},
      {"one byte past half", 7 * kGiB, 0, 1 * kGiB + 1, machine, false},
      {"the old block is given back", 6 * kGiB, 2 * kGiB, 4 * kGiB, machine, true},
      {"the old block is counted only once", 6 * kGiB, 2 * kGiB, 4 * kGiB + 1, machine, false},
      {"one block larger than half", 0, 0, 8 * kGiB + 1, machine, false},
      {"no total: only what is available limits", 100 * kGiB, 0, 1 * kGiB, {0, 12 * kGiB}, true},
      {"within half, but not available", 0, 0, 3 * kGiB, {16 * kGiB, 3 * kGiB}, false},
      {"available with the reserve", 0, 0, 1 * kGiB, {16 * kGiB, 1 * kGiB + 64 * kMiB}, true},
      {"available, but not the reserve", 0, 0, 1 * kGiB, {16 * kGiB, 1 * kGiB + 63 * kMiB}, false},
      {"nothing known", 100 * kGiB, 0, 100 * kGiB, {0, 0}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.fits, chart::SeriesGrowthFits(c.held, c.old, c.grown, c.memory)) << c.what;
  }
}

// A zero in either figure would count as unknown and lift that limit, so both must be above it.
TEST(SeriesMemory, TheSystemTellsItsTotalAndAvailableMemory) {
  const MemoryFigures figures = chart::SystemMemory();
  EXPECT_GT(figures.totalBytes, 64 * kMiB);
  EXPECT_GT(figures.availableBytes, 0u);
  EXPECT_LE(figures.availableBytes, figures.totalBytes);
}

// Appends until the series runs out of memory, at most `limit` points; returns the count.
int FillUntilOutOfMemory(TLineSeries& series, int limit) {
  // Starting at Count() lets a second call go on with a partly filled series; x equals the index,
  // which lets the caller check the last point kept.
  for (int i = series.Count(); i < limit; ++i) {
    try {
      series.AddXY(i, 1.0, QStringLiteral(" "), chart::clDefault);
    } catch (const std::bad_alloc&) {
      return i;
    }
  }
  ADD_FAILURE() << "no limit after " << limit << " points";
  return limit;
}

// A machine of 8 MiB: the series of the process may hold 4 MiB together.
class SmallMachine : public testing::Test {
protected:
  void SetUp() override {
    // With 1024 GiB available, only the half of the total can refuse a growth.
    testing_support::SteerSystemMemory(MemoryFigures{8 * kMiB, 1024 * kGiB});
  }
  // The steered figures live outside the fixture, so they must be withdrawn here or later tests
  // would see them.
  void TearDown() override { testing_support::SteerSystemMemory(std::nullopt); }

  static constexpr std::size_t kLimit = 4 * kMiB;
  static constexpr int kMorePointsThanFit = static_cast<int>(kLimit / sizeof(TLineSeries::Point));
};

TEST_F(SmallMachine, AllSeriesTogetherStopAtHalfOfThePhysicalMemory) {
  // Measured first, so that bytes already held in the process do not count as this test's own.
  const std::size_t before = chart::SeriesBytesHeld();
  {
    TChart chart;
    TLineSeries& first = chart.AddSeries();
    TLineSeries& second = chart.AddSeries();

    const int alone = FillUntilOutOfMemory(first, kMorePointsThanFit);
    // A block of c bytes is refused its growth once 1.5 c exceeds 4 MiB, that is with c above
    // about 2.67 MiB.
    EXPECT_GT(alone, kMorePointsThanFit / 2) << "growth by half stops past half of the limit";
    EXPECT_EQ(alone, first.Count()) << "the failed append leaves the points";
    EXPECT_EQ(alone - 1, first.XValue(alone - 1));
    EXPECT_LE(chart::SeriesBytesHeld() - before, kLimit);

    const int beside = FillUntilOutOfMemory(second, kMorePointsThanFit);
    EXPECT_LT(beside, alone) << "the first series' points count against the second";
    EXPECT_LE(chart::SeriesBytesHeld() - before, kLimit);

    first.Clear();
    // The second series resumes at its earlier count, so any further point needs the room that
    // Clear released.
    EXPECT_GT(FillUntilOutOfMemory(second, kMorePointsThanFit), beside)
        << "a cleared series gives its memory back";
    EXPECT_LE(chart::SeriesBytesHeld() - before, kLimit);
  }
  EXPECT_EQ(before, chart::SeriesBytesHeld()) << "series that end give their memory back";
}

}  // namespace
