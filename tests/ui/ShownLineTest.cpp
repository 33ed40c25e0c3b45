// The line under the main window's settings names what the chart shows, in every state of the
// window: before the first build, with the controls changed since, while a build runs (the
// chart keeps the picture before), after a build that succeeded, failed or was cancelled. The
// picture's caption and name follow the chart too.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "chart/TChart.h"
#include "tests/support/ModalBoxes.h"
#include "tests/support/UiSeams.h"
#include "tests/ui/WindowTestSupport.h"
#include "ui/BuildProgress.h"
#include "ui/ExperimentSettings.h"
#include "ui/Main.h"

namespace {

using testing_support::AnswerBoxes;

// Public, for the states' steps.
class ShownLine : public testing_support::ShownMainWindow {
public:
  using ShownMainWindow::Choose;
  using ShownMainWindow::form;

  QString Line() const { return form->Settings()->ShownLine()->text(); }

  // Builds and returns the text of the one message box, or "" for none.
  QString Build(const char* n, const char* m) {
    const auto boxes = BuildWith(QString::fromLatin1(n), QString::fromLatin1(m));
    return boxes.empty() ? QString() : boxes.front().text;
  }

  // Builds with the progress window up at once and, once it is, notes the line, the chart's
  // build and caption as they are while the build runs, then cancels the build.
  QString BuildWatchedAndCancelled(const char* n, const char* m) {
    testing_support::SetProgressDelay(0);
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [this] {
      QProgressDialog* dialog = ui::BuildProgress::CurrentDialog();
      if (dialog == nullptr || lineWhileBuilding) return;
      lineWhileBuilding = Line();
      captionWhileBuilding = form->Chart1->PictureCaption();
      degreeWhileBuilding = form->ShownBuild() ? form->ShownBuild()->degree : 0;
      dialog->cancel();
    });
    timer.start();
    const QString box = Build(n, m);
    testing_support::SetProgressDelay(ui::BuildProgress::kDelayMilliseconds);
    return box;
  }

  // The name the picture's save dialog offers.
  QString PictureName() {
    QString offered;
    form->SetSaveFileChooser([&offered](QWidget*, const QString& name, const QString&) {
      offered = name;
      return QString();
    });
    form->Chart1->SavePictureAction()->trigger();
    form->SetSaveFileChooser({});
    return QFileInfo(offered).fileName();
  }

  std::optional<QString> lineWhileBuilding;
  QStringList captionWhileBuilding;
  int degreeWhileBuilding = -1;
};

struct State {
  const char* name;
  std::function<void(ShownLine&)> reach;  // from the window as it starts
  const char* line;
  const char* caption;      // the first line; "" for none
  bool complete;            // the caption has no second line
  const char* pictureName;  // offered by the save dialog
};

void PrintTo(const State& s, std::ostream* out) { *out << s.name; }

class ShownLineStates : public ShownLine, public testing::WithParamInterface<State> {};

TEST_P(ShownLineStates, NameWhatTheChartShows) {
  const State& s = GetParam();
  s.reach(*this);
  if (HasFatalFailure()) return;
  EXPECT_EQ(QString::fromUtf8(s.line), Line());
  QStringList caption;
  if (*s.caption != '\0') caption << QString::fromUtf8(s.caption);
  if (!s.complete) caption << QString::fromUtf8("построено не до конца");
  EXPECT_EQ(caption, form->Chart1->PictureCaption());
  EXPECT_EQ(QString::fromLatin1(s.pictureName), PictureName());
  // The line fits the rows under the controls, its longest texts included.
  const QLabel& label = *form->Settings()->ShownLine();
  EXPECT_LE(label.heightForWidth(label.width()), label.height()) << Line().toStdString();
}

const char kDefaultLine[] = "показано: равноотстоящие узлы, расширенная, формы 1 и 2";

void BuildDefault(ShownLine& w) { ASSERT_EQ(QString(), w.Build("70", "10")); }

