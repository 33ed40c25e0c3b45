// What a repaint draws of a series, found from the series' summary, against the reduction that
// walks every point in view: the same vertices, bit for bit, at every scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iomanip>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "chart/AxisRange.h"
#include "chart/ColumnReduction.h"
#include "chart/MemoryBudget.h"
#include "chart/TChart.h"
#include "tests/support/ChartSeams.h"

namespace {

using chart::DataPoint;
using chart::PixelColumns;
using chart::ReducedLine;
using chart::SeriesPoint;
using chart::TChart;
using chart::TLineSeries;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Every point of each column visited in turn: the first, the running lowest and highest, the
// last. On a logarithmic axis each run of positive finite values on its own, in log10.
template <typename Value>
void ReferenceRun(const std::vector<SeriesPoint>& points, std::size_t first, std::size_t last,
                  const PixelColumns& columns, Value value, std::vector<DataPoint>& vertices) {
  // Only one column is held at a time, so points that share a column must lie next to each other
  // in the range. A column met again later would open a new group with its own vertices.
  double column = 0.0;
  DataPoint firstPoint{}, lastPoint{};
  double lowest = 0.0, highest = 0.0;
  bool open = false;
  // Writes one to four vertices for the open column. The lowest and highest go in only when they
  // pass both ends, and they carry the first point's x, not their own: y values 2, 5, 1, 3 give 2,
  // 1, 5 at the first x, then 3 at the last x.
  const auto flush = [&] {
    vertices.push_back(firstPoint);
    if (lowest < std::min(firstPoint.y, lastPoint.y)) vertices.push_back({firstPoint.x, lowest});
    if (highest > std::max(firstPoint.y, lastPoint.y)) vertices.push_back({firstPoint.x, highest});
    // A lone point normally gives one vertex, as last equals first. A lone NaN gives two, because
    // NaN differs from itself, and the reduction under test has to match that as well.
    if (lastPoint.x != firstPoint.x || lastPoint.y != firstPoint.y) vertices.push_back(lastPoint);
  };
  for (std::size_t i = first; i < last; ++i) {
    const DataPoint p{points[i].x, value(points[i].y)};
    const double c = columns.Of(p.x);
    // Equality decides membership, so if Of gives NaN for a point, that point never joins a column
    // and stands on its own.
    if (open && c == column) {
      lastPoint = p;
      // The running value is the first argument on purpose: std::min and std::max return it on a
      // tie or when p.y is NaN. So a later NaN is skipped, a NaN that opens the column stays, and
      // of 0.0 and -0.0 the earlier is kept.
      lowest = std::min(lowest, p.y);
      highest = std::max(highest, p.y);
      continue;
    }
    if (open) flush();
    open = true;
    column = c;
    firstPoint = lastPoint = p;
    lowest = highest = p.y;
  }
  if (open) flush();
}

// The slow but plain answer that the tests hold ReduceToColumns to. It uses no summary, so a fault
// in the summary cannot hide in both results.
ReducedLine Reference(const std::vector<SeriesPoint>& points, std::size_t first, std::size_t last,
                      const PixelColumns& columns, bool logarithmic) {
  ReducedLine line;
  if (!logarithmic) {
    // A linear line is one run whatever its values, and an empty range still yields this single
    // start with no vertices.
    line.runStarts.push_back(0);
    const auto value = [](double y) { return y; };
    ReferenceRun(points, first, last, columns, value, line.vertices);
    return line;
  }
  const auto shown = [&](std::size_t i) { return points[i].y > 0.0 && std::isfinite(points[i].y); };
  std::size_t i = first;
  while (i < last) {
    while (i < last && !shown(i)) ++i;
    const std::size_t runFirst = i;
    while (i < last && shown(i)) ++i;
    // A single shown value between hidden ones has no neighbour to be joined to, so it leaves
    // neither a run nor a vertex. Values 1, 0, 2, 3 give one run, made of 2 and 3.
    if (i - runFirst >= 2) {
      // Taken before the run's vertices are appended, so that it is the index of the run's first
      // vertex.
      line.runStarts.push_back(line.vertices.size());
      const auto value = [](double y) { return std::log10(y); };
      ReferenceRun(points, runFirst, i, columns, value, line.vertices);
    }
  }
  return line;
}

// Comparing bytes tells 0.0 from -0.0 and lets a NaN match a NaN of the same bits; the == operator
// would do the reverse in both cases.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The first difference between two reductions, or an empty text.
std::string Difference(const ReducedLine& expected, const ReducedLine& actual) {
  std::ostringstream os;
  // Seventeen significant digits tell any two different finite doubles apart, so a difference in
  // the last bit shows in the message.
  os << std::setprecision(17);
  if (expected.runStarts != actual.runStarts) {
    os << expected.runStarts.size() << " runs expected, " << actual.runStarts.size() << " made";
    return os.str();
  }
  if (expected.vertices.size() != actual.vertices.size()) {
    os << expected.vertices.size() << " vertices expected, " << actual.vertices.size() << " made";
    return os.str();
  }
  for (std::size_t i = 0; i < expected.vertices.size(); ++i) {
    const DataPoint e = expected.vertices[i], a = actual.vertices[i];
    if (!SameBits(e.x, a.x) || !SameBits(e.y, a.y)) {
      os << "vertex " << i << ": expected (" << e.x << ", " << e.y << "), made (" << a.x << ", "
         << a.y << ")";
      return os.str();
    }
  }
  return {};
}

// The enumerator's number is part of the seed in Fill, so reordering the kinds changes the random
// points of the cases.
enum class Data { Sine, Noise, SignsAndZeros, NotFinite, Shuffled, Huge, Ulps, NaNKeys };

struct Case {
  const char* name;
  Data data;
  int count;
};

// GoogleTest finds this overload by its name and prints the parameter with it when a case fails.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name << ", " << c.count << " points"; }

// Appends the case's points; Shuffled appends in random order, with repeated keys, and reads the
// summary now and then so that later insertions find it partly fresh.
void Fill(TLineSeries& series, const Case& c) {
  // With eight kinds numbered 0 to 7, count * 8 + kind is different for each pair, and the same on
  // each run: Noise with 3000 points is seeded with 24001.
  std::mt19937_64 random(static_cast<std::uint64_t>(c.count) * 8 +
                         static_cast<std::uint64_t>(c.data));
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  const auto add = [&](double x, double y) {
    series.AddXY(x, y, QStringLiteral(" "), chart::clDefault);
  };
  // The maximum avoids dividing by zero for a single point, which then lies at x = 0; otherwise x
  // runs from 0 to 2.
  const double n = std::max(1, c.count - 1);
  int mode = 0, modeLeft = 0;  // SignsAndZeros: long stretches of one kind of value
  for (int i = 0; i < c.count; ++i) {
    const double x = 2.0 * i / n;
    switch (c.data) {
      case Data::Sine:
        add(x, std::sin(20 * x) * x);
        break;
      case Data::Noise:
        add(x, unit(random));
        break;
      case Data::SignsAndZeros: {
        // The counter is tested before it is decremented, so a draw of k makes a stretch of k + 1
        // points: 0 gives one point. About a third of the stretches have 1 to 5 points, the rest
        // up to 20000.
        if (modeLeft-- <= 0) {
          mode = static_cast<int>(random() % 4);
          modeLeft = static_cast<int>(random() % 3 == 0 ? random() % 5 : random() % 20000);
        }
        const double magnitude = std::exp(20 * unit(random));
        // The last kind picks between a positive value and -0.0 point by point, which breaks the
        // logarithmic runs into short pieces, while the first kind keeps them long.
        const double values[] = {magnitude, 0.0, -magnitude, random() % 2 ? magnitude : -0.0};
        add(x, values[mode]);
        break;
      }
      case Data::NotFinite: {
        const std::uint64_t r = random() % 100;
        // About 5 in 100 values are NaN, 2 are +infinity and 1 is -infinity. The rest lie between
        // 1/e and e, so only the non-finite values interrupt a logarithmic run.
        add(x, r < 5 ? kNaN : r < 7 ? kInf : r < 8 ? -kInf : std::exp(unit(random)));
        break;
      }
      case Data::Shuffled:
        // Rounding leaves at most 2001 keys, from -1 to 3 in steps of 0.002, so both 3000 and
        // 10000 points are bound to repeat some.
        add(std::round(unit(random) * 1000) / 500 + 1, unit(random));
        if (i % 997 == 0) series.Summary();
        break;
      case Data::Huge:
        add(5e277 * (x - 1), 5e277 * unit(random));
        break;
      case Data::Ulps:
        // Keys are 2^-52 apart, the spacing of doubles just above 1. With 3000 points, i = 1499
        // falls on exactly 1 and i = 1500 on the next double.
        add(std::nextafter(1.0, 2.0) + (i - c.count / 2) * std::ldexp(1.0, -52), unit(random));
        break;
      case Data::NaNKeys:
        // The second half is moved back by 1, so its keys fall among those of the first half and
        // go in out of order, besides each fiftieth key being NaN.
        add(i % 50 == 49 ? kNaN : x + (i >= c.count / 2 ? -1 : 0), unit(random));
        break;
    }
  }
}

struct Zoom {
  const char* name;
  double factor;  // the view is the points' key range divided by this, about its middle
  int ulps;       // or, when not 0, this many units in the last place about the middle
};

// The last entry's factor of 0 is never divided by, since a non-zero ulps takes precedence where
// the reach is worked out.
constexpr Zoom kZooms[] = {{"whole", 1, 0}, {"10x", 10, 0}, {"1e6x", 1e6, 0}, {"ulps", 0, 40}};

// The columns of a plot 600 pixels wide from pixel 80 showing [lower, upper].
PixelColumns Columns(double lower, double upper) {
  // The bounds pass through the scale first, so the factor is in pixels per axis unit, not per key
  // unit. They must still differ after that, or the division by their distance fails.
  const chart::AxisScale scale = chart::AxisScale::For(lower, upper);
  const double axisLower = scale.ToAxis(lower), axisUpper = scale.ToAxis(upper);
  return {80.0, axisLower, 600 / (axisUpper - axisLower), scale};
}

class ColumnReduction : public testing::TestWithParam<Case> {};

TEST_P(ColumnReduction, GivesTheVerticesOfEveryPointInView) {
  const Case& c = GetParam();
  TChart chart;
  TLineSeries& series = chart.AddSeries();
  Fill(series, c);
  const std::vector<SeriesPoint>& points = series.Points();
  ASSERT_EQ(c.count, series.Count());
  const TLineSeries::Bounds bounds = series.PointBounds();
  // Halving before adding or subtracting keeps the sum and the difference within the doubles for
  // very large keys. With no points the view is centred on 1, and with fewer than two a half-width
  // of 1 stands in for a range of zero.
  const double middle = c.count > 0 ? bounds.minX / 2 + bounds.maxX / 2 : 1.0;
  const double half = c.count > 1 ? bounds.maxX / 2 - bounds.minX / 2 : 1.0;
  // Reused for all the calls below, so the comparison also fails if a reduction leaves vertices or
  // runs of the one before.
  ReducedLine line;
  for (const Zoom& zoom : kZooms) {
    // Forty units make a reach of 20 on each side of the middle.
    const double reach =
        zoom.ulps != 0 ? zoom.ulps / 2 * chart::UnitInLastPlace(middle) : half / zoom.factor;
    const double lower = middle - reach, upper = middle + reach;
    const PixelColumns columns = Columns(lower, upper);
    // As a repaint takes them: the points in view and one beyond each end; and all of them.
    const auto byX = [](const SeriesPoint& p, double x) { return p.x < x; };
    auto begin = std::lower_bound(points.begin(), points.end(), lower, byX);
    auto end = std::lower_bound(begin, points.end(), upper, byX);
    // The point outside the view is needed for the segment that crosses the plot's edge.
    if (begin != points.begin()) --begin;
    if (end != points.end()) ++end;
    const std::pair<std::size_t, std::size_t> ranges[] = {
        {static_cast<std::size_t>(begin - points.begin()),
         static_cast<std::size_t>(end - points.begin())},
        {0, points.size()}};
    for (const auto& [first, last] : ranges) {
      for (const bool logarithmic : {false, true}) {
        SCOPED_TRACE(testing::Message() << zoom.name << ", points " << first << " to " << last
                                        << (logarithmic ? ", logarithmic" : ", linear"));
        // The same points, range and columns go to the reference, so any difference comes from the
        // reduction or its summary.
        chart::ReduceToColumns(points, series.Summary(), first, last, columns, logarithmic, line);
        EXPECT_EQ("", Difference(Reference(points, first, last, columns, logarithmic), line));
      }
    }
  }
}

// The counts 0, 1 and 2 are the degenerate lines. Spread over 600 pixels, 3000 points put about 5
// in a column and 3000000 about 5000, so both sparse and crowded columns occur.
const Case kCases[] = {
    {"sine", Data::Sine, 0},
    {"sine", Data::Sine, 1},
    {"sine", Data::Sine, 2},
    {"sine", Data::Sine, 3000},
    {"sine", Data::Sine, 3000000},
    {"noise", Data::Noise, 3000},
    {"noise", Data::Noise, 3000000},
    {"signs and zeros", Data::SignsAndZeros, 2},
    {"signs and zeros", Data::SignsAndZeros, 3000},
    {"signs and zeros", Data::SignsAndZeros, 3000000},
    {"NaN and infinities", Data::NotFinite, 2},
    {"NaN and infinities", Data::NotFinite, 3000},
    {"NaN and infinities", Data::NotFinite, 300000},
    {"random order", Data::Shuffled, 3000},
    {"random order", Data::Shuffled, 10000},
    {"huge", Data::Huge, 3000},
    {"huge", Data::Huge, 300000},
    {"consecutive doubles", Data::Ulps, 3000},
    {"NaN keys", Data::NaNKeys, 3000},
};

INSTANTIATE_TEST_SUITE_P(Series, ColumnReduction, testing::ValuesIn(kCases));

// The summary's extremes and runs of shown values over random ranges, against a walk over them.
TEST(SeriesSummary, ExtremesAndShownRunsOfAnyRange) {
  TChart chart;
  TLineSeries& series = chart.AddSeries();
  // These keys end at 2 and the ones added below start at 3, so the index order is long uniform
  // stretches first, then a ragged half.
  Fill(series, {"signs and zeros", Data::SignsAndZeros, 100000});
  std::mt19937_64 values(3);
  for (int i = 0; i < 100000; ++i) {
    const std::uint64_t r = values() % 100;
    const double y = r < 5 ? kNaN : r < 7 ? kInf : r < 8 ? -kInf : static_cast<double>(r) - 50;
    series.AddXY(3 + i, y, QStringLiteral(" "), chart::clDefault);
  }
  const std::vector<SeriesPoint>& points = series.Points();
  const chart::SeriesSummary& summary = series.Summary();
  std::mt19937_64 random(7);
  for (int trial = 0; trial < 2000; ++trial) {
    // The end may equal the size, so ranges can reach the last point, and equal draws make an
    // empty range.
    std::size_t first = random() % points.size(), last = random() % (points.size() + 1);
    if (first > last) std::swap(first, last);
    // Half of the trials are cut to at most 99 points, lengths that ranges drawn from 200000
    // points would seldom have.
    if (trial % 2 == 0) last = std::min(last, first + random() % 100);
    SCOPED_TRACE(testing::Message() << "points " << first << " to " << last);
    // NaN stands for nothing found yet and remains the answer for an empty range or one of NaNs
    // only. The strict comparisons keep the first of equal values, so whether 0.0 or -0.0 is
    // expected depends on which comes first.
    double lowest = kNaN, highest = kNaN;
    for (std::size_t i = first; i < last; ++i) {
      const double y = points[i].y;
      if (std::isnan(lowest) || y < lowest) lowest = y;
      if (std::isnan(highest) || y > highest) highest = y;
    }
    const chart::SeriesSummary::Extremes e = summary.Over(points, first, last);
    EXPECT_TRUE(SameBits(lowest, e.lowest)) << lowest << " expected, " << e.lowest << " found";
    EXPECT_TRUE(SameBits(highest, e.highest)) << highest << " expected, " << e.highest << " found";
    for (const bool shown : {true, false}) {
      // When no point of the wanted kind is in the range, the walk ends at last, and FindShown has
      // to return the same.
      std::size_t i = first;
      while (i < last && chart::SeriesSummary::ShownOnLogAxis(points[i].y) != shown) ++i;
      EXPECT_EQ(i, summary.FindShown(points, first, last, shown)) << (shown ? "shown" : "hidden");
    }
  }
}

// A series of exponents (log10 of its values) shows every finite value, negative ones too; the
// summary follows the switch also when the series already holds its points.
TEST(SeriesSummary, SeriesOfExponentsShowEveryFiniteValue) {
  TChart chart;
  TLineSeries& series = chart.AddSeries();
  std::mt19937_64 values(11);
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t r = values() % 100;
    // The finite values run from -395 to -301. All are negative, so none is shown when read as
    // values, yet each is shown when read as an exponent.
    const double y = r < 3 ? -kInf : r < 5 ? kNaN : -400.0 + static_cast<double>(r);
    series.AddXY(i, y, QStringLiteral(" "), chart::clDefault);
  }
  const std::vector<SeriesPoint>& points = series.Points();
  const auto firstFrom = [&](std::size_t i, bool shown, bool exponents) {
    while (i < points.size()) {
      const double y = points[i].y;
      if ((exponents ? std::isfinite(y) : y > 0.0 && std::isfinite(y)) == shown) break;
      ++i;
    }
    return i;
  };
  // Switching there and back with the points in place shows that neither state leaves anything
  // behind in the summary.
  for (const bool exponents : {false, true, false}) {
    SCOPED_TRACE(exponents ? "exponents" : "values");
    series.SetValuesAreExponents(exponents);
    const chart::SeriesSummary& summary = series.Summary();
    for (std::size_t first = 0; first < points.size(); first += 977) {
      for (const bool shown : {true, false}) {
        EXPECT_EQ(firstFrom(first, shown, exponents),
                  summary.FindShown(points, first, points.size(), shown));
      }
    }
    const PixelColumns columns = Columns(0, 20000);
    ReducedLine line;
    chart::ReduceToColumns(points, summary, 0, points.size(), columns, true, line);
    EXPECT_EQ(exponents, !line.vertices.empty()) << "only exponents have shown runs here";
  }
}

