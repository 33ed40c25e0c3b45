// The experiment's settings in the main window: what the controls say, their shortcuts, the line
// naming the experiment the chart shows, the barycentric form's series and the picture's caption.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <memory>
#include <ostream>
#include <string>

#include "chart/TChart.h"
#include "core/Arithmetics.h"
#include "core/Experiment.h"
#include "tests/support/ModalBoxes.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/WindowTestSupport.h"
#include "ui/BuildProgress.h"
#include "ui/ExperimentSettings.h"
#include "ui/ExperimentText.h"
#include "ui/FunctionSettings.h"
#include "ui/Main.h"
#include "ui/SeriesReceiver.h"

namespace core {
void PrintTo(const Experiment& e, std::ostream* out) {
  *out << (e.nodes == NodeFamily::Chebyshev ? "Chebyshev" : "equidistant") << ", "
       << DescriptorOf(e.arithmetic).word << ", forms";
  for (const FormDescriptor& f : e.forms) *out << ' ' << f.key;
}
}  // namespace core

namespace {

using testing_support::AnswerBoxes;

using testing_support::MakeExperiment;
using testing_support::WithForms;

class Settings : public testing_support::ShownMainWindow {
protected:
  // A fatal failure in the base SetUp returns from that function alone, so it must be checked
  // before form is used. A fatal failure here keeps googletest from running the test body, so the
  // tests use settings without a null check.
  void SetUp() override {
    ShownMainWindow::SetUp();
    if (HasFatalFailure()) return;
    settings = form->Settings();
    ASSERT_NE(nullptr, settings);
  }

  // Sets the controls as a user would, with the mouse's effect but without its focus.
  void Choose(const core::Experiment& e) {
    settings->NodesBox()->setCurrentIndex(e.nodes == core::NodeFamily::Chebyshev ? 1 : 0);
    ChooseForms(e.forms);
  }

  // Fails if the build raises a message box, and quotes the first one's text; front() is read only
  // on failure, when the list has an entry. The assertion ends this helper, not the test that
  // called it.
  void Build(const char* n, const char* m) {
    const auto boxes = BuildWith(QString::fromUtf8(n), QString::fromUtf8(m));
    ASSERT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
  }

  // Taken from form in SetUp and never deleted here.
  ui::ExperimentSettings* settings = nullptr;
};

TEST_F(Settings, StartAtTheDefaultsOutOfTheTabCycleAndWithoutAShownLine) {
  EXPECT_EQ(core::Experiment(), settings->Current());
  EXPECT_TRUE(settings->ShownLine()->text().isEmpty());
  EXPECT_EQ(QPoint(712, 424), settings->pos());
  EXPECT_EQ(QSize(129, 137), settings->size());
  for (QWidget* w : std::initializer_list<QWidget*>{
           settings, settings->NodesBox(), settings->ArithmeticBox(), settings->BarycentricBox()}) {
    EXPECT_EQ(Qt::NoFocus, w->focusPolicy()) << w->metaObject()->className();
  }
  // The tab cycle with the group present, and a click into it leaves the focus where it was.
  // The function's and the interval's fields come between the exit button and N.
  const ui::FunctionSettings& function = *form->Function();
  const std::vector<QWidget*> forward = {
      form->btBuild, form->btExit, function.FormulaBox(), function.LeftEdit(), function.RightEdit(),
      form->Edit1,   form->Edit2};
  for (QWidget* next : forward) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(next, QApplication::focusWidget()) << next->objectName().toStdString();
  }
  QTest::mouseClick(settings->BarycentricBox(), Qt::LeftButton);
  EXPECT_TRUE(settings->BarycentricBox()->isChecked());
  EXPECT_EQ(form->Edit2, QApplication::focusWidget());
}

