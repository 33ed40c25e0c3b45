// The errors window for builds of other experiments: its title names the whole experiment, the
// barycentric form brings a fifth error (series, maxima row, readout line, caption line, CSV
// column) and a sixth sweep curve, and what it saves is what the sampler writes with the same
// options.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <memory>
#include <ostream>
#include <set>
#include <string>

#include "chart/TChart.h"
#include "core/Sampling.h"
#include "tests/support/ModalBoxes.h"
#include "tests/ui/ErrorWindowParts.h"
#include "tests/ui/WindowTestSupport.h"
#include "ui/ErrorTab.h"
#include "ui/ErrorView.h"
#include "ui/ExperimentSettings.h"
#include "ui/Main.h"
#include "ui/MaximaTable.h"
#include "ui/SeriesStyle.h"

namespace {

using testing_support::AnswerBoxes;
using testing_support::MaximaOf;
using testing_support::SamplerOutput;
using testing_support::SweepStart;
using testing_support::Tabs;

struct Setting {
  const char* name;
  bool chebyshev;
  bool barycentric;
  const char* title;  // the window's, after a build N = 5, m = 10
};

void PrintTo(const Setting& s, std::ostream* out) { *out << s.name; }

std::string SettingName(const testing::TestParamInfo<Setting>& p) { return p.param.name; }

const Setting kSettings[] = {
    {"Default", false, false,
     "Погрешности — N = 5, m = 10; равноотстоящие узлы, расширенная, формы 1 и 2"},
    {"Chebyshev", true, false,
     "Погрешности — N = 5, m = 10; узлы Чебышёва, расширенная, формы 1 и 2"},
    {"Barycentric", false, true,
     "Погрешности — N = 5, m = 10; равноотстоящие узлы, расширенная, формы 1, 2 и "
     "барицентрическая"},
    {"ChebyshevBarycentric", true, true,
     "Погрешности — N = 5, m = 10; узлы Чебышёва, расширенная, формы 1, 2 и барицентрическая"},
};

// The samples tab's readout with the pointer over x.
QString ReadoutAt(ui::ErrorView& view, double x) {
  QApplication::processEvents();  // the repaint that scales the axes to the points
  chart::TChart& chart = view.SamplesTab().Chart();
  chart.UpdateReadout(
      QPoint(static_cast<int>(std::lround(chart.BottomToPixel(x))), chart.PlotRect().center().y()));
  return chart.ReadoutText();
}

class ErrorWindowExperiment : public testing_support::ShownMainWindow,
                              public testing::WithParamInterface<Setting> {
protected:
  void Build(const Setting& s, int n, int m) {
    Choose(s.chebyshev, s.barycentric);
    ASSERT_TRUE(BuildWith(QString::number(n), QString::number(m)).empty());
  }

  // The errors window with the samples of the build complete.
  ui::ErrorView* Complete(const Setting& s, int n, int m) {
    Build(s, n, m);
    form->btErrors->click();
    ui::ErrorView* view = form->ErrorWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->SamplesTab().IsComplete(); }, 60000));
    return view;
  }

  static QStringList Options(const Setting& s, const char* mode, int n, int m) {
    return QStringList{QString::fromLatin1(mode)}
           << testing_support::ExperimentOptions(s.chebyshev, s.barycentric) << QString::number(n)
           << QString::number(m);
  }
};

