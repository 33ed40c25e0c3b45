// The main window with the experiment's settings: the build computes on the chosen nodes and with
// the barycentric form, the saved points are the sampler's for the same options, and the readout,
// the legend, Ctrl+F and the note of a cancelled build reckon with the fourth series.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "chart/TChart.h"
#include "core/My_types.h"
#include "core/Sampling.h"
#include "tests/support/ModalBoxes.h"
#include "tests/ui/WindowTestSupport.h"
#include "ui/BuildProgress.h"
#include "ui/ExperimentSettings.h"
#include "ui/Main.h"

namespace {

using testing_support::AnswerBoxes;
using testing_support::SamplerOutput;

struct ExperimentCase {
  const char* name;
  bool chebyshev;
  bool barycentric;
  core::Arithmetic arithmetic = core::Arithmetic::Extended;
};

void PrintTo(const ExperimentCase& c, std::ostream* out) { *out << c.name; }

std::string CaseName(const testing::TestParamInfo<ExperimentCase>& p) { return p.param.name; }

QStringList SamplerOptions(const ExperimentCase& c) {
  return testing_support::ExperimentOptions(c.chebyshev, c.barycentric, c.arithmetic);
}

class WindowWithSettings : public testing_support::ShownMainWindow {
protected:
  void Choose(const ExperimentCase& c) {
    ShownMainWindow::Choose(c.chebyshev, c.barycentric, c.arithmetic);
  }

  // No message box: the build went through.
  bool Build(const char* n, const char* m) {
    return BuildWith(QString::fromLatin1(n), QString::fromLatin1(m)).empty();
  }