// The list offers every format in the order of the table, each with its full name as tooltip;
// the next step goes through them and from the last back to extended.
TEST_F(Settings, TheNextStepGoesThroughEveryArithmeticAndBackToExtended) {
  QComboBox* box = settings->ArithmeticBox();
  ASSERT_EQ(int(core::kArithmetics.size()), box->count());
  EXPECT_EQ(QString::fromUtf8("расшир. (80 бит)"), box->itemText(0));
  EXPECT_EQ(QString::fromUtf8("двойная (64 бита)"), box->itemText(1));
  EXPECT_EQ(QString::fromUtf8("одинарная (32 бита)"), box->itemText(2));
  const auto* model = qobject_cast<const QStandardItemModel*>(box->model());
  ASSERT_NE(nullptr, model);
  for (int i = 0; i < box->count(); ++i) {
    EXPECT_TRUE(model->item(i)->isEnabled()) << i;
    EXPECT_FALSE(box->itemData(i, Qt::ToolTipRole).toString().isEmpty()) << i;
  }
  QSignalSpy changed(settings, &ui::ExperimentSettings::Changed);
  const core::Arithmetic order[] = {core::Arithmetic::Double, core::Arithmetic::Single,
                                    core::Arithmetic::Extended};
  for (int step = 0; step < 3; ++step) {
    settings->NextArithmetic();
    EXPECT_EQ((step + 1) % 3, box->currentIndex());
    EXPECT_EQ(order[step], settings->Current().arithmetic);
    EXPECT_EQ(step + 1, changed.count());
  }
}

struct ControlsCase {
  const char* name;
  int nodesIndex;
  bool checked;
  core::Experiment expected;
};
// Found by argument-dependent lookup, so it has to stay in the namespace of its type; without it
// googletest would print the struct's bytes.
void PrintTo(const ControlsCase& c, std::ostream* out) { *out << c.name; }

class SettingsControls : public Settings, public testing::WithParamInterface<ControlsCase> {};

TEST_P(SettingsControls, SayTheExperiment) {
  const ControlsCase& c = GetParam();
  QSignalSpy changed(settings, &ui::ExperimentSettings::Changed);
  settings->NodesBox()->setCurrentIndex(c.nodesIndex);
  settings->BarycentricBox()->setChecked(c.checked);
  EXPECT_EQ(c.expected, settings->Current());
  // Setting a control to the value it already has emits nothing, and each test starts at the
  // defaults. Chebyshev alone gives 1 + 0 = 1, both controls 1 + 1 = 2, the defaults 0.
  EXPECT_EQ(int(c.nodesIndex != 0) + int(c.checked), changed.count()) << "once for each control";
}

// The name becomes part of the test's name, so it must be unique within the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    States, SettingsControls,
    testing::Values(
        ControlsCase{"Defaults", 0, false, core::Experiment()},
        ControlsCase{"Chebyshev", 1, false, MakeExperiment(core::NodeFamily::Chebyshev, false)},
        ControlsCase{"Barycentric", 0, true, MakeExperiment(core::NodeFamily::Equidistant, true)},
        ControlsCase{"ChebyshevBarycentric", 1, true,
                     MakeExperiment(core::NodeFamily::Chebyshev, true)}),
    [](const testing::TestParamInfo<ControlsCase>& p) { return std::string(p.param.name); });

// A click on each form's box as a user gives it: every set of forms the boxes can say is the
// experiment's, and the main chart draws exactly the curves of that set.
struct FormsCase {
  const char* name;
  core::FormSet forms;
  int form1Points;  // of N = 5, m = 10: 51 drawn, 0 left empty
  int form2Points;
};
void PrintTo(const FormsCase& c, std::ostream* out) { *out << c.name; }

class SettingsForms : public Settings, public testing::WithParamInterface<FormsCase> {};