// The title names the experiment; the barycentric form adds its error as the fifth series, in a
// colour of its own, with its maxima row and caption line, and a sixth curve of the sweep. The
// next build without it brings the window back to four errors.
TEST_P(ErrorWindowExperiment, TheWindowShowsTheErrorsTheBuildComputes) {
  const Setting& s = GetParam();
  ui::ErrorView* view = Complete(s, 5, 10);
  ASSERT_NE(nullptr, view);
  EXPECT_EQ(QString::fromUtf8(s.title), view->windowTitle());
  const int errors = s.barycentric ? 5 : 4;
  // The whole errors after them: of forms 1 and 2, and of the barycentric form with it.
  ASSERT_EQ(errors + (s.barycentric ? 3 : 2), view->SamplesTab().Chart().SeriesCount());
  EXPECT_EQ(s.barycentric, view->SamplesTab().Series(ui::Curve::BarycentricTotal) != nullptr);
  ASSERT_EQ(s.barycentric ? 6 : 5, view->SweepTab().Chart().SeriesCount());
  EXPECT_EQ(s.barycentric, view->SamplesTab().Series(ui::Curve::BarycentricError) != nullptr);
  EXPECT_EQ(s.barycentric, view->SweepTab().Series(ui::Curve::BarycentricError) != nullptr);
  ASSERT_EQ(errors, MaximaOf(*view).rowCount());
  const QStringList caption = view->SamplesTab().Caption();
  ASSERT_EQ(2 + errors, caption.size()) << caption.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(view->windowTitle(), caption[0]);
  EXPECT_EQ(view->windowTitle(), view->SweepTab().Caption().value(0));
  if (s.barycentric) {
    const QString name = QString::fromUtf8("погрешность округления, барицентрич.");
    EXPECT_EQ(name, view->SamplesTab().Series(ui::Curve::BarycentricError)->Title());
    EXPECT_EQ(name, view->SweepTab().Series(ui::Curve::BarycentricError)->Title());
    EXPECT_EQ(name, MaximaOf(*view).item(4, 0)->text());
    EXPECT_TRUE(caption[6].startsWith(name + QLatin1Char('\t'))) << caption[6].toStdString();
    EXPECT_FALSE(MaximaOf(*view).item(4, 1)->text().isEmpty());
    std::set<chart::TColor> colours;
    for (int i = 0; i < 8; ++i) colours.insert(view->SamplesTab().Chart().Series(i).SeriesColor());
    EXPECT_EQ(8u, colours.size()) << "a colour apart from the others";
    EXPECT_EQ(form->Series4->SeriesColor(),
              view->SamplesTab().Series(ui::Curve::BarycentricError)->SeriesColor())
        << "the barycentric form's colour in both windows";
    const QString readout =
        ReadoutAt(*view, view->SamplesTab().Series(ui::Curve::MethodError)->XValue(3));
    EXPECT_EQ(6, readout.count(QLatin1Char('\n')) + 1) << readout.toStdString();
    EXPECT_TRUE(readout.split(QLatin1Char('\n')).last().startsWith(name + QStringLiteral(" = ")))
        << readout.toStdString();
  }
  const ui::Curve parts[] = {ui::Curve::MethodError, ui::Curve::DataError, ui::Curve::Form1Error,
                             ui::Curve::Form2Error};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(ui::TitleOf(parts[i]), MaximaOf(*view).item(i, 0)->text());
  }

  Build(kSettings[0], 5, 10);
  EXPECT_EQ(QString::fromUtf8(kSettings[0].title), view->windowTitle());
  EXPECT_EQ(6, view->SamplesTab().Chart().SeriesCount());
  EXPECT_EQ(nullptr, view->SamplesTab().Series(ui::Curve::BarycentricTotal));
  EXPECT_EQ(5, view->SweepTab().Chart().SeriesCount());
  EXPECT_EQ(4, MaximaOf(*view).rowCount());
  EXPECT_EQ(nullptr, view->SamplesTab().Series(ui::Curve::BarycentricError));
}

