// The function's and the interval's fields of the main window: where they stand, what choosing a
// preset fills in, Enter building from each of them, the window's wording of every refusal, and
// how the legend, the captions, the titles and the file names name a function and an interval.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <memory>
#include <ostream>
#include <string>

#include "chart/TChart.h"
#include "chart/TLineSeries.h"
#include "core/Arithmetics.h"
#include "core/Experiment.h"
#include "core/FunctionPresets.h"
#include "tests/support/ModalBoxes.h"
#include "tests/ui/WindowTestSupport.h"
#include "ui/BuildFileName.h"
#include "ui/ErrorTab.h"
#include "ui/ErrorView.h"
#include "ui/ExperimentSettings.h"
#include "ui/ExperimentText.h"
#include "ui/FunctionSettings.h"
#include "ui/FunctionTexts.h"
#include "ui/Main.h"
#include "ui/SeriesStyle.h"

namespace {

using testing_support::AnswerBoxes;

// An experiment of the exercise's nodes and forms with a typed formula (none: the built-in F) on
// [a, b].
core::Experiment WithFunction(const char* formula, const char* a, const char* b,
                              core::Arithmetic arithmetic = core::Arithmetic::Extended) {
  core::Experiment experiment;
  experiment.arithmetic = arithmetic;
  // A null formula leaves experiment.function empty, and the empty pointer is what stands for the
  // built-in F. Parsing the exercise's text here instead would give a formula, which the tests
  // below expect to differ from F.
  if (formula != nullptr)
    experiment.function = std::make_shared<const core::Formula>(core::Formula::Parse(formula));
  // The ends are passed as texts and read in the given arithmetic, so an expected interval goes
  // through the same parsing as the typed one. The captions rely on this too: 1e1 is shown as
  // typed, not as 10.
  experiment.interval = core::Interval::Parse(a, b, arithmetic);
  return experiment;
}

// Base of the window tests here: it adds the function's group and ways to fill it to the shown
// main window, which supplies form, Choose and BuildWith. Type and ChoosePreset only change the
// fields; a test has to start a build itself.
class FunctionFields : public testing_support::ShownMainWindow {
protected:
  void SetUp() override {
    ShownMainWindow::SetUp();
    // A fatal assertion in the base SetUp returns only from that function, so without this check
    // the next line could use a form that was never set up.
    if (HasFatalFailure()) return;
    function = form->Function();
    ASSERT_NE(nullptr, function);
  }

  // Sets the texts as they are, without choosing a list entry: setEditText does not emit
  // activated, so a preset cannot overwrite the ends that follow.
  void Type(const QString& formula, const QString& a, const QString& b) {
    function->FormulaBox()->setEditText(formula);
    function->LeftEdit()->setText(a);
    function->RightEdit()->setText(b);
  }
  void Type(const char* formula, const char* a, const char* b) {
    Type(QString::fromUtf8(formula), QString::fromUtf8(a), QString::fromUtf8(b));
  }
  // As a user chooses the list's entry.
  void ChoosePreset(int index) {
    function->FormulaBox()->setCurrentIndex(index);
    // Qt emits activated only when the user chooses an entry, not when setCurrentIndex is called
    // from code. The test therefore emits it itself, or whatever the window does on that signal
    // would not run.
    emit function->FormulaBox()->activated(index);
  }