TEST_P(SettingsForms, SayTheSetAndTheChartDrawsItsCurves) {
  const FormsCase& c = GetParam();
  QSignalSpy changed(settings, &ui::ExperimentSettings::Changed);
  // Checked first, then unchecked, so that no click is refused on the way.
  for (const core::FormDescriptor& f : c.forms) {
    if (!settings->FormBox(f.id)->isChecked())
      QTest::mouseClick(settings->FormBox(f.id), Qt::LeftButton);
  }
  for (const core::FormDescriptor& f : core::kForms) {
    if (!c.forms.Has(f.id) && settings->FormBox(f.id)->isChecked()) {
      QTest::mouseClick(settings->FormBox(f.id), Qt::LeftButton);
    }
  }
  core::Experiment expected;
  expected.forms = c.forms;
  EXPECT_EQ(expected, settings->Current());
  for (const core::FormDescriptor& f : core::kForms) {
    EXPECT_EQ(c.forms.Has(f.id), settings->FormBox(f.id)->isChecked()) << f.title;
  }
  EXPECT_EQ(changed.count() > 0, c.forms != core::kDefaultForms);
  Build("5", "10");
  EXPECT_EQ(51, form->Series1->Count());
  EXPECT_EQ(c.form1Points, form->Series2->Count());
  EXPECT_EQ(c.form2Points, form->Series3->Count());
  const bool barycentric = c.forms.Has(core::FormId::Barycentric);
  ASSERT_EQ(barycentric, form->Series4 != nullptr);
  if (barycentric) {
    EXPECT_EQ(51, form->Series4->Count());
  }
  EXPECT_EQ(c.forms, form->ShownBuild()->experiment.forms);
}

INSTANTIATE_TEST_SUITE_P(
    Sets, SettingsForms,
    testing::Values(
        FormsCase{"Default", core::kDefaultForms, 51, 51},
        FormsCase{"All", core::FormSet::All(), 51, 51},
        FormsCase{"Form1", {core::FormId::Form1}, 51, 0},
        FormsCase{"Form2", {core::FormId::Form2}, 0, 51},
        FormsCase{"Barycentric", {core::FormId::Barycentric}, 0, 0},
        FormsCase{"Form2Barycentric", {core::FormId::Form2, core::FormId::Barycentric}, 0, 51},
        FormsCase{"Form1Barycentric", {core::FormId::Form1, core::FormId::Barycentric}, 51, 0}),
    [](const testing::TestParamInfo<FormsCase>& p) { return std::string(p.param.name); });

// The last checked form's box stays checked, by a click or by Ctrl+3, and nothing changes.
TEST_F(Settings, TheLastCheckedFormStaysChecked) {
  for (const core::FormId only :
       {core::FormId::Form1, core::FormId::Form2, core::FormId::Barycentric}) {
    for (const core::FormDescriptor& f : core::kForms) settings->FormBox(f.id)->setChecked(true);
    for (const core::FormDescriptor& f : core::kForms) {
      if (f.id != only) settings->FormBox(f.id)->setChecked(false);
    }
    const core::FormSet alone{only};
    ASSERT_EQ(alone, settings->Current().forms);
    QSignalSpy changed(settings, &ui::ExperimentSettings::Changed);
    QTest::mouseClick(settings->FormBox(only), Qt::LeftButton);
    EXPECT_TRUE(settings->FormBox(only)->isChecked()) << core::DescriptorOf(only).title;
    EXPECT_EQ(alone, settings->Current().forms);
    EXPECT_EQ(0, changed.count());
  }
  // Barycentric alone: Ctrl+3 is refused as the click is.
  form->Edit1->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(form->Edit1, Qt::Key_3, Qt::ControlModifier);
  EXPECT_EQ(core::FormSet{core::FormId::Barycentric}, settings->Current().forms);
}

// The new boxes take no focus, come after the barycentric box and keep the group's rows.
TEST_F(Settings, TheFormBoxesFollowTheBarycentricBoxOutOfTheTabCycle) {
  QCheckBox* one = settings->FormBox(core::FormId::Form1);
  QCheckBox* two = settings->FormBox(core::FormId::Form2);
  EXPECT_EQ(QString::fromUtf8("форма 1"), one->text());
  EXPECT_EQ(QString::fromUtf8("форма 2"), two->text());
  EXPECT_EQ(QRect(0, 69, 129, 16), settings->BarycentricBox()->geometry());
  for (QCheckBox* box : {one, two}) {
    EXPECT_EQ(Qt::NoFocus, box->focusPolicy());
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(settings->rect().contains(box->geometry()));
    EXPECT_GE(box->geometry().top(), settings->BarycentricBox()->geometry().bottom());
    EXPECT_LE(box->sizeHint().width(), box->width()) << box->text().toStdString();
  }
  EXPECT_FALSE(one->geometry().intersects(two->geometry()));
  const QObjectList& children = settings->children();
  EXPECT_LT(children.indexOf(settings->BarycentricBox()), children.indexOf(one));
  EXPECT_LT(children.indexOf(one), children.indexOf(two));
}

