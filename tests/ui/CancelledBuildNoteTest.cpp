// The note of a cancelled build: the last sample reached, its x in the step's decimals.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "ui/CancelledBuildNote.h"

namespace {

struct NoteCase {
  std::int64_t lastSample;
  std::int64_t samples;
  double x;
  double step;
  const char* note;
};

void PrintTo(const NoteCase& c, std::ostream* out) {
  *out << "k = " << c.lastSample << " of " << c.samples << ", step " << c.step;
}

class CancelledBuildNoteTest : public testing::TestWithParam<NoteCase> {};

TEST_P(CancelledBuildNoteTest, SaysWhereThePointsStop) {
  const NoteCase& c = GetParam();
  EXPECT_EQ(QString::fromUtf8(c.note),
            ui::CancelledBuildNote(c.lastSample, c.samples, c.x, c.step));
}

const NoteCase kCases[] = {
    // N = 1000, m = 20: h = 0.0001, and 903 steps are not exactly 0.0903 in binary.
    {903, 20001, 903 * 0.0001, 0.0001,
     "Построение отменено: точки до x = 0.0903 (k = 903 из 20001)"},
    {900, 20001, 900 * 0.0001, 0.0001,
     "Построение отменено: точки до x = 0.0900 (k = 900 из 20001)"},
    // N = 1000, m = 10: h = 0.0002.
    {451, 10001, 451 * 0.0002, 0.0002,
     "Построение отменено: точки до x = 0.0902 (k = 451 из 10001)"},
    // N = 1000, m = 1000: h = 2·10⁻⁶ needs six decimals.
    {45123, 1000001, 45123 * 2e-6, 2e-6,
     "Построение отменено: точки до x = 0.090246 (k = 45123 из 1000001)"},
    {999999, 1000001, 999999 * 2e-6, 2e-6,
     "Построение отменено: точки до x = 1.999998 (k = 999999 из 1000001)"},
    // N = 7, m = 13: h = 2/91 ≈ 0.022.
    {12, 92, 12 * (2.0 / 91), 2.0 / 91, "Построение отменено: точки до x = 0.26 (k = 12 из 92)"},
    {0, 10001, 0.0, 0.0002, "Построение отменено: точки до x = 0.0000 (k = 0 из 10001)"},
    {-1, 10001, 0.0, 0.0002, "Построение отменено до первой точки (из 10001)"},
};

INSTANTIATE_TEST_SUITE_P(Builds, CancelledBuildNoteTest, testing::ValuesIn(kCases));

}  // namespace
