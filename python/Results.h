// The objects the module's functions return: plain Python objects whose attributes are the
// arrays and the settings, one class per mode so that they print and tell apart.
#pragma once

#include <pybind11/pybind11.h>

#include "python/Arguments.h"

namespace pylab {

struct SampleResult {};
struct ErrorsResult {};
struct SweepResult {};
struct LebesgueResult {};

// Registers the classes in the module.
void RegisterResults(py::module_& module);

// Each function of the module.
py::object Sample(const CallSettings& settings, bool longDouble, bool literal,
                  const py::object& progress);
py::object Errors(const CallSettings& settings, bool totals, const py::object& progress);
py::object Sweep(const CallSettings& settings, const py::object& progress);
py::object Lebesgue(const CallSettings& settings, const py::object& progress);

}  // namespace pylab