// Each shortcut from each field: pressed once it changes the settings, as often as its list has
// entries (twice, three times for the arithmetic) it brings them back;
// the field keeps its text and the focus.
struct ShortcutCase {
  const char* name;
  Qt::Key key;
  bool fromN;  // from the N field, else from the m field
  core::Experiment once;
  int cycle = 2;  // presses that bring the settings back
};
void PrintTo(const ShortcutCase& c, std::ostream* out) { *out << c.name; }

class SettingsShortcut : public Settings, public testing::WithParamInterface<ShortcutCase> {};

TEST_P(SettingsShortcut, ChangesTheSettingsAndTypesNothing) {
  const ShortcutCase& c = GetParam();
  QLineEdit* field = c.fromN ? form->Edit1 : form->Edit2;
  field->setText(QStringLiteral("12"));
  field->setFocus(Qt::OtherFocusReason);
  field->setCursorPosition(1);
  QTest::keyClick(field, c.key, Qt::ControlModifier);
  EXPECT_EQ(c.once, settings->Current());
  for (int press = 1; press < c.cycle; ++press) {
    EXPECT_NE(core::Experiment(), settings->Current()) << "after " << press << " presses";
    QTest::keyClick(field, c.key, Qt::ControlModifier);
  }
  EXPECT_EQ(core::Experiment(), settings->Current());
  EXPECT_EQ(QStringLiteral("12"), field->text());
  EXPECT_EQ(field, QApplication::focusWidget());
  EXPECT_TRUE(settings->ShownLine()->text().isEmpty()) << "nothing is built by a change";
  EXPECT_EQ(0, form->Series1->Count());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SettingsShortcut,
    testing::Values(
        ShortcutCase{"Ctrl1FromN", Qt::Key_1, true,
                     MakeExperiment(core::NodeFamily::Chebyshev, false)},
        ShortcutCase{"Ctrl1FromM", Qt::Key_1, false,
                     MakeExperiment(core::NodeFamily::Chebyshev, false)},
        ShortcutCase{"Ctrl2FromN", Qt::Key_2, true,
                     MakeExperiment(core::NodeFamily::Equidistant, false, core::Arithmetic::Double),
                     3},
        ShortcutCase{"Ctrl2FromM", Qt::Key_2, false,
                     MakeExperiment(core::NodeFamily::Equidistant, false, core::Arithmetic::Double),
                     3},
        ShortcutCase{"Ctrl3FromN", Qt::Key_3, true,
                     MakeExperiment(core::NodeFamily::Equidistant, true)},
        ShortcutCase{"Ctrl3FromM", Qt::Key_3, false,
                     MakeExperiment(core::NodeFamily::Equidistant, true)}),
    [](const testing::TestParamInfo<ShortcutCase>& p) { return std::string(p.param.name); });

// The line under the settings and the saved picture's caption name the experiment of the last
// build, whatever the controls say since; the line says so when they say another.
struct ShownCase {
  const char* name;
  core::Experiment experiment;
  const char* line;
  // For the default experiment the caption stops after N and m; otherwise "; " and the
  // experiment's text follow.
  const char* caption;
};
void PrintTo(const ShownCase& c, std::ostream* out) { *out << c.name; }

class SettingsShown : public Settings, public testing::WithParamInterface<ShownCase> {};