  // Borrowed from the form and never deleted here; SetUp fills it again for each test.
  ui::FunctionSettings* function = nullptr;
};

TEST_F(FunctionFields, StartWithTheExercisesFOnZeroToTwoAboveNAndM) {
  EXPECT_EQ(QPoint(712, 8), function->pos());
  // data() carries no length, so the text is read up to its terminating zero; the constant has to
  // stay a zero-terminated literal.
  EXPECT_EQ(QString::fromUtf8(ui::kExerciseFormula.data()), function->FormulaBox()->currentText());
  EXPECT_EQ(QStringLiteral("0"), function->LeftEdit()->text());
  EXPECT_EQ(QStringLiteral("2"), function->RightEdit()->text());
  EXPECT_EQ(core::Experiment(), form->Settings()->Current());
  EXPECT_EQ(nullptr, form->Settings()->Current().function) << "the built-in F, not a formula";
  // Nothing of the group is clipped, and it stays clear of the labels N and m and of the chart.
  const QRect group = function->geometry();
  EXPECT_LE(group.bottom(), form->Label1->geometry().top());
  EXPECT_GT(group.left(), form->Chart1->geometry().right());
  EXPECT_LE(group.right(), form->Label2->parentWidget()->width());
  // Direct children only: a widget's geometry is in its parent's coordinates, so that of a deeper
  // one, such as the combo box's own line edit, cannot be compared with the group's rectangle.
  for (const QWidget* child : function->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    EXPECT_TRUE(function->rect().contains(child->geometry())) << child->metaObject()->className();
  }
  // A label narrower than its size hint would cut its text. Labels at any depth will do here,
  // since each is measured against itself.
  for (const QLabel* label : function->findChildren<QLabel*>()) {
    EXPECT_LE(label->sizeHint().width(), label->width()) << label->text().toStdString();
  }
}

// Choosing an entry of the list sets the formula and the preset's usual interval; the formula
// stays editable, and what the build reads is the preset.
class PresetChoice : public FunctionFields, public testing::WithParamInterface<int> {};

TEST_P(PresetChoice, FillsTheFormulaAndTheInterval) {
  const core::FunctionPreset& preset = core::kFunctionPresets[std::size_t(GetParam())];
  // Puts in values other than those the window starts with, so that a choice that fills in nothing
  // cannot pass for the preset whose formula and ends are the initial ones.
  Type("x", "5", "7");
  ChoosePreset(GetParam());
  // A preset with an empty formula stands for the built-in F: the box must show the exercise's
  // text for it, while the experiment read back must hold no formula.
  const std::string formula =
      preset.formula.empty() ? std::string(ui::kExerciseFormula) : std::string(preset.formula);
  EXPECT_EQ(formula, function->FormulaBox()->currentText().toStdString());
  EXPECT_TRUE(function->FormulaBox()->isEditable());
  EXPECT_EQ(QString::number(preset.left), function->LeftEdit()->text());
  EXPECT_EQ(QString::number(preset.right), function->RightEdit()->text());
  const core::Experiment read = form->Settings()->Current();
  // The pointers into the toUtf8() temporaries stay valid until the whole expression ends, which
  // covers the call. Moving them into variables first would need the byte arrays kept as well.
  EXPECT_EQ(WithFunction(preset.formula.empty() ? nullptr : formula.c_str(),
                         QString::number(preset.left).toUtf8().constData(),
                         QString::number(preset.right).toUtf8().constData()),
            read);
  EXPECT_EQ(preset.formula.empty(), read.function == nullptr);
  EXPECT_DOUBLE_EQ(preset.left, read.interval.LeftApprox());
  EXPECT_DOUBLE_EQ(preset.right, read.interval.RightApprox());
}

// Range leaves out its upper bound, so the indices run from 0 to size() - 1 and a preset added to
// the table is tested without a change here.
INSTANTIATE_TEST_SUITE_P(Presets, PresetChoice,
                         testing::Range(0, int(core::kFunctionPresets.size())),
                         [](const testing::TestParamInfo<int>& p) {
                           // The preset's name becomes part of the test's name, so it must be
                           // unique, not empty, and made of letters, digits and underscores only.
                           return std::string(core::kFunctionPresets[std::size_t(p.param)].name);
                         });

TEST_F(FunctionFields, TheExercisesTextIsTheBuiltInFAndAnyOtherTextAFormula) {
  // Spaces around the text and other spellings of the ends must not matter: 0.0 and 2e0 have the
  // values 0 and 2, so the result equals a default experiment.
  Type(QStringLiteral("  ") + QString::fromUtf8(ui::kExerciseFormula.data()) + QStringLiteral(" "),
       QStringLiteral("0.0"), QStringLiteral("2e0"));
  EXPECT_EQ(core::Experiment(), form->Settings()->Current());
  EXPECT_TRUE(form->Settings()->Current().IsDefault());
  // Mathematically the same function with its factors reordered. The text decides, not the
  // meaning, so this one is kept as a formula.
  Type("sqrt(x)*x/(sqrt(x*10*x+1)*(x*x+1))", "0", "2");
  const core::Experiment typed = form->Settings()->Current();
  ASSERT_NE(nullptr, typed.function);
  EXPECT_EQ("sqrt(x)*x/(sqrt(x*10*x+1)*(x*x+1))", typed.function->Text());
  EXPECT_FALSE(typed.IsDefault());
}

TEST_F(FunctionFields, TheEndsAreReadInTheChosenArithmetic) {
  Type("x", "-1", "1e300");
  EXPECT_NO_THROW(form->Settings()->Current());
  // The fields keep their texts and only the arithmetic changes. 1e300 fits a double but is far
  // above the largest single, about 3.4e38, so the same text is now refused.
  Choose(false, false, core::Arithmetic::Single);
  EXPECT_THROW(form->Settings()->Current(), core::EIntervalError) << "beyond the singles";
}

// Enter or Return in any of the three fields builds, as the build button does.
struct EnterCase {
  const char* name;
  int field;  // 0 the formula, 1 a, 2 b
  Qt::Key key;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in its reports,
// instead of the bytes of the struct.
void PrintTo(const EnterCase& c, std::ostream* out) { *out << c.name; }

class EnterInAField : public FunctionFields, public testing::WithParamInterface<EnterCase> {};

TEST_P(EnterInAField, Builds) {
  form->Edit1->setText(QStringLiteral("5"));
  // The order must match the numbering of EnterCase::field.
  QWidget* const fields[] = {function->FormulaBox(), function->LeftEdit(), function->RightEdit()};
  QWidget* field = fields[GetParam().field];
  field->setFocus(Qt::TabFocusReason);
  const auto boxes = AnswerBoxes([&] { QTest::keyClick(field, GetParam().key); });
  // The streamed part is evaluated only when the check fails, that is when there is a box, so
  // front() is never called on an empty list.
  EXPECT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
  // N = 5 with m = 10 steps between neighbouring nodes gives 5 * 10 + 1 = 51 points. Only N was
  // set, so m comes from the window's initial value.
  EXPECT_EQ(51, form->Series1->Count());
  ASSERT_TRUE(form->ShownBuild().has_value());
  EXPECT_EQ(5, form->ShownBuild()->degree);
}

// Qt has two key codes, Key_Return for the main keyboard and Key_Enter for the keypad, and a
// handler that knows only one would miss the other. Both are tried on the formula, one on each
// end.
const EnterCase kEnterCases[] = {
    {"FormulaReturn", 0, Qt::Key_Return},
    {"FormulaEnter", 0, Qt::Key_Enter},
    {"LeftReturn", 1, Qt::Key_Return},
    {"RightEnter", 2, Qt::Key_Enter},
};

INSTANTIATE_TEST_SUITE_P(Fields, EnterInAField, testing::ValuesIn(kEnterCases),
                         [](const testing::TestParamInfo<EnterCase>& p) {
                           return std::string(p.param.name);
                         });

// A formula or an interval refused: a message box in the window's words, and the chart keeps the
// last build's points, legend and caption.
struct Refusal {
  const char* name;
  const char* formula;
  const char* a;
  const char* b;
  const char* message;
};

void PrintTo(const Refusal& c, std::ostream* out) { *out << c.name; }

class RefusedInput : public FunctionFields, public testing::WithParamInterface<Refusal> {};

TEST_P(RefusedInput, ShowsItsMessageAndKeepsWhatIsShown) {
  ASSERT_TRUE(BuildWith(QStringLiteral("5"), QStringLiteral("10")).empty());
  const QStringList caption = form->Chart1->PictureCaption();
  const QString legend = form->Series1->Title();
  // Index 50 is the last of the 51 points. It is later compared exactly, which is right because a
  // refused build must not compute it again.
  const double lastY = form->Series2->YValue(50);
  const Refusal& r = GetParam();
  Type(r.formula, r.a, r.b);
  // N = 6 is itself valid and differs from the build shown: had the refused build started, the
  // count could reach 61 and the degree would be 6.
  const auto boxes = BuildWith(QStringLiteral("6"), QStringLiteral("10"));
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ(QString::fromUtf8(r.message), boxes.front().text);
  EXPECT_EQ(QMessageBox::Critical, boxes.front().icon);
  EXPECT_EQ(51, form->Series1->Count());
  EXPECT_EQ(51, form->Series2->Count());
  EXPECT_EQ(lastY, form->Series2->YValue(50));
  EXPECT_EQ(legend, form->Series1->Title());
  EXPECT_EQ(caption, form->Chart1->PictureCaption());
  EXPECT_EQ(5, form->ShownBuild()->degree);
  EXPECT_TRUE(form->ShownBuildIsComplete());
}

// Positions count from 1, and a text that ends too early is reported one past its end: sin(x has
// five characters, so the missing parenthesis is at 6. Equal ends are refused like reversed ones,
// since a must be strictly less than b. 1e99999 is beyond even the extended format.
const Refusal kRefusals[] = {
    {"UnclosedParenthesis", "sin(x", "0", "2", "Ошибка в формуле, позиция 6: ожидалась «)»."},
    {"UnknownName", "2*foo(x)", "0", "2", "Ошибка в формуле, позиция 3: неизвестное имя «foo»."},
    {"Empty", "   ", "0", "2", "Формула пуста."},
    {"MissingOperand", "x+", "0", "2",
     "Ошибка в формуле, позиция 3: ожидалось число, x, имя или «(»."},
    {"Reversed", "x", "2", "1", "Левый конец интервала a должен быть меньше правого b."},
    {"Empty interval", "x", "1", "1", "Левый конец интервала a должен быть меньше правого b."},
    {"LeftNotANumber", "x", "abc", "1",
     "«abc» — не число: конец интервала a должен быть десятичным числом."},
    {"RightInfinite", "x", "0", "inf", "Конец интервала b должен быть конечным числом."},
    {"RightOutOfRange", "x", "0", "1e99999",
     "Конец интервала b = 1e99999 вне диапазона чисел формата."},
};

INSTANTIATE_TEST_SUITE_P(Inputs, RefusedInput, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<Refusal>& p) {
                           std::string name = p.param.name;
                           // Test names may not contain spaces, so "Empty interval" becomes
                           // Emptyinterval, which still differs from the case Empty. The name is
                           // copied first because the parameter is const.
                           std::erase(name, ' ');
                           return name;
                         });

TEST_F(FunctionFields, TheShownLineSaysWhenTheFunctionOrTheIntervalHasChanged) {
  Type("exp(x)", "0", "1");
  ASSERT_TRUE(BuildWith(QStringLiteral("5"), QStringLiteral("10")).empty());
  const QString shown = form->Settings()->ShownLine()->text();
  EXPECT_FALSE(shown.contains(QString::fromUtf8("изменено")));
  // A trailing space or 1.0 in place of 1 leaves the function and the interval as they were, so
  // the line must stay the same to the letter.
  for (const auto& [formula, a, b] : {std::array<const char*, 3>{"exp(x) ", "0", "1"},
                                      std::array<const char*, 3>{"exp(x)", "0", "1.0"}}) {
    Type(formula, a, b);
    EXPECT_EQ(shown, form->Settings()->ShownLine()->text()) << "the same function and interval";
  }
  // The last two rows cannot be read at all, an unclosed parenthesis and an empty end. They too
  // must count as changed, and updating the line must not throw.
  for (const auto& [formula, a, b] : {std::array<const char*, 3>{"exp(2*x)", "0", "1"},
                                      std::array<const char*, 3>{"exp(x)", "0", "2"},
                                      std::array<const char*, 3>{"exp(x", "0", "1"},
                                      std::array<const char*, 3>{"exp(x)", "", "1"}}) {
    Type(formula, a, b);
    EXPECT_TRUE(form->Settings()->ShownLine()->text().contains(QString::fromUtf8("изменено")))
        << formula << " on [" << a << ", " << b << "]";
  }
}

// How a build names its function and interval: the legend, the captions and titles, the files.
struct Named {
  const char* name;
  const char* formula;  // none: the exercise's F
  const char* a;
  const char* b;
  // The whole title, with its leading space and closing semicolon.
  const char* legend;
  const char* description;
  // The picture's file name without its extension; the name of the errors' file is derived from it
  // as well.
  const char* fileStem;
};

void PrintTo(const Named& c, std::ostream* out) { *out << c.name; }

// What equals the default is left out of the description and the file name: the built-in F, and
// the interval [0, 2] however it is written. A formula whose text is a preset's gives the file
// that preset's name, as with runge, and any other gives just "formula", so two typed formulas can
// share a stem. Ends appear as typed, 1e1 and not 10.
const Named kNamed[] = {
    {"Default", nullptr, "0", "2", " F:=x*sqrt(x)/((1+x*x)*sqrt(1+10*x*x));",
     "N = 5, m = 10; равноотстоящие узлы, расширенная, формы 1 и 2", "lagrange-5-10"},
    {"DefaultWrittenOtherwise", nullptr, "0.0", "2e0", " F:=x*sqrt(x)/((1+x*x)*sqrt(1+10*x*x));",
     "N = 5, m = 10; равноотстоящие узлы, расширенная, формы 1 и 2", "lagrange-5-10"},
    {"Runge", "1/(1+25*x^2)", "-1", "1", " F:=1/(1+25*x^2);",
     "N = 5, m = 10; F:=1/(1+25*x^2), x ∈ [-1, 1]; равноотстоящие узлы, расширенная, формы 1 и 2",
     "lagrange-5-10-runge-a-1-b1"},
    {"TypedFormula", "x^3 - x", "0", "2", " F:=x^3 - x;",
     "N = 5, m = 10; F:=x^3 - x; равноотстоящие узлы, расширенная, формы 1 и 2",
     "lagrange-5-10-formula"},
    {"IntervalOnly", nullptr, "0.5", "1e1", " F:=x*sqrt(x)/((1+x*x)*sqrt(1+10*x*x));",
     "N = 5, m = 10; x ∈ [0.5, 1e1]; равноотстоящие узлы, расширенная, формы 1 и 2",
     "lagrange-5-10-a0.5-b1e1"},
    {"TheExercisesFTyped", "sqrt(x)*x/(sqrt(x*10*x+1)*(x*x+1))", "0", "2",
     " F:=sqrt(x)*x/(sqrt(x*10*x+1)*(x*x+1));",
     "N = 5, m = 10; F:=sqrt(x)*x/(sqrt(x*10*x+1)*(x*x+1)); равноотстоящие узлы, расширенная, "
     "формы 1 и 2",
     "lagrange-5-10-formula"},
};

class FunctionNamed : public FunctionFields, public testing::WithParamInterface<Named> {
protected:
  // Learns the name by standing in for the file dialog: the chooser notes what it is offered and
  // returns an empty string, so no file is chosen.
  static QString OfferedPictureName(chart::TChart& chart) {
    QString offered;
    chart.SetSaveFileChooser([&offered](QWidget*, const QString& name, const QString&) {
      offered = name;
      return QString();
    });
    // The chooser has to run before trigger() returns, as the name is read right after; it writes
    // to a local of this call, so every call sets its own chooser first.
    chart.SavePictureAction()->trigger();
    return QFileInfo(offered).fileName();
  }
};

TEST_P(FunctionNamed, InTheLegendCaptionsTitlesAndFileNames) {
  const Named& d = GetParam();
  // Without a formula the exercise's text is typed, which the window reads as the built-in F; the
  // expected description below is made with a null formula accordingly.
  Type(d.formula != nullptr ? d.formula : ui::kExerciseFormula.data(), d.a, d.b);
  ASSERT_TRUE(BuildWith(QStringLiteral("5"), QStringLiteral("10")).empty());
  const QString description = QString::fromUtf8(d.description);
  EXPECT_EQ(QString::fromUtf8(d.legend), form->Series1->Title());
  EXPECT_EQ(description, ui::BuildDescription(5, 10, WithFunction(d.formula, d.a, d.b)));
  EXPECT_EQ(QStringList{description}, form->Chart1->PictureCaption());
  const QString stem = QString::fromLatin1(d.fileStem);
  EXPECT_EQ(stem + QStringLiteral(".png"), OfferedPictureName(*form->Chart1));
  form->btErrors->click();
  ui::ErrorView* view = form->ErrorWindow();
  ASSERT_NE(nullptr, view);
  EXPECT_EQ(QString::fromUtf8("Погрешности — ") + description, view->windowTitle());
  // sizeof counts the terminating zero, hence the 1 taken off: 9 - 1 = 8 characters are skipped,
  // and lagrange-5-10 leaves -5-10 for lagrange-errors-5-10.csv.
  const QString rest = stem.mid(int(sizeof "lagrange") - 1);
  EXPECT_EQ(QStringLiteral("lagrange-errors") + rest + QStringLiteral(".csv"),
            view->PointsFileName());
  view->close();
  // The next build of the exercise's F names it as the exercise does again.
  Type(ui::kExerciseFormula.data(), "0", "2");
  // A second build in the same window shows that a formula's name does not linger in the legend or
  // in the offered file name.
  ASSERT_TRUE(BuildWith(QStringLiteral("5"), QStringLiteral("10")).empty());
  EXPECT_EQ(ui::TitleOf(ui::Curve::Function), form->Series1->Title());
  EXPECT_EQ(QStringLiteral("lagrange-5-10.png"), OfferedPictureName(*form->Chart1));
}

INSTANTIATE_TEST_SUITE_P(Functions, FunctionNamed, testing::ValuesIn(kNamed),
                         [](const testing::TestParamInfo<Named>& p) {
                           return std::string(p.param.name);
                         });

TEST(FunctionText, CutsAFormulaTooLongForALine) {
  // Each step adds two characters to the first one, so the loop stops at 991, well over what
  // either the legend or the caption can hold.
  std::string formula = "x";
  while (formula.size() < 990) formula += "+x";
  const core::Experiment experiment = WithFunction(formula.c_str(), "0", "2");
  const QString legend = ui::FunctionLegendTitle(experiment);
  EXPECT_TRUE(legend.startsWith(QStringLiteral(" F:=x+x+x")));
  EXPECT_TRUE(legend.endsWith(QString::fromUtf8("…;")));
  EXPECT_EQ(ui::TitleOf(ui::Curve::Function).size(), legend.size())
      << "as long as the exercise's entry";
  const QString caption = ui::FunctionText(experiment);
  EXPECT_TRUE(caption.startsWith(QStringLiteral("F:=x+x+x")));
  // Three characters for F:= and 120 for the formula, so a caption is cut much later than a legend
  // entry but still has a fixed limit.
  EXPECT_EQ(3 + 120, caption.size());
  // The built-in F has no text of its own here, which agrees with the default description going
  // without an F:= part.
  EXPECT_TRUE(ui::FunctionText(WithFunction(nullptr, "0", "2")).isEmpty());
}

}  // namespace

