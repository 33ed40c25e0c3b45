// lebesgue(): the Lebesgue function of a build's nodes at its samples, as lagrange-sample
// --lebesgue computes it, and the Lebesgue constant.
#include <pybind11/numpy.h>

#include <cstdint>
#include <span>

#include "core/Build.h"
#include "core/Lebesgue.h"
#include "python/Interruptible.h"
#include "python/Results.h"

namespace pylab {

py::object Lebesgue(const CallSettings& settings, const py::object& progress) {
  const core::Build build = [&] {
    const py::gil_scoped_release release;
    return core::PrepareBuild(settings.n, settings.m, settings.experiment);
  }();
  const auto count = static_cast<py::ssize_t>(build.samples);
  py::object result = py::cast(LebesgueResult{});
  SetSettings(result, settings, build.degree, build.pointsPerInterval);
  py::delattr(result, "forms");  // the Lebesgue function is that of the nodes, whatever the form
  py::array_t<std::int64_t> k(count);
  py::array_t<double> xs(count), lambdas(count);
  std::int64_t* const kData = k.mutable_data();
  double* const x = xs.mutable_data();
  double* const lambda = lambdas.mutable_data();
  for (py::ssize_t i = 0; i < count; ++i) kData[i] = i;

  core::LebesgueMaximum maximum;
  CallControl control(build.samples);
  RunInterruptible(
      control,
      [&] {
        if (build.samples == 0) return;
        const auto deliver = [&](std::int64_t first, std::span<const core::LebesgueLine> lines) {
          for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::int64_t at = first + static_cast<std::int64_t>(i);
            x[at] = lines[i].x;
            lambda[at] = lines[i].lambda;
            maximum.Take(lines[i]);
          }
          control.SetDone(first + static_cast<std::int64_t>(lines.size()));
          return true;
        };
        if (!core::RunLebesgueBlocks(build, settings.threads, control.CancelFlag(), deliver))
          throw WorkCancelled{};
      },
      progress);
  result.attr("k") = k;
  result.attr("x") = xs;
  // "lambda" is a keyword of Python's: the column under the name PEP 8 gives it.
  result.attr("lambda_") = lambdas;
  result.attr("Lambda") = maximum.lambda;
  result.attr("Lambda_x") = maximum.x;
  return result;
}

}  // namespace pylab