// Saved from either tab: byte for byte the sampler's --errors or --sweep with the build's
// options, and --totals with a whole error shown; the readout's fifth line is the size of the
// saved barycentric error.
TEST_P(ErrorWindowExperiment, SavesWhatTheSamplerWritesWithTheBuildsOptions) {
  const Setting& s = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ui::ErrorView* view = Complete(s, 5, 10);
  ASSERT_NE(nullptr, view);
  const QString samplesPath = dir.filePath(QStringLiteral("errors.csv"));
  view->SavePoints(samplesPath);
  QFile samples(samplesPath);
  ASSERT_TRUE(samples.open(QIODevice::ReadOnly));
  const QByteArray saved = samples.readAll();
  const QByteArray expected = SamplerOutput(Options(s, "--errors", 5, 10));
  ASSERT_FALSE(expected.isEmpty()) << "the sampler computes these errors";
  EXPECT_EQ(expected.toStdString(), saved.toStdString());
  if (s.barycentric) {
    const QList<QByteArray> line = expected.split('\n').value(1 + 3).split(',');
    ASSERT_EQ(8, line.size());
    QByteArray size = line[7];
    if (size.startsWith('-')) size.remove(0, 1);
    const QString atK3 = ReadoutAt(*view, line[1].toDouble());
    EXPECT_TRUE(atK3.endsWith(QStringLiteral(" = ") + QString::fromLatin1(size)))
        << atK3.toStdString();
  }
  // With a whole error shown, the sampler's --totals: each form's, the barycentric one's too.
  view->SamplesTab().Series(ui::Curve::Form1Total)->SetVisible(true);
  view->SavePoints(samplesPath);
  view->SamplesTab().Series(ui::Curve::Form1Total)->SetVisible(false);
  QFile withTotals(samplesPath);
  ASSERT_TRUE(withTotals.open(QIODevice::ReadOnly));
  QStringList totalsOptions = Options(s, "--errors", 5, 10);
  totalsOptions.insert(1, QStringLiteral("--totals"));
  const QByteArray expectedTotals = SamplerOutput(totalsOptions);
  ASSERT_FALSE(expectedTotals.isEmpty());
  EXPECT_TRUE(expectedTotals.startsWith(s.barycentric ? "k,x,F,method,data,form1,form2,form3,total1"
                                                      : "k,x,F,method,data,form1,form2,total1"));
  EXPECT_EQ(expectedTotals.toStdString(), withTotals.readAll().toStdString());

  Tabs(*view).setCurrentIndex(1);
  SweepStart(*view).click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->SweepTab().IsComplete(); }, 60000));
  const QString sweepPath = dir.filePath(QStringLiteral("sweep.csv"));
  view->SavePoints(sweepPath);
  QFile sweep(sweepPath);
  ASSERT_TRUE(sweep.open(QIODevice::ReadOnly));
  const QByteArray expectedSweep = SamplerOutput(Options(s, "--sweep", 5, 10));
  ASSERT_FALSE(expectedSweep.isEmpty()) << "the sampler computes this sweep";
  EXPECT_EQ(expectedSweep.toStdString(), sweep.readAll().toStdString());
}

INSTANTIATE_TEST_SUITE_P(Settings, ErrorWindowExperiment, testing::ValuesIn(kSettings),
                         SettingName);

// Any set of forms the settings offer: the window's errors, whole errors, sweep curves and
// maxima rows are those of the set's forms, in their order, and what it saves is what
// lagrange-sample --forms LIST writes.
struct FormsSetting {
  const char* name;
  core::FormSet forms;
  const char* list;  // for --forms
  int sweepCurves;   // method, data, the forms', L1 − L2 while both forms 1 and 2 are there
};
void PrintTo(const FormsSetting& s, std::ostream* out) { *out << s.name; }

