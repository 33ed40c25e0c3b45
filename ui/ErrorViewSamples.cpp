// The errors window's first tab: the errors of the build's samples, computed by the core's loop
// on every core (core/ErrorLoop.h) while the window is shown. A sample where the sampling faults
// ends the computation there.
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "core/ErrorLoop.h"
#include "ui/ErrorCurves.h"
#include "ui/ErrorPointsFile.h"
#include "ui/ErrorTabSource.h"
#include "ui/ErrorViewTexts.h"
#include "ui/SeriesStyle.h"

namespace ui {
namespace {

const ErrorTabLook kSamplesLook{
    ErrorTabLook::Start::kWhileShown,
    kErrorsTitle,
    "x",
    "k",
    "lagrange-errors",
    false,
    kErrorAxisTitle,
    nullptr,
};

class SamplesSource : public ErrorTabSource {
public:
  const ErrorTabLook& Look() const override { return kSamplesLook; }
  std::vector<Curve> Curves(core::FormSet forms) const override { return SampleCurves(forms); }
  int ProgressSteps(const core::Build& build) const override {
    return static_cast<int>(std::min<std::int64_t>(build.samples, INT32_MAX));
  }
  std::size_t CompleteRows(const core::Build& build) const override {
    return static_cast<std::size_t>(build.samples);
  }

  void Compute(const core::Build& build, const ErrorTabFeed& feed,
               const std::atomic<bool>& cancel) override;

  std::size_t Rows() const override { return samples_.size(); }
  double Abscissa(std::size_t row) const override { return samples_[row].x; }
  core::UnboundedDouble Value(std::size_t row, Curve curve) const override {
    return ValueOf(samples_[row].errors, curve);
  }
  void Truncate(std::size_t rows) override { samples_.resize(std::min(rows, samples_.size())); }

  void Save(const QString& path, core::FormSet forms, bool withTotals) const override {
    SaveErrorSamples(path, samples_, forms, withTotals);
  }

private:
  std::vector<ErrorSample> samples_;  // in order of k, as received
};

// The progress counts the samples.
void SamplesSource::Compute(const core::Build& build, const ErrorTabFeed& feed,
                            const std::atomic<bool>& cancel) {
  std::vector<ErrorSample> samples;
  const auto handOver = [&](std::int64_t done) {
    feed.Rows(
        [this, received = std::move(samples)] {
          samples_.insert(samples_.end(), received.begin(), received.end());
        },
        done);
    samples.clear();
  };
  if (build.samples == 0) {
    handOver(0);
    return;
  }
  core::RunErrorBlocks(build, {0, &cancel},
                       [&](std::int64_t first, std::span<const core::SampleErrorLine> lines) {
                         for (std::size_t i = 0; i < lines.size(); ++i) {
                           const core::SampleErrorLine& line = lines[i];
                           if (line.faulted) {
                             // The build stops at this sample too: the samples before it are the
                             // errors.
                             const std::int64_t k = first + static_cast<std::int64_t>(i);
                             handOver(k);
                             feed.Fault(k);
                             return false;
                           }
                           samples.push_back({line.roundedX, line.f, line.errors});
                         }
                         handOver(first + static_cast<std::int64_t>(lines.size()));
                         return true;
                       });
}

}  // namespace

std::unique_ptr<ErrorTabSource> MakeSamplesSource() { return std::make_unique<SamplesSource>(); }

}  // namespace ui