INSTANTIATE_TEST_SUITE_P(
    States, ShownLineStates,
    testing::Values(
        State{"FreshStart", [](ShownLine&) {}, "", "", true, "lagrange.png"},
        State{"ChangedBeforeTheFirstBuild", [](ShownLine& w) { w.Choose(true, true, true); }, "",
              "", true, "lagrange.png"},
        State{"BuildSucceeded", BuildDefault, kDefaultLine,
              "N = 70, m = 10; равноотстоящие узлы, расширенная, формы 1 и 2", true,
              "lagrange-70-10.png"},
        State{"SettingsChanged",
              [](ShownLine& w) {
                BuildDefault(w);
                w.Choose(false, true);
              },
              "показано: равноотстоящие узлы, расширенная, формы 1 и 2\n"
              "изменено — постройте заново",
              "N = 70, m = 10; равноотстоящие узлы, расширенная, формы 1 и 2", true,
              "lagrange-70-10.png"},
        State{"SettingsChangedAndBack",
              [](ShownLine& w) {
                BuildDefault(w);
                w.form->Settings()->NextNodes();
                w.form->Settings()->NextNodes();
              },
              kDefaultLine, "N = 70, m = 10; равноотстоящие узлы, расширенная, формы 1 и 2", true,
              "lagrange-70-10.png"},
        State{"TheLongestExperimentChanged",
              [](ShownLine& w) {
                w.Choose(false, true);
                ASSERT_EQ(QString(), w.Build("70", "10"));
                w.Choose(true, true, true);
              },
              "показано: равноотстоящие узлы, расширенная, формы 1, 2 и барицентрическая\n"
              "изменено — постройте заново",
              "N = 70, m = 10; равноотстоящие узлы, расширенная, формы 1, 2 и барицентрическая",
              true, "lagrange-70-10-b.png"},
        // In double arithmetic the forms of degree 1000 fault at the first sample.
        State{"BuildFailed",
              [](ShownLine& w) {
                BuildDefault(w);
                w.Choose(false, false, true);
                EXPECT_EQ(QStringLiteral("Invalid floating point operation."),
                          w.Build("1000", "10"));
              },
              "показано: равноотстоящие узлы, двойная, формы 1 и 2\nпостроено не до конца",
              "N = 1000, m = 10; равноотстоящие узлы, двойная, формы 1 и 2", false,
              "lagrange-1000-10-double.png"},
        State{"BuildFailedAndSettingsChanged",
              [](ShownLine& w) {
                w.Choose(true, true, true);
                EXPECT_EQ(QStringLiteral("Invalid floating point operation."),
                          w.Build("1000", "10"));
                w.Choose(false, false);
              },
              "показано: узлы Чебышёва, двойная, формы 1, 2 и барицентрическая\n"
              "изменено — постройте заново",
              "N = 1000, m = 10; узлы Чебышёва, двойная, формы 1, 2 и барицентрическая", false,
              "lagrange-1000-10-chebyshev-double-b.png"},
        // A build that fails before it empties the series leaves the chart as it was.
        State{"BuildRefused",
              [](ShownLine& w) {
                BuildDefault(w);
                EXPECT_EQ(QStringLiteral("Floating point division by zero."), w.Build("0", "10"));
              },
              kDefaultLine, "N = 70, m = 10; равноотстоящие узлы, расширенная, формы 1 и 2", true,
              "lagrange-70-10.png"},
        State{"BuildCancelled",
              [](ShownLine& w) {
                BuildDefault(w);
                w.Choose(true, false);
                const testing_support::BuildCanceller canceller;
                EXPECT_EQ(QString(), w.Build("1000", "10"));
              },
              "показано: узлы Чебышёва, расширенная, формы 1 и 2\nпостроено не до конца",
              "N = 1000, m = 10; узлы Чебышёва, расширенная, формы 1 и 2", false,
              "lagrange-1000-10-chebyshev.png"}),
    [](const testing::TestParamInfo<State>& p) { return std::string(p.param.name); });

// While a build runs the chart keeps the picture before, and the line keeps naming it; when
// the build ends, the line names the build's points.
TEST_F(ShownLine, WhileABuildRunsNamesThePictureBefore) {
  ASSERT_EQ(QString(), Build("70", "10"));
  Choose(true, true);
  EXPECT_EQ(QString(), BuildWatchedAndCancelled("1000", "10"));
  ASSERT_TRUE(lineWhileBuilding.has_value()) << "the progress window did not show";
  EXPECT_EQ(QString::fromUtf8(kDefaultLine) + QString::fromUtf8("\nидёт построение"),
            *lineWhileBuilding);
  EXPECT_EQ(70, degreeWhileBuilding);
  EXPECT_EQ(QStringList{QString::fromUtf8(
                "N = 70, m = 10; равноотстоящие узлы, расширенная, формы 1 и 2")},
            captionWhileBuilding);
  EXPECT_EQ(QString::fromUtf8("показано: узлы Чебышёва, расширенная, формы 1, 2 и "
                              "барицентрическая\nпостроено не до конца"),
            Line());
  ASSERT_TRUE(form->ShownBuild().has_value());
  EXPECT_EQ(1000, form->ShownBuild()->degree);
  EXPECT_FALSE(form->ShownBuildIsComplete());
}

TEST_F(ShownLine, WhileTheFirstBuildRunsSaysSoAlone) {
  EXPECT_EQ(QString(), BuildWatchedAndCancelled("1000", "10"));
  ASSERT_TRUE(lineWhileBuilding.has_value()) << "the progress window did not show";
  EXPECT_EQ(QString::fromUtf8("идёт построение"), *lineWhileBuilding);
  EXPECT_EQ(0, degreeWhileBuilding) << "no build shown";
  EXPECT_EQ(QStringList(), captionWhileBuilding);
}

// A build that finishes after one that did not brings the chart, and the line, back to whole.
TEST_F(ShownLine, ABuildThatFinishesAfterAFailedOneIsComplete) {
  Choose(false, false, true);
  EXPECT_EQ(QStringLiteral("Invalid floating point operation."), Build("1000", "10"));
  EXPECT_FALSE(form->ShownBuildIsComplete());
  ASSERT_EQ(QString(), Build("70", "10"));
  EXPECT_TRUE(form->ShownBuildIsComplete());
  EXPECT_EQ(QString::fromUtf8("показано: равноотстоящие узлы, двойная, формы 1 и 2"), Line());
}

}  // namespace
