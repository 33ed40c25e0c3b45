// The errors window's third tab: the Lebesgue function λ(x) = Σ|ℓ_j(x)| of the build's nodes at
// its samples (core/Lebesgue.h), exact and rounded once, computed on the core's worker pool while
// the tab is shown, with the Lebesgue constant Λ and its x under the chart. It says how much
// the interpolation amplifies an error of the data: at most λ(x) times.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "core/Lebesgue.h"
#include "ui/CsvFile.h"
#include "ui/ErrorTabSource.h"
#include "ui/SeriesStyle.h"

namespace ui {
namespace {

const ErrorTabLook kLebesgueLook{
    ErrorTabLook::Start::kWhileTabShown,
    QT_TRANSLATE_NOOP("ErrorsWindow", "Функция Лебега узлов λ(x) = Σ |ℓⱼ(x)|"),
    "x",
    "k",
    "lagrange-lebesgue",
    false,
    "λ(x)",
    QT_TRANSLATE_NOOP("ErrorsWindow", "Константа Лебега Λ = %1 при x = %2"),
};

class LebesgueSource : public ErrorTabSource {
public:
  const ErrorTabLook& Look() const override { return kLebesgueLook; }
  std::vector<Curve> Curves(core::FormSet) const override { return {Curve::Lebesgue}; }
  int ProgressSteps(const core::Build& build) const override {
    return static_cast<int>(std::min<std::int64_t>(build.samples, INT32_MAX));
  }
  std::size_t CompleteRows(const core::Build& build) const override {
    return static_cast<std::size_t>(build.samples);
  }

  void Compute(const core::Build& build, const ErrorTabFeed& feed,
               const std::atomic<bool>& cancel) override;

  std::size_t Rows() const override { return lines_.size(); }
  double Abscissa(std::size_t row) const override { return lines_[row].x; }
  core::UnboundedDouble Value(std::size_t row, Curve) const override {
    return core::UnboundedDouble::Of(lines_[row].lambda);
  }
  void Truncate(std::size_t rows) override { lines_.resize(std::min(rows, lines_.size())); }

  // As lagrange-sample --lebesgue writes it, the constant last; the forms do not matter.
  void Save(const QString& path, core::FormSet, bool) const override {
    CsvFile file(path, core::LebesgueCsvHeader().c_str());
    core::LebesgueMaximum maximum;
    for (std::size_t k = 0; k < lines_.size(); ++k) {
      core::AppendLebesgueCsvLine(file.Text(), static_cast<std::int64_t>(k), lines_[k]);
      maximum.Take(lines_[k]);
      file.Written();
    }
    core::AppendLebesgueCsvMaximum(file.Text(), maximum);
    file.Written();
    file.Commit();
  }

private:
  std::vector<core::LebesgueLine> lines_;  // in order of k, as received
};

// The progress counts the samples.
void LebesgueSource::Compute(const core::Build& build, const ErrorTabFeed& feed,
                             const std::atomic<bool>& cancel) {
  if (build.samples == 0) {
    feed.Rows([] {}, 0);
    return;
  }
  core::RunLebesgueBlocks(
      build, 0, &cancel, [&](std::int64_t first, std::span<const core::LebesgueLine> lines) {
        feed.Rows(
            [this, received = std::vector<core::LebesgueLine>(lines.begin(), lines.end())] {
              lines_.insert(lines_.end(), received.begin(), received.end());
            },
            first + static_cast<std::int64_t>(lines.size()));
        return true;
      });
}

}  // namespace

std::unique_ptr<ErrorTabSource> MakeLebesgueSource() { return std::make_unique<LebesgueSource>(); }

}  // namespace ui
