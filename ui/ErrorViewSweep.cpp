// The errors window's second tab: the sweep over the degrees (core/ErrorSweep.h), on request. For
// every degree n = 1 .. N of the build, with its m, the largest absolute values of the errors and
// of L1 − L2 over the samples of a build of degree n on the build's experiment; a degree that
// faults ends it.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/ErrorSweep.h"
#include "ui/ErrorCurves.h"
#include "ui/ErrorPointsFile.h"
#include "ui/ErrorTabSource.h"
#include "ui/ErrorViewTexts.h"

namespace ui {
namespace {

const ErrorTabLook kSweepLook{
    ErrorTabLook::Start::kOnRequest,
    QT_TRANSLATE_NOOP("ErrorsWindow", "Наибольшие погрешности по степеням n"),
    "n",
    "n",
    "lagrange-sweep",
    true,
    kErrorAxisTitle,
    nullptr,
};
// The sweep's progress bar counts samples in these steps of the whole.
constexpr int kSweepProgressSteps = 1000;

class SweepSource : public ErrorTabSource {
public:
  const ErrorTabLook& Look() const override { return kSweepLook; }
  std::vector<Curve> Curves(core::FormSet forms) const override { return SweepCurves(forms); }
  int ProgressSteps(const core::Build&) const override { return kSweepProgressSteps; }
  std::size_t CompleteRows(const core::Build& build) const override {
    return static_cast<std::size_t>(build.degree);
  }

  void Compute(const core::Build& build, const ErrorTabFeed& feed,
               const std::atomic<bool>& cancel) override;

  // The degrees received are 1, 2, ... in order.
  std::size_t Rows() const override { return maxima_.size(); }
  double Abscissa(std::size_t row) const override { return static_cast<double>(row + 1); }
  core::UnboundedDouble Value(std::size_t row, Curve curve) const override {
    return ValueOf(maxima_[row], curve);
  }
  void Truncate(std::size_t rows) override { maxima_.resize(std::min(rows, maxima_.size())); }

  void Save(const QString& path, core::FormSet forms, bool) const override {
    SaveErrorMaxima(path, maxima_, forms);
  }

private:
  std::vector<core::ErrorMaxima> maxima_;  // of n = 1, 2, ..., as received
};

// The progress counts the samples of all degrees, in steps of the whole.
void SweepSource::Compute(const core::Build& build, const ErrorTabFeed& feed,
                          const std::atomic<bool>& cancel) {
  const std::int64_t total = core::SweepSamples(build);
  std::int64_t done = 0;
  const auto steps = [&] { return total == 0 ? 0 : done * kSweepProgressSteps / total; };
  const auto onSamples = [&](std::int64_t count) {
    done += count;
    feed.Progress(steps());
  };
  const auto onDegree = [&](std::int32_t n, const core::ErrorMaxima& maxima) {
    if (maxima.fault) {
      feed.Fault(n);
      return;
    }
    feed.Rows([this, maxima] { maxima_.push_back(maxima); }, steps());
  };
  core::SweepErrorMaxima(build, {0, &cancel}, onDegree, onSamples);
}

}  // namespace

std::unique_ptr<ErrorTabSource> MakeSweepSource() { return std::make_unique<SweepSource>(); }

}  // namespace ui
