// The main chart's legend names F and the forms the shown build computes, in the forms' order:
// whatever the build before computed, and whatever the boxes say until the next build starts.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QStringList>
#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "chart/TChart.h"
#include "core/Forms.h"
#include "tests/ui/WindowTestSupport.h"
#include "ui/Main.h"
#include "ui/SeriesStyle.h"

namespace {

const QColor kViolet(128, 0, 255);
const QColor kRose(255, 0, 128);
const QColor kYellow(255, 255, 0);
const QColor kGreen(0, 176, 0);

ui::Curve CurveOf(core::FormId id) {
  return id == core::FormId::Form1   ? ui::Curve::Form1
         : id == core::FormId::Form2 ? ui::Curve::Form2
                                     : ui::Curve::Barycentric;
}

QColor ColourOf(core::FormId id) {
  return id == core::FormId::Form1 ? kRose : id == core::FormId::Form2 ? kYellow : kGreen;
}

// F's title and those of the set's forms, in the order of kForms.
QStringList TitlesOf(core::FormSet forms) {
  QStringList titles{ui::TitleOf(ui::Curve::Function)};
  for (const core::FormDescriptor& f : core::kForms) {
    if (forms.Has(f.id)) titles << ui::TitleOf(CurveOf(f.id));
  }
  return titles;
}

// How many pixels of the image's area are of the colour.
int Count(const QImage& image, const QRect& area, const QColor& colour) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) count += image.pixelColor(x, y) == colour;
  }
  return count;
}

class MainLegend : public testing_support::ShownMainWindow {
protected:
  void Build(core::FormSet forms) {
    ChooseForms(forms);
    const auto boxes = BuildWith(QStringLiteral("5"), QStringLiteral("10"));
    ASSERT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
  }

  QImage Picture() const {
    form->Chart1->RepaintNow();
    return form->Chart1->grab().toImage();
  }

  // The titles of the legend's rows, from the top; the rows lie one below the other in the box.
  QStringList Rows() const {
    const chart::TChart& chart = *form->Chart1;
    std::vector<std::pair<int, QString>> rows;
    for (int i = 0; i < chart.SeriesCount(); ++i) {
      const QRect row = chart.LegendEntryRect(i);
      if (row.isEmpty()) continue;
      EXPECT_TRUE(chart.LegendRect().contains(row)) << i;
      rows.emplace_back(row.top(), chart.Series(i).Title());
    }
    std::sort(rows.begin(), rows.end());
    QStringList titles;
    const int rowHeight = chart.LegendEntryRect(0).height();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (i > 0) {
        EXPECT_EQ(rowHeight, rows[i].first - rows[i - 1].first);
      }
      titles << rows[i].second;
    }
    return titles;
  }

  // The legend as the picture shows it: F's line and the lines of the set's forms, no other.
  void ExpectLegendOf(core::FormSet forms) {
    EXPECT_EQ(TitlesOf(forms), Rows());
    const QImage picture = Picture();
    const QRect legend = form->Chart1->LegendRect();
    EXPECT_GT(Count(picture, legend, kViolet), 10);
    for (const core::FormDescriptor& f : core::kForms) {
      const int pixels = Count(picture, legend, ColourOf(f.id));
      if (forms.Has(f.id)) {
        EXPECT_GT(pixels, 10) << f.title;
      } else {
        EXPECT_EQ(0, pixels) << f.title;
      }
    }
  }
};

struct LegendCase {
  const char* name;
  core::FormSet forms;
};
void PrintTo(const LegendCase& c, std::ostream* out) { *out << c.name; }

class MainLegendOfASet : public MainLegend, public testing::WithParamInterface<LegendCase> {};

TEST_P(MainLegendOfASet, NamesFAndTheComputedFormsOnly) {
  Build(GetParam().forms);
  ExpectLegendOf(GetParam().forms);
}

INSTANTIATE_TEST_SUITE_P(
    Sets, MainLegendOfASet,
    testing::Values(
        LegendCase{"Default", core::kDefaultForms}, LegendCase{"All", core::FormSet::All()},
        LegendCase{"Form1", {core::FormId::Form1}}, LegendCase{"Form2", {core::FormId::Form2}},
        LegendCase{"Barycentric", {core::FormId::Barycentric}},
        LegendCase{"Form2Barycentric", {core::FormId::Form2, core::FormId::Barycentric}},
        LegendCase{"Form1Barycentric", {core::FormId::Form1, core::FormId::Barycentric}}),
    [](const testing::TestParamInfo<LegendCase>& p) { return std::string(p.param.name); });

// From one set to another the legend follows each build; back at the defaults the chart's picture
// is that of the first default build, pixel for pixel.
TEST_F(MainLegend, FollowsTheSetFromBuildToBuild) {
  Build(core::kDefaultForms);
  const QImage first = Picture();
  const core::FormSet sets[] = {{core::FormId::Form1},
                                {core::FormId::Form2, core::FormId::Barycentric},
                                core::FormSet::All(),
                                {core::FormId::Form2},
                                core::kDefaultForms};
  for (const core::FormSet& forms : sets) {
    Build(forms);
    ExpectLegendOf(forms);
  }
  EXPECT_TRUE(first == Picture());
}

// The boxes say what the next build computes: until it starts, the legend names what is drawn,
// also when the build fails before it starts.
TEST_F(MainLegend, KeepsNamingWhatIsDrawnUntilTheNextBuild) {
  const core::FormSet form1{core::FormId::Form1};
  Build(form1);
  ChooseForms({core::FormId::Form2, core::FormId::Barycentric});
  ExpectLegendOf(form1);
  ASSERT_EQ(1u, BuildWith(QStringLiteral("x"), QStringLiteral("10")).size());
  ExpectLegendOf(form1);
  ChooseForms(core::kDefaultForms);
  ExpectLegendOf(form1);
  Build(core::kDefaultForms);
  ExpectLegendOf(core::kDefaultForms);
}

// A form's entry hidden by a click comes back hidden with the form.
TEST_F(MainLegend, AFormLeftOutKeepsItsHiddenEntryForItsReturn) {
  Build(core::kDefaultForms);
  QTest::mouseClick(form->Chart1, Qt::LeftButton, Qt::NoModifier,
                    form->Chart1->LegendEntryRect(1).center());
  ASSERT_FALSE(form->Series2->IsVisible());
  Build({core::FormId::Form2});
  EXPECT_EQ(TitlesOf({core::FormId::Form2}), Rows());
  EXPECT_EQ(-1,
            form->Chart1->LegendEntryAt(form->Chart1->LegendEntryRect(0).center() +
                                        QPoint(0, 2 * form->Chart1->LegendEntryRect(0).height())));
  Build(core::kDefaultForms);
  EXPECT_EQ(TitlesOf(core::kDefaultForms), Rows());
  EXPECT_FALSE(form->Series2->IsVisible());
}

}  // namespace