namespace {

// A function that faults at a sample ends the build with the literal algorithm's message for
// that fault, and the points before it stay.
struct Fault {
  const char* name;
  const char* formula;
  const char* n;
  const char* m;
  const char* message;
  int pointsKept;  // on F's curve
};

void PrintTo(const Fault& c, std::ostream* out) { *out << c.name; }

class FaultingFunction : public FunctionFields, public testing::WithParamInterface<Fault> {};

TEST_P(FaultingFunction, EndsTheBuildWithTheLiteralMessageAndKeepsThePointsBefore) {
  const Fault& f = GetParam();
  Type(f.formula, "0", "2");
  const auto boxes = BuildWith(QString::fromUtf8(f.n), QString::fromUtf8(f.m));
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ(QString::fromUtf8(f.message), boxes.front().text);
  EXPECT_EQ(f.pointsKept, form->Series1->Count());
  // Takes off the four characters " F:=" in front and the semicolon behind, so " F:=log(x);" gives
  // log(x). The title must name the new function even when no point was drawn.
  EXPECT_EQ(QString::fromUtf8(f.formula), form->Series1->Title().mid(4).chopped(1));
  EXPECT_FALSE(form->ShownBuildIsComplete());
}

// With N = 2 on [0, 2] the nodes are 0, 1 and 2. In PoleAtASample m = 40 puts the samples 2 / (2 *
// 40) = 0.025 apart, so F is kept at 0 and 0.025 and fails at 0.05. The logarithm and the root
// already fail at x = 0, which leaves no point.
const Fault kFaults[] = {
    // At the first sample's F.
    {"LogAtZero", "log(x)", "2", "10", "Floating point division by zero.", 0},
    // F at x = 0 is drawn; the forms' first evaluation takes F at the node 1.
    {"PoleAtANode", "1/(x-1)", "2", "10", "Floating point division by zero.", 1},
    // The first sample is drawn whole, the second's F at x = h = 0.05 divides by zero.
    {"PoleAtASample", "1/(x-0.05)", "2", "40", "Floating point division by zero.", 2},
    {"SqrtOfANegative", "sqrt(x-1)", "2", "10", "Invalid floating point operation.", 0},
};

INSTANTIATE_TEST_SUITE_P(Functions, FaultingFunction, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<Fault>& p) {
                           return std::string(p.param.name);
                         });

}  // namespace