  // What «Сохранить точки…» writes, read back; empty where nothing was written.
  QByteArray SavedPoints() {
    QTemporaryDir dir;
    if (!dir.isValid()) return {};
    const QString path = dir.filePath(QStringLiteral("points.csv"));
    form->SavePoints(path);
    QFile saved(path);
    return saved.open(QIODevice::ReadOnly) ? saved.readAll() : QByteArray();
  }
};

class MainWindowExperiment : public WindowWithSettings,
                             public testing::WithParamInterface<ExperimentCase> {};

// The saved points are byte for byte `lagrange-sample [--nodes chebyshev] [--barycentric] 7 13`:
// four lines a sample, one k for all four, with the barycentric form.
TEST_P(MainWindowExperiment, SavesThePointsAsTheSamplerWritesThemForTheExperiment) {
  const ExperimentCase& c = GetParam();
  Choose(c);
  ASSERT_TRUE(Build("7", "13"));
  ASSERT_EQ(c.barycentric, form->Series4 != nullptr);
  const QByteArray saved = SavedPoints();
  const QByteArray expected =
      SamplerOutput(SamplerOptions(c) << QStringLiteral("7") << QStringLiteral("13"));
  ASSERT_FALSE(expected.isEmpty());
  EXPECT_EQ(1 + (c.barycentric ? 4 : 3) * 92 + 1, expected.split('\n').size());
  EXPECT_EQ(expected.toStdString(), saved.toStdString());
}

// The chart's points are the sampler's: the same x and y, as doubles, curve by curve.
TEST_P(MainWindowExperiment, TheSeriesHoldTheSamplersPoints) {
  const ExperimentCase& c = GetParam();
  Choose(c);
  ASSERT_TRUE(Build("7", "13"));
  const QList<QByteArray> lines =
      SamplerOutput(SamplerOptions(c) << QStringLiteral("7") << QStringLiteral("13")).split('\n');
  const int curves = c.barycentric ? 4 : 3;
  ASSERT_EQ(1 + curves * 92 + 1, lines.size());
  ASSERT_EQ(curves, form->Chart1->SeriesCount());
  for (int curve = 1; curve <= curves; ++curve) {
    SCOPED_TRACE(curve);
    const chart::TLineSeries& series = form->Chart1->Series(curve - 1);
    ASSERT_EQ(92, series.Count());
    for (int k = 0; k < 92; ++k) {
      const QList<QByteArray> fields = lines[1 + curves * k + curve - 1].split(',');
      ASSERT_EQ(4, fields.size());
      EXPECT_EQ(fields[2].toDouble(), series.XValue(k)) << k;
      EXPECT_EQ(fields[3].toDouble(), series.YValue(k)) << k;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Experiments, MainWindowExperiment,
    testing::Values(
        ExperimentCase{"Default", false, false}, ExperimentCase{"Chebyshev", true, false},
        ExperimentCase{"Barycentric", false, true},
        ExperimentCase{"ChebyshevBarycentric", true, true},
        ExperimentCase{"Double", false, false, core::Arithmetic::Double},
        ExperimentCase{"DoubleChebyshevBarycentric", true, true, core::Arithmetic::Double},
        ExperimentCase{"Single", false, false, core::Arithmetic::Single},
        ExperimentCase{"SingleChebyshevBarycentric", true, true, core::Arithmetic::Single}),
    CaseName);

class MainWindowBarycentric : public MainWindowExperiment {};

// The text after "label = " on its line of the readout.
QString ReadoutValue(const QString& readout, const char* label) {
  const QString start = QString::fromUtf8(label) + QStringLiteral(" = ");
  for (const QString& line : readout.split(QLatin1Char('\n'))) {
    if (line.startsWith(start)) return line.mid(start.size());
  }
  return QStringLiteral("(no %1)").arg(QString::fromUtf8(label));
}

// The readout's labels, in their order.
QStringList Labels(const QString& readout) {
  QStringList labels;
  for (const QString& line : readout.split(QLatin1Char('\n')))
    labels << line.section(QStringLiteral(" = "), 0, 0);
  return labels;
}

// Any set of forms: the points saved are the sampler's with --forms LIST, the chart holds the
// set's curves only, and the readout names only the forms computed.
struct FormsCase {
  const char* name;
  core::FormSet forms;
  const char* list;          // for --forms
  const char* readoutForms;  // the labels after x and F
};
void PrintTo(const FormsCase& c, std::ostream* out) { *out << c.name; }

class MainWindowForms : public WindowWithSettings, public testing::WithParamInterface<FormsCase> {};

TEST_P(MainWindowForms, DrawsSavesAndReadsOutTheSetOnly) {
  const FormsCase& c = GetParam();
  ChooseForms(c.forms);
  ASSERT_TRUE(Build("7", "13"));
  const QByteArray saved = SavedPoints();
  const QByteArray expected = SamplerOutput({QStringLiteral("--forms"), QString::fromLatin1(c.list),
                                             QStringLiteral("7"), QStringLiteral("13")});
  ASSERT_FALSE(expected.isEmpty());
  EXPECT_EQ(1 + (1 + c.forms.Count()) * 92 + 1, expected.split('\n').size());
  EXPECT_EQ(expected.toStdString(), saved.toStdString());
  EXPECT_EQ(92, form->Series1->Count());
  EXPECT_EQ(c.forms.Has(core::FormId::Form1) ? 92 : 0, form->Series2->Count());
  EXPECT_EQ(c.forms.Has(core::FormId::Form2) ? 92 : 0, form->Series3->Count());
  ASSERT_EQ(c.forms.Has(core::FormId::Barycentric), form->Series4 != nullptr);
  if (form->Series4 != nullptr) {
    EXPECT_EQ(92, form->Series4->Count());
  }
  const QStringList labels = Labels(form->SampleReadout(40));
  EXPECT_EQ(QStringLiteral("k|x|F|") + QString::fromUtf8(c.readoutForms),
            labels.join(QLatin1Char('|')));
}

INSTANTIATE_TEST_SUITE_P(
    Sets, MainWindowForms,
    testing::Values(FormsCase{"Form1", {core::FormId::Form1}, "1", "мн-н 1"},
                    FormsCase{"Form2", {core::FormId::Form2}, "2", "мн-н 2"},
                    FormsCase{"Barycentric", {core::FormId::Barycentric}, "b", "барицентрич."},
                    FormsCase{"Form2Barycentric",
                              {core::FormId::Form2, core::FormId::Barycentric},
                              "2,b",
                              "мн-н 2|барицентрич."},
                    FormsCase{"All", core::FormSet::All(), "1,2,b",
                              "мн-н 1|мн-н 2|барицентрич.|мн-н 1 − мн-н 2|в ulp"}),
    [](const testing::TestParamInfo<FormsCase>& p) { return std::string(p.param.name); });

// The readout shows the barycentric form after form 2, as the sampler writes curve 4; hidden by
// its legend entry, its line goes and the others stay.
TEST_P(MainWindowBarycentric, TheReadoutShowsTheBarycentricFormUntilItIsHidden) {
  const ExperimentCase& c = GetParam();
  Choose(c);
  ASSERT_TRUE(Build("7", "13"));
  const QList<QByteArray> lines =
      SamplerOutput(SamplerOptions(c) << QStringLiteral("7") << QStringLiteral("13")).split('\n');
  ASSERT_EQ(1 + 4 * 92 + 1, lines.size());
  for (int k = 0; k < 92; ++k) {
    SCOPED_TRACE(k);
    const QString readout = form->SampleReadout(k);
    EXPECT_EQ((QStringList{"k", "x", "F", QString::fromUtf8("мн-н 1"), QString::fromUtf8("мн-н 2"),
                           QString::fromUtf8("барицентрич."), QString::fromUtf8("мн-н 1 − мн-н 2"),
                           QString::fromUtf8("в ulp")}),
              Labels(readout));
    const QList<QByteArray> fields = lines[1 + 4 * k + 3].split(',');
    ASSERT_EQ(4, fields.size());
    ASSERT_EQ("4", fields[1]);
    EXPECT_EQ(QString::fromLatin1(fields[3]), ReadoutValue(readout, "барицентрич."));
    EXPECT_EQ(QString::fromLatin1(fields[2]), ReadoutValue(readout, "x"));
  }

  const int k = 40;
  const QString all = form->SampleReadout(k);
  chart::TChart& chart = *form->Chart1;
  QTest::mouseClick(&chart, Qt::LeftButton, Qt::NoModifier, chart.LegendEntryRect(3).center());
  ASSERT_FALSE(form->Series4->IsVisible());
  QStringList rest = all.split(QLatin1Char('\n'));
  rest.removeAt(5);
  EXPECT_EQ(rest.join(QLatin1Char('\n')).toStdString(), form->SampleReadout(k).toStdString());
  QTest::mouseClick(&chart, Qt::LeftButton, Qt::NoModifier, chart.LegendEntryRect(3).center());
  EXPECT_EQ(all.toStdString(), form->SampleReadout(k).toStdString());
}

// A cancelled build's note names the last sample whose four points all arrived: the fourth
// series is the last to receive each sample.
TEST_P(MainWindowBarycentric, ACancelledBuildIsNotedAtTheLastSampleOfTheFourthSeries) {
  Choose(GetParam());
  {
    const testing_support::BuildCanceller canceller;
    EXPECT_TRUE(Build("1000", "10"));
  }
  ASSERT_NE(nullptr, form->Series4);
  const int complete = form->Series4->Count();
  ASSERT_GT(complete, 0);
  ASSERT_LT(complete, 10001) << "cancelled";
  EXPECT_GE(form->Series3->Count(), complete);
  const QString note = form->Chart1->Note();
  EXPECT_TRUE(note.contains(QStringLiteral("(k = %1 из 10001)").arg(complete - 1)))
      << note.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Experiments, MainWindowBarycentric,
                         testing::Values(ExperimentCase{"Barycentric", false, true},
                                         ExperimentCase{"ChebyshevBarycentric", true, true}),
                         CaseName);

// On Chebyshev nodes the forms stay near F even at N = 1000: the build draws all four curves,
// and Ctrl+F still scales the left axis to F.
TEST_F(WindowWithSettings, AChebyshevBuildOfDegree1000DrawsAndCtrlFFitsF) {
  Choose({"ChebyshevBarycentric", true, true});
  ASSERT_TRUE(Build("1000", "10"));
  ASSERT_EQ(4, form->Chart1->SeriesCount());
  for (int i = 0; i < 4; ++i) EXPECT_EQ(10001, form->Chart1->Series(i).Count()) << i;
  chart::TChart& chart = *form->Chart1;
  QApplication::processEvents();  // the repaint that scales the axes to the points
  const QCPRange automatic = chart.LeftRange();
  EXPECT_TRUE(std::isfinite(automatic.lower) && std::isfinite(automatic.upper));
  const chart::TLineSeries::Bounds f = form->Series1->PointBounds();
  form->activateWindow();  // back from the progress window
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  form->Edit2->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(form->Edit2, Qt::Key_F, Qt::ControlModifier);
  EXPECT_FALSE(chart.IsAutomaticScaling());
  const QCPRange fitted = chart.LeftRange();
  EXPECT_LT(fitted.lower, f.minY);
  EXPECT_GT(fitted.upper, f.maxY);
  EXPECT_LT(fitted.upper - fitted.lower, 1.2 * (f.maxY - f.minY));
  EXPECT_EQ(QStringLiteral("10"), form->Edit2->text());
}

}  // namespace
