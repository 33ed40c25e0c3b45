// One description of an experiment everywhere: the main window's picture caption and the errors
// window's title name the whole experiment, the default included, and the names the save dialogs
// offer carry every setting that is not the default, so that two experiments never share one.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <ostream>
#include <set>
#include <string>

#include "chart/TChart.h"
#include "core/Arithmetics.h"
#include "core/Experiment.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/WindowTestSupport.h"
#include "ui/BuildFileName.h"
#include "ui/ErrorTab.h"
#include "ui/ErrorView.h"
#include "ui/ExperimentText.h"
#include "ui/Main.h"

namespace {

using core::Arithmetic;
using core::NodeFamily;
using testing_support::MakeExperiment;
using testing_support::WithForms;

// One row of the table: `n`, `m` and `experiment` are set in the window, while `description` and
// `fileStem` are the texts expected back. `name` becomes part of the test's name, so GoogleTest
// needs it to be unique and made of letters and digits.
struct Described {
  const char* name;
  int n;
  int m;
  core::Experiment experiment;
  const char* description;
  const char* fileStem;  // the main window's names without their suffix
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Described; a failure then prints the row's name instead of its bytes.
void PrintTo(const Described& d, std::ostream* out) { *out << d.name; }

// The stems add their parts in a fixed order: nodes, arithmetic, forms. Barycentric added to forms
// 1 and 2 is a plain "-b", while a set lacking form 1 or 2 is spelled out after "-forms-". So N =
// 7, m = 13 with Chebyshev nodes, double arithmetic and barycentric alone gives
// "lagrange-7-13-chebyshev-double-forms-b".
const Described kDescribed[] = {
    {"Default", 70, 10, core::Experiment(),
     "N = 70, m = 10; равноотстоящие узлы, расширенная, формы 1 и 2", "lagrange-70-10"},
    {"Chebyshev", 5, 3, MakeExperiment(NodeFamily::Chebyshev, false),
     "N = 5, m = 3; узлы Чебышёва, расширенная, формы 1 и 2", "lagrange-5-3-chebyshev"},
    {"Double", 5, 3, MakeExperiment(NodeFamily::Equidistant, false, Arithmetic::Double),
     "N = 5, m = 3; равноотстоящие узлы, двойная, формы 1 и 2", "lagrange-5-3-double"},
    {"Single", 5, 3, MakeExperiment(NodeFamily::Equidistant, false, Arithmetic::Single),
     "N = 5, m = 3; равноотстоящие узлы, одинарная, формы 1 и 2", "lagrange-5-3-single"},
    {"Barycentric", 5, 3, MakeExperiment(NodeFamily::Equidistant, true),
     "N = 5, m = 3; равноотстоящие узлы, расширенная, формы 1, 2 и барицентрическая",
     "lagrange-5-3-b"},
    {"ChebyshevBarycentric", 200, 10, MakeExperiment(NodeFamily::Chebyshev, true),
     "N = 200, m = 10; узлы Чебышёва, расширенная, формы 1, 2 и барицентрическая",
     "lagrange-200-10-chebyshev-b"},
    {"Everything", 7, 13, MakeExperiment(NodeFamily::Chebyshev, true, Arithmetic::Double),
     "N = 7, m = 13; узлы Чебышёва, двойная, формы 1, 2 и барицентрическая",
     "lagrange-7-13-chebyshev-double-b"},
    {"Form2Barycentric", 5, 3,
     WithForms(core::Experiment(), {core::FormId::Form2, core::FormId::Barycentric}),
     "N = 5, m = 3; равноотстоящие узлы, расширенная, формы 2 и b", "lagrange-5-3-forms-2b"},
    {"Form1", 5, 3, WithForms(core::Experiment(), {core::FormId::Form1}),
     "N = 5, m = 3; равноотстоящие узлы, расширенная, форма 1", "lagrange-5-3-forms-1"},
    {"EverythingBarycentricAlone", 7, 13,
     WithForms(MakeExperiment(NodeFamily::Chebyshev, false, Arithmetic::Double),
               {core::FormId::Barycentric}),
     "N = 7, m = 13; узлы Чебышёва, двойная, форма b", "lagrange-7-13-chebyshev-double-forms-b"},
};

class ExperimentDescription : public testing_support::ShownMainWindow,
                              public testing::WithParamInterface<Described> {
protected:
  // The name the dialog of `chart`'s picture offers.
  static QString OfferedPictureName(chart::TChart& chart) {
    // Stays empty if the action never reaches the chooser, and the caller's comparison then fails.
    QString offered;
    // Stands in for the file dialog, so it must be set before the action is triggered. It records
    // the proposed name and returns a null string, as QFileDialog does when the user cancels.
    chart.SetSaveFileChooser([&offered](QWidget*, const QString& name, const QString&) {
      offered = name;
      return QString();
    });
    chart.SavePictureAction()->trigger();
    // Drops any folder, so the expected names need not depend on where the dialog would open.
    return QFileInfo(offered).fileName();
  }
};

TEST_P(ExperimentDescription, NamesTheWholeExperimentInCaptionTitleAndFileNames) {
  const Described& d = GetParam();
  // This call carries only a yes or no for the barycentric form, which cannot express a set
  // without form 1 or 2; the next call passes the whole set.
  Choose(d.experiment.nodes == NodeFamily::Chebyshev,
         d.experiment.Computes(core::FormId::Barycentric), d.experiment.arithmetic);
  ChooseForms(d.experiment.forms);
  // A message box here would mean the build was refused, and the captions and names below would
  // have no matching build to describe.
  ASSERT_TRUE(BuildWith(QString::number(d.n), QString::number(d.m)).empty());
  const QString description = QString::fromUtf8(d.description);
  const QString stem = QString::fromLatin1(d.fileStem);
  // Checks the wording by itself first, so a failure further down alone points to the window that
  // uses it.
  EXPECT_EQ(description, ui::BuildDescription(d.n, d.m, d.experiment));

  EXPECT_EQ(QStringList{description}, form->Chart1->PictureCaption());
  EXPECT_EQ(stem + QStringLiteral(".png"), OfferedPictureName(*form->Chart1));
  QString offeredPoints;
  // The points are saved through the form's own chooser, separate from the one set on the chart
  // above.
  form->SetSaveFileChooser([&offeredPoints](QWidget*, const QString& name, const QString&) {
    offeredPoints = name;
    return QString();
  });
  form->SavePointsAction()->trigger();
  EXPECT_EQ(stem + QStringLiteral(".csv"), QFileInfo(offeredPoints).fileName());

  form->btErrors->click();
  ui::ErrorView* view = form->ErrorWindow();
  ASSERT_NE(nullptr, view);
  EXPECT_EQ(QString::fromUtf8("Погрешности — ") + description, view->windowTitle());
  // `value(0)` yields an empty string for an empty caption, so a missing line fails the comparison
  // instead of stopping the run.
  EXPECT_EQ(view->windowTitle(), view->SamplesTab().Caption().value(0));
  EXPECT_EQ(view->windowTitle(), view->SweepTab().Caption().value(0));
  // `sizeof` counts the terminating zero: 9 - 1 = 8 characters are skipped, and "lagrange-5-3-b"
  // leaves "-5-3-b".
  const QString rest = stem.mid(int(sizeof "lagrange") - 1);  // "-N-m..."
  EXPECT_EQ(QStringLiteral("lagrange-errors") + rest + QStringLiteral(".png"),
            OfferedPictureName(view->SamplesTab().Chart()));
  EXPECT_EQ(QStringLiteral("lagrange-errors") + rest + QStringLiteral(".csv"),
            view->PointsFileName());
  view->close();
}

INSTANTIATE_TEST_SUITE_P(Experiments, ExperimentDescription, testing::ValuesIn(kDescribed),
                         [](const testing::TestParamInfo<Described>& p) {
                           return std::string(p.param.name);
                         });

// Every two experiments of one N and m are told apart by their names.
TEST(BuildFileName, TellsEveryExperimentApart) {
  // Equal names collapse into one entry, so a clash shows up as a smaller size at the end.
  std::set<QString> names;
  for (const NodeFamily nodes : {NodeFamily::Equidistant, NodeFamily::Chebyshev}) {
    for (const core::ArithmeticDescriptor& format : core::kArithmetics) {
      const Arithmetic arithmetic = format.id;
      // Each bit stands for the form with that index: 5 is binary 101 and picks the forms at
      // indices 0 and 2.
      for (unsigned bits = 1; bits < 8; ++bits) {  // every set of forms but the empty one
        core::Build build{};
        build.degree = 1000;
        build.pointsPerInterval = 10;
        build.experiment = MakeExperiment(nodes, false, arithmetic);
        // Clears the forms MakeExperiment put in, so that the bits alone decide the set.
        build.experiment.forms = core::FormSet();
        for (const core::FormDescriptor& f : core::kForms) {
          if ((bits >> core::IndexOf(f.id)) & 1u)
            build.experiment.forms = build.experiment.forms.With(f.id);
        }
        names.insert(ui::BuildFileName(QStringLiteral("lagrange"), build, QStringLiteral("png")));
      }
    }
  }
  // Two node families times seven form sets times the number of formats: with three formats, 42
  // distinct names.
  EXPECT_EQ(2 * 7 * core::kArithmetics.size(), names.size());
  // Uniqueness alone would accept any distinct strings, so a few names are also checked literally.
  EXPECT_TRUE(names.count(QStringLiteral("lagrange-1000-10.png")));
  EXPECT_TRUE(names.count(QStringLiteral("lagrange-1000-10-chebyshev-single-b.png")));
  EXPECT_TRUE(names.count(QStringLiteral("lagrange-1000-10-chebyshev-b.png")));
  EXPECT_TRUE(names.count(QStringLiteral("lagrange-1000-10-double-forms-2b.png")));
  EXPECT_TRUE(names.count(QStringLiteral("lagrange-1000-10-forms-12.png")) == 0)
      << "forms 1 and 2 are the default, named by nothing";
  // With no build there is nothing to describe, and the name is just the base and the suffix.
  EXPECT_EQ(QStringLiteral("lagrange.png"),
            ui::BuildFileName(QStringLiteral("lagrange"), std::nullopt, QStringLiteral("png")));
}

}  // namespace
