// The keyword arguments of the module's functions, read into the settings of a build: the same
// words and texts as lagrange-sample's options, refused with the same messages.
#pragma once

#include <pybind11/pybind11.h>

#include <string>

#include "core/Experiment.h"

namespace pylab {

namespace py = pybind11;

// What a call computes: N and m as texts (read as the sampler reads them), the experiment and
// the threads (0: as many as the work pays for).
struct CallSettings {
  std::string n;
  std::string m;
  core::Experiment experiment;
  unsigned threads = 0;
  py::object function;  // as given: None or the text
};

// Reads the arguments; throws tools::UsageError or core's errors with the sampler's messages, and
// py::type_error for an argument of a type none of them takes.
CallSettings ReadSettings(const py::object& n, const py::object& m, const py::object& nodes,
                          const py::object& arithmetic, const py::object& forms,
                          const py::object& function, const py::object& interval,
                          const py::object& threads);

// Whether dtype names numpy.longdouble (true) or numpy.float64 (false); py::value_error otherwise.
bool WantsLongDouble(const py::object& dtype);

// The settings as a result shows them: N, m, nodes, arithmetic, forms, function, interval.
void SetSettings(py::object& result, const CallSettings& settings, std::int32_t n, std::int32_t m);

// The words of a form set, "1,2" or "1,2,b".
std::string FormsText(core::FormSet forms);

}  // namespace pylab
