#include "ui/ErrorView.h"

#include <QHideEvent>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QVBoxLayout>
#include <chrono>
#include <cmath>
#include <utility>

#include "chart/NumberFormat.h"
#include "chart/TChart.h"
#include "core/ExactReference.h"
#include "core/SampleEvaluator.h"
#include "rtl/Extended.h"
#include "rtl/FpuFlags.h"
#include "ui/LabApplication.h"
#include "ui/SeriesStyle.h"

namespace ui {
namespace {

constexpr QSize kSize{860, 600};
// Samples handed to the window at a time, at least every tenth of a second.
constexpr std::size_t kBlock = 512;
constexpr auto kHandOver = std::chrono::milliseconds(100);

QString Title(const std::optional<FinishedBuild>& build) {
  QString title = QString::fromUtf8(kErrorsTitle);
  if (build) {
    title +=
        QString::fromUtf8(" — N = %1, m = %2").arg(build->degree).arg(build->pointsPerInterval);
  }
  return title;
}

struct Plan {
  std::int32_t perInterval;
  core::Extended h;
  const core::SampleEvaluator* evaluator;
  const core::ExactReference* reference;
};

// The sample's abscissa as the build computes it, and its errors; false where the sampling
// faults (a point the build did not draw either). Out of line, so that the fault flags read
// after it cover exactly its arithmetic.
[[gnu::noinline]] bool ComputeSample(const Plan& plan, std::int32_t k, ErrorSample& sample) {
  rtl::ClearFpuFlags();
  const std::int32_t r = k % plan.perInterval;
  const std::int32_t q = k / plan.perInterval;
  const core::Extended node = plan.evaluator->NodeGrid()[q];
  const core::Extended x = rtl::ToExtended(r) * plan.h + node;
  const auto values =
      r == 0 && x == node ? plan.evaluator->EvaluateAtNode(q) : plan.evaluator->Evaluate(x);
  if (rtl::RaisedFpuFaults() != 0) return false;
  const core::SampleErrors errors = plan.reference->Errors(x, values.form1, values.form2);
  sample.x = static_cast<double>(x);
  sample.errors[0] = errors.method;
  sample.errors[1] = errors.data;
  sample.errors[2] = errors.form1;
  sample.errors[3] = errors.form2;
  return true;
}

}  // namespace

ErrorView::ErrorView(QWidget* parent) : QWidget(parent, Qt::Window) {
  setAttribute(Qt::WA_QuitOnClose, false);
  auto* layout = new QVBoxLayout(this);
  Chart = new chart::TChart(this);
  Chart->SetTitleText(QString::fromUtf8(kErrorsTitle));
  Chart->SetLogarithmicLeftAxis(true);
  for (int i = 0; i < 4; ++i) {
    Series[i] = &Chart->AddSeries();
    Series[i]->SetTitle(QString::fromUtf8(kErrorStyles[i].title));
    Series[i]->SetSeriesColor(kErrorStyles[i].colour);
  }
  Progress = new QProgressBar(this);
  Progress->setVisible(false);
  Maxima = new QLabel(this);
  Maxima->setWordWrap(true);
  Maxima->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(Chart, 1);
  layout->addWidget(Progress);
  layout->addWidget(Maxima);
  setWindowTitle(Title(build_));
  resize(kSize);
}

ErrorView::~ErrorView() { Stop(); }

void ErrorView::SetBuild(const FinishedBuild& build) {
  Stop();
  build_ = build;
  complete_ = false;
  setWindowTitle(Title(build_));
  for (chart::TLineSeries* series : Series) series->Clear();
  for (Maximum& m : maxima_) m = Maximum{};
  Maxima->clear();
  if (isVisible()) Start();
}

void ErrorView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (build_ && !complete_ && !worker_.joinable()) {
    // What an earlier, cancelled computation left is computed again from the start.
    SetBuild(*build_);
  }
}

