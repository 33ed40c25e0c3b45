// What the window tests of the experiments share: the sampler run as a process, and a fixture
// with the main window shown and its experiment's settings at hand.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCheckBox>
#include <QComboBox>
#include <QProcess>
#include <QProgressDialog>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <memory>
#include <vector>

#include "core/Arithmetics.h"
#include "core/Sampling.h"
#include "tests/support/ModalBoxes.h"
#include "tests/support/UiSeams.h"
#include "ui/BuildProgress.h"
#include "ui/ExperimentSettings.h"
#include "ui/Main.h"

namespace testing_support {

// What `lagrange-sample <arguments>` prints; empty when it fails or refuses them.
inline QByteArray SamplerOutput(const QStringList& arguments) {
  QProcess sampler;
  sampler.setStandardInputFile(QProcess::nullDevice());
  sampler.setStandardErrorFile(QProcess::nullDevice());
  sampler.start(QStringLiteral(LAGRANGE_SAMPLE_PATH), arguments);
  if (!sampler.waitForFinished(60000) || sampler.exitStatus() != QProcess::NormalExit ||
      sampler.exitCode() != 0) {
    return {};
  }
  return sampler.readAllStandardOutput();
}

// The sampler's options for the nodes and the barycentric form.
inline QStringList ExperimentOptions(bool chebyshev, bool barycentric,
                                     core::Arithmetic arithmetic) {
  QStringList options;
  if (chebyshev) options << QStringLiteral("--nodes") << QStringLiteral("chebyshev");
  if (barycentric) options << QStringLiteral("--barycentric");
  if (arithmetic != core::Arithmetic::Extended)
    options << QStringLiteral("--arithmetic=") +
                   QString::fromLatin1(core::DescriptorOf(arithmetic).word);
  return options;
}
inline QStringList ExperimentOptions(bool chebyshev, bool barycentric, bool inDouble = false) {
  return ExperimentOptions(chebyshev, barycentric,
                           inDouble ? core::Arithmetic::Double : core::Arithmetic::Extended);
}

class ShownMainWindow : public testing::Test {
protected:
  void SetUp() override {
    form = std::make_unique<ui::TForm1>();
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }

  // Types N and m and clicks the build button: the message boxes the build showed, answered.
  std::vector<SeenBox> BuildWith(const QString& n, const QString& m) {
    form->Edit1->setText(n);
    form->Edit2->setText(m);
    return AnswerBoxes([&] { form->btBuild->click(); });
  }

  // The settings' controls as a user sets them for the next build.
  void Choose(bool chebyshev, bool barycentric, core::Arithmetic arithmetic) {
    form->Settings()->NodesBox()->setCurrentIndex(chebyshev ? 1 : 0);
    form->Settings()->BarycentricBox()->setChecked(barycentric);
    form->Settings()->ArithmeticBox()->setCurrentIndex(int(core::IndexOf(arithmetic)));
  }
  void Choose(bool chebyshev, bool barycentric, bool inDouble = false) {
    Choose(chebyshev, barycentric,
           inDouble ? core::Arithmetic::Double : core::Arithmetic::Extended);
  }
  // Checks the boxes of the set's forms and then unchecks the others, so that none is refused.
  void ChooseForms(core::FormSet forms) {
    for (const core::FormDescriptor& f : forms) form->Settings()->FormBox(f.id)->setChecked(true);
    for (const core::FormDescriptor& f : core::kForms) {
      if (!forms.Has(f.id)) form->Settings()->FormBox(f.id)->setChecked(false);
    }
  }

  std::unique_ptr<ui::TForm1> form;
};

// While it lives, every build's progress window shows at once and is cancelled within 20 ms;
// afterwards it shows after the usual delay again.
class BuildCanceller {
public:
  BuildCanceller() {
    testing_support::SetProgressDelay(0);
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [] {
      if (QProgressDialog* dialog = ui::BuildProgress::CurrentDialog()) dialog->cancel();
    });
    timer_.start();
  }
  ~BuildCanceller() { testing_support::SetProgressDelay(ui::BuildProgress::kDelayMilliseconds); }
  BuildCanceller(const BuildCanceller&) = delete;
  BuildCanceller& operator=(const BuildCanceller&) = delete;

private:
  QTimer timer_;
};

}  // namespace testing_support