TEST_P(SettingsShown, NameTheLastBuildsExperiment) {
  const ShownCase& c = GetParam();
  Choose(c.experiment);
  Build("7", "13");
  EXPECT_EQ(QString::fromUtf8(c.line), settings->ShownLine()->text());
  EXPECT_EQ(QStringList{QString::fromUtf8(c.caption)}, form->Chart1->PictureCaption());
  ASSERT_TRUE(form->ShownBuild().has_value());
  EXPECT_EQ(c.experiment, form->ShownBuild()->experiment);

  // Changing the controls, or a build that fails before it starts, leaves both naming the chart,
  // and the line says that the controls differ.
  Choose(MakeExperiment(core::NodeFamily::Chebyshev,
                        !c.experiment.Computes(core::FormId::Barycentric)));
  form->Edit1->setText(QStringLiteral("abc"));
  const auto boxes = AnswerBoxes([&] { form->btBuild->click(); });
  EXPECT_EQ(1u, boxes.size());
  EXPECT_EQ(QString::fromUtf8(c.line) + QString::fromUtf8("\nизменено — постройте заново"),
            settings->ShownLine()->text());
  EXPECT_EQ(QStringList{QString::fromUtf8(c.caption)}, form->Chart1->PictureCaption());
}

INSTANTIATE_TEST_SUITE_P(
    Experiments, SettingsShown,
    testing::Values(
        ShownCase{"Defaults", core::Experiment(),
                  "показано: равноотстоящие узлы, расширенная, формы 1 и 2",
                  "N = 7, m = 13; равноотстоящие узлы, расширенная, формы 1 и 2"},
        ShownCase{"Chebyshev", MakeExperiment(core::NodeFamily::Chebyshev, false),
                  "показано: узлы Чебышёва, расширенная, формы 1 и 2",
                  "N = 7, m = 13; узлы Чебышёва, расширенная, формы 1 и 2"},
        ShownCase{"Barycentric", MakeExperiment(core::NodeFamily::Equidistant, true),
                  "показано: равноотстоящие узлы, расширенная, формы 1, 2 и барицентрическая",
                  "N = 7, m = 13; равноотстоящие узлы, расширенная, формы 1, 2 и барицентрическая"},
        ShownCase{"Form2Barycentric",
                  WithForms(core::Experiment(), {core::FormId::Form2, core::FormId::Barycentric}),
                  "показано: равноотстоящие узлы, расширенная, формы 2 и b",
                  "N = 7, m = 13; равноотстоящие узлы, расширенная, формы 2 и b"},
        ShownCase{"BarycentricAlone",
                  WithForms(MakeExperiment(core::NodeFamily::Chebyshev, false),
                            {core::FormId::Barycentric}),
                  "показано: узлы Чебышёва, расширенная, форма b",
                  "N = 7, m = 13; узлы Чебышёва, расширенная, форма b"}),
    [](const testing::TestParamInfo<ShownCase>& p) { return std::string(p.param.name); });

// The double arithmetic is named in the text of the experiment.
// The caption names every arithmetic by its word, single precision too, which the window offers
// later.
TEST(ExperimentText, NamesTheSingleArithmetic) {
  const core::Experiment e =
      MakeExperiment(core::NodeFamily::Equidistant, false, core::Arithmetic::Single);
  EXPECT_EQ(QString::fromUtf8("равноотстоящие узлы, одинарная, формы 1 и 2"),
            ui::ExperimentText(e));
}

TEST(ExperimentText, NamesTheDoubleArithmetic) {
  const core::Experiment e =
      MakeExperiment(core::NodeFamily::Chebyshev, true, core::Arithmetic::Double);
  EXPECT_EQ(QString::fromUtf8("узлы Чебышёва, двойная, формы 1, 2 и барицентрическая"),
            ui::ExperimentText(e));
  EXPECT_EQ(
      QString::fromUtf8("N = 1, m = 2; узлы Чебышёва, двойная, формы 1, 2 и барицентрическая"),
      ui::BuildDescription(1, 2, e));
}

// How many pixels of the image's area are of the colour.
int Count(const QImage& image, const QRect& area, const QColor& colour) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) count += image.pixelColor(x, y) == colour;
  }
  return count;
}