// A close, not a minimisation, ends the computation.
void ErrorView::hideEvent(QHideEvent* event) {
  if (!complete_ && !event->spontaneous()) Stop();
  QWidget::hideEvent(event);
}

void ErrorView::Start() {
  ++generation_;
  Progress->setRange(0, static_cast<int>(std::min<std::int64_t>(build_->samples, INT32_MAX)));
  Progress->setValue(0);
  Progress->setVisible(true);
  worker_ = std::thread(&ErrorView::Work, this, *build_, generation_);
}

void ErrorView::Stop() {
  cancel_ = true;
  if (worker_.joinable()) worker_.join();
  cancel_ = false;
  Progress->setVisible(false);
}

// On the worker thread: touches no widget, and hands everything over by queued calls.
void ErrorView::Work(FinishedBuild build, std::uint64_t generation) {
  const auto handOver = [&](std::vector<ErrorSample>& samples, std::int64_t done) {
    QMetaObject::invokeMethod(
        this,
        [this, generation, samples = std::move(samples), done] {
          Receive(generation, samples, done);
        },
        Qt::QueuedConnection);
    samples.clear();
  };
  try {
    std::vector<ErrorSample> samples;
    if (build.samples == 0) {
      handOver(samples, 0);
      return;
    }
    rtl::EstablishFpuEnvironment();
    const core::SampleEvaluator evaluator(build.degree);
    const core::ExactReference reference(build.degree);
    const Plan plan{build.pointsPerInterval, build.step, &evaluator, &reference};
    auto last = std::chrono::steady_clock::now();
    for (std::int64_t k = 0; k < build.samples; ++k) {
      if (cancel_) return;
      ErrorSample sample;
      if (ComputeSample(plan, static_cast<std::int32_t>(k), sample)) samples.push_back(sample);
      const auto now = std::chrono::steady_clock::now();
      if (k + 1 == build.samples || samples.size() >= kBlock || now - last >= kHandOver) {
        handOver(samples, k + 1);
        last = now;
      }
    }
  } catch (...) {
    QMetaObject::invokeMethod(
        this, [this, generation, error = std::current_exception()] { Fail(generation, error); },
        Qt::QueuedConnection);
  }
}

void ErrorView::Receive(std::uint64_t generation, const std::vector<ErrorSample>& samples,
                        std::int64_t done) {
  if (generation != generation_ || !build_) return;  // from a computation cancelled since
  for (const ErrorSample& sample : samples) {
    for (int i = 0; i < 4; ++i) {
      const double size = std::abs(sample.errors[i]);
      if (size > maxima_[i].value) maxima_[i] = {size, sample.x};
      // Exact zeros have no place on the logarithmic axis: the line breaks there.
      if (size > 0.0) Series[i]->AddXY(sample.x, size, QStringLiteral(" "), chart::clDefault);
    }
  }
  Progress->setValue(static_cast<int>(std::min<std::int64_t>(done, INT32_MAX)));
  ShowMaxima();
  if (done == build_->samples) {
    complete_ = true;
    Progress->setVisible(false);
    emit Completed();
  }
}

void ErrorView::Fail(std::uint64_t generation, const std::exception_ptr& error) {
  if (generation != generation_) return;
  Progress->setVisible(false);
  try {
    std::rethrow_exception(error);
  } catch (...) {
    LabApplication::Instance()->HandleCurrentException();
  }
}

// "макс. |погрешность метода| = 1.77E-2 при x = 0.02; ..."
void ErrorView::ShowMaxima() {
  const QLocale locale = QLocale::c();
  QStringList parts;
  for (int i = 0; i < 4; ++i) {
    parts << QString::fromUtf8("макс. |%1| = %2 при x = %3")
                 .arg(QString::fromUtf8(kErrorStyles[i].title),
                      chart::FormatScientific(maxima_[i].value, 3, locale),
                      locale.toString(maxima_[i].x, 'g', 6));
  }
  Maxima->setText(parts.join(QStringLiteral("; ")));
}

}  // namespace ui