// The summary costs about two bytes a point beside the point's 24 and is counted with them.
TEST(SeriesSummary, IsCountedInTheSeriesMemory) {
  // Read before the series exists, so that bytes already held elsewhere drop out of the
  // difference.
  const std::size_t before = chart::SeriesBytesHeld();
  TChart chart;
  TLineSeries& series = chart.AddSeries();
  for (int i = 0; i < 200000; ++i) series.AddXY(i, i % 3, QStringLiteral(" "), chart::clDefault);
  // Capacity rather than size, since the vector's spare room is held memory too and would
  // otherwise be taken for the summary's.
  const double capacity = static_cast<double>(series.Points().capacity());
  const double summaryBytes =
      static_cast<double>(chart::SeriesBytesHeld() - before) - capacity * sizeof(SeriesPoint);
  EXPECT_GT(summaryBytes, 2.0 * capacity);
  EXPECT_LT(summaryBytes, 2.2 * capacity);
}

// On a machine of 8 MiB an append runs out of memory: the series it failed on draws as before.
TEST(SeriesSummary, StaysWholeWhenAnAppendRunsOutOfMemory) {
  // The setting outlives the chart, so it is taken back at the end of the test. The checks in
  // between are EXPECTs, which do not return early and skip that step.
  testing_support::SteerSystemMemory(chart::MemoryFigures{8 << 20, std::size_t{1} << 40});
  {
    TChart chart;
    TLineSeries& series = chart.AddSeries();
    int appended = 0;
    try {
      // The bound only stops a runaway loop: at 24 bytes a point it would need about 200 MB, far
      // beyond 8 MiB, so the exception is expected first.
      for (; appended < (8 << 20); ++appended) {
        // Now and then a point goes in before others, which leaves the summary to refresh.
        const double x = appended % 1000 == 999 ? appended / 2 : appended;
        // The count goes up only after AddXY returns, so a point whose append throws is not
        // counted. The division is on integers: the append numbered 999 goes in at 499, a key
        // already present.
        series.AddXY(x, std::sin(appended), QStringLiteral(" "), chart::clDefault);
      }
    } catch (const std::bad_alloc&) {
    }
    // Fails if the append that threw left its point in the series.
    EXPECT_EQ(appended, series.Count());
    // More than 1000 appends also means that at least one point went in before others.
    EXPECT_GT(appended, 1000);
    const PixelColumns columns = Columns(0, appended);
    ReducedLine line;
    chart::ReduceToColumns(series.Points(), series.Summary(), 0, series.Points().size(), columns,
                           false, line);
    // The summary is read after the failure, so it must still describe exactly the points that are
    // left.
    EXPECT_EQ("", Difference(Reference(series.Points(), 0, series.Points().size(), columns, false),
                             line));
  }
  testing_support::SteerSystemMemory(std::nullopt);
}

}  // namespace