class ErrorWindowForms : public testing_support::ShownMainWindow,
                         public testing::WithParamInterface<FormsSetting> {
protected:
  static QStringList Options(const FormsSetting& s, const char* mode) {
    return QStringList{QString::fromLatin1(mode), QStringLiteral("--forms"),
                       QString::fromLatin1(s.list), QStringLiteral("5"), QStringLiteral("10")};
  }
  static QByteArray Saved(ui::ErrorView& view, const QString& path) {
    view.SavePoints(path);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
};

TEST_P(ErrorWindowForms, ShowsAndSavesTheSetsErrorsOnly) {
  const FormsSetting& s = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ChooseForms(s.forms);
  ASSERT_TRUE(BuildWith(QStringLiteral("5"), QStringLiteral("10")).empty());
  form->btErrors->click();
  ui::ErrorView* view = form->ErrorWindow();
  ASSERT_NE(nullptr, view);
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->SamplesTab().IsComplete(); }, 60000));

  const int count = s.forms.Count();
  ASSERT_EQ(2 + 2 * count, view->SamplesTab().Chart().SeriesCount());
  EXPECT_EQ(s.sweepCurves, view->SweepTab().Chart().SeriesCount());
  EXPECT_EQ(s.forms.Has(core::FormId::Form1),
            view->SamplesTab().Series(ui::Curve::Form1Error) != nullptr);
  EXPECT_EQ(s.forms.Has(core::FormId::Form2),
            view->SamplesTab().Series(ui::Curve::Form2Error) != nullptr);
  EXPECT_EQ(s.forms.Has(core::FormId::Barycentric),
            view->SamplesTab().Series(ui::Curve::BarycentricError) != nullptr);
  EXPECT_EQ(s.forms.Has(core::FormId::Barycentric),
            view->SweepTab().Series(ui::Curve::BarycentricError) != nullptr);
  ASSERT_EQ(2 + count, MaximaOf(*view).rowCount());
  EXPECT_EQ(2 + 2 + count, view->SamplesTab().Caption().size());
  int row = 2;
  for (const core::FormDescriptor& f : s.forms) {
    const ui::Curve curve = f.id == core::FormId::Form1   ? ui::Curve::Form1Error
                            : f.id == core::FormId::Form2 ? ui::Curve::Form2Error
                                                          : ui::Curve::BarycentricError;
    EXPECT_EQ(ui::TitleOf(curve), MaximaOf(*view).item(row, 0)->text()) << f.title;
    EXPECT_FALSE(MaximaOf(*view).item(row, 1)->text().isEmpty());
    EXPECT_GT(view->SamplesTab().Chart().Series(row).Count(), 0) << f.title;
    ++row;
  }

  const QString path = dir.filePath(QStringLiteral("errors.csv"));
  const QByteArray expected = SamplerOutput(Options(s, "--errors"));
  ASSERT_FALSE(expected.isEmpty()) << "the sampler computes these errors";
  EXPECT_EQ(expected.toStdString(), Saved(*view, path).toStdString());
  // The whole error of the set's first form shown: the sampler's --totals.
  view->SamplesTab().Chart().Series(2 + count).SetVisible(true);
  QStringList totals = Options(s, "--errors");
  totals.insert(1, QStringLiteral("--totals"));
  const QByteArray expectedTotals = SamplerOutput(totals);
  ASSERT_FALSE(expectedTotals.isEmpty());
  EXPECT_EQ(expectedTotals.toStdString(), Saved(*view, path).toStdString());
  view->SamplesTab().Chart().Series(2 + count).SetVisible(false);

  Tabs(*view).setCurrentIndex(1);
  SweepStart(*view).click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->SweepTab().IsComplete(); }, 60000));
  const QByteArray expectedSweep = SamplerOutput(Options(s, "--sweep"));
  ASSERT_FALSE(expectedSweep.isEmpty()) << "the sampler computes this sweep";
  EXPECT_EQ(expectedSweep.toStdString(),
            Saved(*view, dir.filePath(QStringLiteral("sweep.csv"))).toStdString());

  // The next build of the defaults brings their curves back.
  ChooseForms(core::kDefaultForms);
  ASSERT_TRUE(BuildWith(QStringLiteral("5"), QStringLiteral("10")).empty());
  EXPECT_EQ(6, view->SamplesTab().Chart().SeriesCount());
  EXPECT_EQ(5, view->SweepTab().Chart().SeriesCount());
  EXPECT_EQ(4, MaximaOf(*view).rowCount());
  view->close();
}

INSTANTIATE_TEST_SUITE_P(
    Sets, ErrorWindowForms,
    testing::Values(
        FormsSetting{"Form1", {core::FormId::Form1}, "1", 3},
        FormsSetting{"Form2", {core::FormId::Form2}, "2", 3},
        FormsSetting{"Barycentric", {core::FormId::Barycentric}, "b", 3},
        FormsSetting{
            "Form2Barycentric", {core::FormId::Form2, core::FormId::Barycentric}, "2,b", 4},
        FormsSetting{
            "Form1Barycentric", {core::FormId::Form1, core::FormId::Barycentric}, "1,b", 4},
        FormsSetting{"All", core::FormSet::All(), "1,2,b", 6}),
    [](const testing::TestParamInfo<FormsSetting>& p) { return std::string(p.param.name); });

}  // namespace