namespace {

// In double the node 3·0.1 misses 0.3, so the build draws; the true node 0.3 is the pole, where
// the exact F cannot be certified: the errors window says so in a box naming x, in the window's
// language.
TEST_F(FunctionFields, AFunctionTheExactComputationCannotCertifyIsNamedInABox) {
  // N = 20 on [0, 2] puts the nodes 0.1 apart, so the pole 0.3 belongs to node 3. The arithmetic
  // matters: the build passes only because the product in double is slightly off 0.3.
  Choose(false, false, core::Arithmetic::Double);
  Type("1/(x-0.3)", "0", "2");
  ASSERT_TRUE(BuildWith(QStringLiteral("20"), QStringLiteral("10")).empty());
  // The click and the wait both belong inside the lambda, because the box may appear at any time
  // while the errors are computed and must be answered for the wait to go on.
  const auto boxes = AnswerBoxes([&] {
    form->btErrors->click();
    // A fatal assertion inside a lambda leaves only the lambda; the test itself goes on to the
    // checks below.
    ASSERT_NE(nullptr, form->ErrorWindow());
    // qWaitFor keeps processing events, so the computation can report back while the test waits.
    // It gives up after 60000 ms, and the check then fails instead of hanging.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !form->ErrorWindow()->SamplesTab().IsComputing(); }, 60000));
  });
  ASSERT_EQ(1u, boxes.size());
  // Either side of the pole is accepted, 0.2999... or 0.3 with any further digits, so the check
  // does not depend on how x is rounded for display.
  EXPECT_TRUE(boxes.front().text.contains(QRegularExpression(
      QStringLiteral("^Значение F при x = 0\\.(2999|3)\\d* не удаётся вычислить точно\\.$"))))
      << boxes.front().text.toStdString();
  EXPECT_FALSE(form->ErrorWindow()->SamplesTab().IsComplete());
  EXPECT_EQ(201, form->Series1->Count()) << "the main chart keeps its build";
  form->ErrorWindow()->close();
}

}  // namespace
