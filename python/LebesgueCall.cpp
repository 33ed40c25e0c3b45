// lebesgue(): the Lebesgue function of a build's nodes at its samples, as lagrange-sample
// --lebesgue computes it, and the Lebesgue constant.
#include <pybind11/numpy.h>

#include <cstdint>
#include <span>

#include "core/Build.h"
#include "core/Lebesgue.h"
#include "python/Columns.h"
#include "python/Interruptible.h"
#include "python/Results.h"

namespace pylab {
namespace {

// What the work of lebesgue() owns.
struct LebesgueWork {
  explicit LebesgueWork(core::Build nodesBuild)
      : build(std::move(nodesBuild)),
        control(build.samples),
        x(build.samples),
        lambda(build.samples) {}

  core::Build build;
  CallControl control;
  Column<double> x, lambda;
  core::LebesgueMaximum maximum;
};

}  // namespace

py::object Lebesgue(const CallSettings& settings, const py::object& progress) {
  const auto work = std::make_shared<LebesgueWork>([&] {
    const py::gil_scoped_release release;
    return core::PrepareBuild(settings.n, settings.m, settings.experiment);
  }());
  const core::Build& build = work->build;
  const unsigned threads = settings.threads;
  RunInterruptible(
      std::shared_ptr<CallControl>(work, &work->control),
      [work, threads] {
        if (work->build.samples == 0) return;
        const auto deliver = [&](std::int64_t first, std::span<const core::LebesgueLine> lines) {
          for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::int64_t at = first + static_cast<std::int64_t>(i);
            work->x.Data()[at] = lines[i].x;
            work->lambda.Data()[at] = lines[i].lambda;
            work->maximum.Take(lines[i]);
          }
          work->control.SetDone(first + static_cast<std::int64_t>(lines.size()));
          return true;
        };
        if (!core::RunLebesgueBlocks(work->build, threads, work->control.CancelFlag(), deliver))
          throw WorkCancelled{};
      },
      progress);

  py::object result = py::cast(LebesgueResult{});
  SetSettings(result, settings, build.degree, build.pointsPerInterval);
  py::delattr(result, "forms");  // the Lebesgue function is that of the nodes, whatever the form
  result.attr("k") = Indices(build.samples);
  result.attr("x") = work->x.ToArray();
  // "lambda" is a keyword of Python's: the column under the name PEP 8 gives it.
  result.attr("lambda_") = work->lambda.ToArray();
  result.attr("Lambda") = work->maximum.lambda;
  result.attr("Lambda_x") = work->maximum.x;
  return result;
}

}  // namespace pylab