// Three builds, without, with and again without the form, show that the series comes and goes at a
// build and not at the click on the box.
TEST_F(Settings, TheBarycentricSeriesIsThereOnlyWhileTheChartShowsIt) {
  chart::TChart& chart = *form->Chart1;
  Build("5", "10");
  ASSERT_EQ(3, chart.SeriesCount()) << "the defaults draw the three series alone";
  EXPECT_EQ(nullptr, form->Series4);
  // Kept as a copy to compare with twice: the legend must grow for the fourth entry and later
  // return to exactly this rectangle.
  const QRect legendOfThree = chart.LegendRect();

  settings->BarycentricBox()->setChecked(true);
  EXPECT_EQ(3, chart.SeriesCount()) << "a change applies at the next build";
  Build("5", "10");
  ASSERT_EQ(4, chart.SeriesCount());
  ASSERT_NE(nullptr, form->Series4);
  // Series are indexed from 0, so index 3 is the fourth, and Series4 must point to that very
  // object.
  EXPECT_EQ(&chart.Series(3), form->Series4);
  EXPECT_EQ(QString::fromUtf8("барицентрич. форма"), form->Series4->Title());
  const QColor green(0, 176, 0);
  EXPECT_EQ(green, chart::ToQColor(form->Series4->SeriesColor()));
  EXPECT_GT(chart.LegendRect().height(), legendOfThree.height());

  // N = 5 and m = 10 give 5 * 10 + 1 = 51 samples. The series is then emptied so that the later
  // count comes from the receiver alone.
  EXPECT_EQ(51, form->Series4->Count()) << "the build draws the barycentric form";
  form->Series4->Clear();

  // Curve 4's points go to it, drawn on top of the others.
  {
    // Declared before the receiver, which takes it by reference, so it is destroyed after it. The
    // total covers four curves of 51 points.
    ui::BuildProgress progress(form.get(), 4 * 51);
    ui::SeriesReceiver receiver(*form->Series1, *form->Series2, *form->Series3, progress,
                                form->Series4);
    // Reuses form 2's y values, with x from 0 to 50 / 25.0 = 2, so that curve 4 falls on top of
    // form 2.
    for (int i = 0; i <= 50; ++i) receiver.ReceivePoint(4, i / 25.0, form->Series3->YValue(i));
  }
  EXPECT_EQ(51, form->Series4->Count());
  // Still the 51 points of the build: curve 4's points did not land in form 2's series.
  EXPECT_EQ(51, form->Series3->Count());
  chart.RepaintNow();
  const QImage picture = chart.grab().toImage();
  EXPECT_GT(Count(picture, chart.PlotRect(), green), 100);
  // Yellow is form 2's colour; none left in the plot proves the drawing order, since the fourth
  // series has to cover it completely.
  EXPECT_EQ(0, Count(picture, chart.PlotRect(), QColor(255, 255, 0)))
      << "form 2 lies under the barycentric form";
  EXPECT_GT(Count(picture, chart.LegendEntryRect(3), green), 10);

  settings->BarycentricBox()->setChecked(false);
  Build("5", "10");
  EXPECT_EQ(3, chart.SeriesCount());
  // The pointer must be null again, as other code tells by it whether the fourth series exists.
  EXPECT_EQ(nullptr, form->Series4);
  EXPECT_EQ(legendOfThree, chart.LegendRect());
  chart.RepaintNow();
  // Searches the whole widget, so a leftover legend entry would be found as well as a leftover
  // curve.
  EXPECT_EQ(0, Count(chart.grab().toImage(), chart.rect(), green));
}

// Without the barycentric series, curve 4's points are left out.
TEST_F(Settings, CurveFourWithoutItsSeriesIsLeftOut) {
  ui::BuildProgress progress(form.get(), 4);
  // Built without the last argument, as there is no fourth series to hand over.
  ui::SeriesReceiver receiver(*form->Series1, *form->Series2, *form->Series3, progress);
  receiver.ReceivePoint(4, 0.5, 1.0);
  // Sent after the dropped point to show that the receiver goes on working: form 2's series ends
  // with 1 point, not 2.
  receiver.ReceivePoint(3, 0.5, 1.0);
  EXPECT_EQ(0, form->Series1->Count());
  EXPECT_EQ(0, form->Series2->Count());
  EXPECT_EQ(1, form->Series3->Count());
}

}  // namespace
