/*
 * Turns one build into a job per degree, runs them through RunErrorBlocks and folds the delivered
 * lines into running maxima. Blocks arrive on the calling thread in order of degree and sample, so
 * a single ErrorMaxima, reset where a degree begins, serves the whole sweep without a lock.
 */
#include "core/ErrorSweep.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/SweepBuild.h"

namespace core {
LAB_VARIANT_BEGIN
namespace {

// Keeps the absolute value, so the sign of the largest error is lost; a value of equal size
// changes nothing.
void IncludeSize(UnboundedDouble& maximum, const UnboundedDouble& value) {
  if (SmallerInMagnitude(maximum, value)) maximum = value.Abs();
}

void Include(ErrorMaxima& maxima, const SampleErrorLine& line) {
  IncludeSize(maxima.method, line.errors.method);
  IncludeSize(maxima.data, line.errors.data);
  IncludeSize(maxima.form1, line.errors.form1);
  IncludeSize(maxima.form2, line.errors.form2);
  IncludeSize(maxima.form3, line.errors.form3);
  maxima.forms = std::max(maxima.forms, std::fabs(line.forms));
}

// The samples of the build of degree n with perInterval.
std::int64_t SamplesOfDegree(std::int32_t n, std::int32_t perInterval) {
  // Widened before multiplying, so the product is formed in 64 bits. The 1 is the closing end
  // point: n = 3 with 4 per interval gives 13.
  return static_cast<std::int64_t>(n) * perInterval + 1;
}

}  // namespace

std::int64_t SweepSamples(const Build& build) {
  std::int64_t total = 0;
  // Without this the sum would count at least one sample per degree, although SweepErrorMaxima
  // runs none for such a build.
  if (build.samples == 0) return total;
  for (std::int32_t n = 1; n <= build.degree; ++n)
    total += SamplesOfDegree(n, build.pointsPerInterval);
  return total;
}

bool SweepErrorMaxima(const Build& build, const ErrorRunOptions& options,
                      const std::function<void(std::int32_t n, const ErrorMaxima&)>& onDegree,
                      const std::function<void(std::int64_t)>& onSamples) {
  if (build.samples == 0) return true;
  const std::int32_t perInterval = build.pointsPerInterval;
  ErrorJobs jobs;
  jobs.samples.reserve(static_cast<std::size_t>(build.degree));
  jobs.degrees.reserve(static_cast<std::size_t>(build.degree));
  for (std::int32_t n = 1; n <= build.degree; ++n) {
    jobs.samples.push_back(SamplesOfDegree(n, perInterval));
    jobs.degrees.push_back(n);
  }
  // Jobs count from 0 and degrees from 1, so job 0 builds degree 1. The captures are copies, as
  // worker threads call this.
  jobs.prepare = [perInterval, experiment = build.experiment](std::int32_t job) {
    return SweepBuild(job + 1, perInterval, experiment);
  };
  ErrorMaxima maxima{};
  return RunErrorBlocks(
      jobs, options,
      [&](std::int32_t job, std::int64_t first, std::span<const SampleErrorLine> lines) {
        if (first == 0) maxima = ErrorMaxima{};
        for (std::size_t i = 0; i < lines.size(); ++i) {
          if (lines[i].faulted) {
            // Only the i samples before the fault are counted, and their maxima are reported with
            // it; returning false then keeps later degrees from being delivered.
            if (onSamples) onSamples(static_cast<std::int64_t>(i));
            maxima.fault = lines[i];
            onDegree(job + 1, maxima);
            return false;
          }
          Include(maxima, lines[i]);
        }
        if (onSamples) onSamples(static_cast<std::int64_t>(lines.size()));
        // True only for a degree's last block: with 33 samples in blocks of 16, at first = 32 with
        // one line.
        if (first + static_cast<std::int64_t>(lines.size()) ==
            jobs.samples[static_cast<std::size_t>(job)]) {
          onDegree(job + 1, maxima);
        }
        return true;
      });
}

LAB_VARIANT_END
}  // namespace core
