// The module lagrange_lab: lagrange-sample's modes as functions for NumPy and Jupyter, computed
// by the core in this process.
#include <pybind11/pybind11.h>

#include <string>

#include "python/Arguments.h"
#include "python/Faults.h"
#include "python/Interruptible.h"
#include "python/Results.h"

namespace py = pybind11;

namespace pylab {
namespace {

// The settings every mode takes, with the sampler's defaults.
CallSettings Read(const py::object& n, const py::object& m, const py::object& nodes,
                  const py::object& arithmetic, const py::object& forms, const py::object& function,
                  const py::object& interval, const py::object& threads) {
  // All eight parameters have the same type and go on by position, so a swapped pair still
  // compiles; keep this order in step with the calls in the module's lambdas.
  return ReadSettings(n, m, nodes, arithmetic, forms, function, interval, threads);
}

// The attributes of a result that are not callables or private, for its repr.
std::string ReprOf(const py::object& self) {
  // The name comes from the instance's type, so one function serves every result class. A
  // SampleResult with L1 = None and then an x of 11 doubles reads SampleResult(L1=None, x=<float64
  // array of 11>).
  std::string text = py::str(self.get_type().attr("__name__")).cast<std::string>() + "(";
  // The instance's own dict, in the order the attributes were set. Methods such as maxima belong
  // to the class and so do not turn up here.
  const py::dict attributes = self.attr("__dict__");
  bool first = true;
  for (const auto item : attributes) {
    const std::string name = py::str(item.first).cast<std::string>();
    // Skipped before `first` is cleared, so a private name in front leaves no stray comma.
    if (name.starts_with("_")) continue;
    const py::object value = py::reinterpret_borrow<py::object>(item.second);
    // Whatever has a shape is taken for an array and must then have dtype and size too. Its values
    // are not printed, which keeps the text short however many samples there are.
    const bool array = py::hasattr(value, "shape");
    text += (first ? "" : ", ") + name + "=" +
            (array ? "<" + py::str(value.attr("dtype")).cast<std::string>() + " array of " +
                         py::str(value.attr("size")).cast<std::string>() + ">"
                   : py::repr(value).cast<std::string>());
    first = false;
  }
  return text + ")";
}

template <class Result>
py::class_<Result> ResultClass(py::module_& module, const char* name, const char* doc) {
  // The C++ structs are empty and the data lives in the instance's dict, which dynamic_attr
  // provides; without it, setting result.attr("x") would fail and ReprOf would find no __dict__.
  // With no constructor defined, Python code cannot create these objects; they come from py::cast.
  py::class_<Result> type(module, name, py::dynamic_attr(), doc);
  type.def("__repr__", &ReprOf);
  return type;
}

}  // namespace

// Has to run before a mode returns: py::cast(SampleResult{}) throws for a type that is not
// registered yet.
void RegisterResults(py::module_& module) {
  ResultClass<SampleResult>(module, "SampleResult",
                            "The points of a build: k, x, F, L1, L2, Lb and the settings.");
  // maxima takes self as a Python object because _maxima is an attribute in the dict, not a member
  // of the struct. The underscore keeps it out of the repr.
  ResultClass<ErrorsResult>(
      module, "ErrorsResult",
      "The exact errors of a build's samples: x, F, method, data, form1, form2, form3, "
      "total1..3 with totals, and the settings; maxima() the largest absolute values.")
      .def(
          "maxima", [](const py::object& self) { return self.attr("_maxima"); },
          "The largest absolute value of each error over the samples, as a dict in the order of "
          "the sweep's columns (method, data, form1, form2, form3, forms): the sweep's line for "
          "this degree.");
  ResultClass<SweepResult>(module, "SweepResult",
                           "Per degree n = 1 .. N the largest errors: n, method, data, form1, "
                           "form2, form3, difference (the largest |L1 - L2|) and the settings.");
  ResultClass<LebesgueResult>(module, "LebesgueResult",
                              "The Lebesgue function at the samples: k, x, lambda_, the "
                              "constant Lambda reached first at Lambda_x, and the settings.");
}

}  // namespace pylab

PYBIND11_MODULE(lagrange_lab, module) {
  using pylab::Read;
  module.doc() =
      "Lagrange Lab's computations for NumPy: the points of a build (sample), the exact split "
      "of their errors (errors), its largest values per degree (sweep) and the Lebesgue function "
      "of the nodes (lebesgue), each with the bits lagrange-sample prints.";
  // pybind11 asks the translator registered last first, so this one sees an error before the
  // built-in one, which would turn a std::exception into a plain RuntimeError.
  pylab::RegisterFaultTranslation();
  pylab::RegisterResults(module);
  // A call interrupted in a step the core cannot stop in left its work to end by itself: the
  // interpreter waits for it before it takes down what that work may still use.
  py::module_::import("atexit").attr("register")(py::cpp_function([] {
    // The exit handler is called with the GIL held, and the wait has no time limit; released, the
    // GIL is free for other threads until the last work has ended.
    const py::gil_scoped_release release;
    pylab::WaitForLeftWork();
  }));
  // Imported here because the default of dtype is evaluated once, when sample is defined; without
  // NumPy the import of this module fails.
  const py::object numpy = py::module_::import("numpy");
  const py::object none = py::none();

  // The py::arg entries name the lambda's parameters by position, so both lists must change
  // together. After kw_only, arguments are accepted by name only.
  module.def(
      "sample",
      [](const py::object& n, const py::object& m, const py::object& nodes,
         const py::object& arithmetic, const py::object& forms, const py::object& function,
         const py::object& interval, const py::object& threads, const py::object& dtype,
         const py::object& progress, bool literal) {
        // Read ahead of the settings, so whatever this throws comes before a fault in N, m or the
        // others.
        const bool longDouble = pylab::WantsLongDouble(dtype);
        // With long doubles the samples are gone through twice and the progress total doubles:
        // N=10, m=10 gives 101 samples and a total of 202, so the second pass starts at 0.5.
        // literal together with a non-zero thread count throws UsageError, a ValueError in Python.
        return pylab::Sample(Read(n, m, nodes, arithmetic, forms, function, interval, threads),
                             longDouble, literal, progress);
      },
      py::arg("N"), py::arg("m"), py::kw_only(), py::arg("nodes") = "equidistant",
      py::arg("arithmetic") = "extended", py::arg("forms") = "1,2", py::arg("function") = none,
      py::arg("interval") = none, py::arg("threads") = none,
      py::arg("dtype") = numpy.attr("float64"), py::arg("progress") = none,
      py::arg("literal") = false,
      "The N*m + 1 samples of a build: arrays k, x, F and L1, L2, Lb (None for a form not "
      "computed). dtype=numpy.float64 gives the doubles lagrange-sample prints, "
      "numpy.longdouble the extended values before their rounding.");
  module.def(
      "errors",
      [](const py::object& n, const py::object& m, const py::object& nodes,
         const py::object& arithmetic, const py::object& forms, const py::object& function,
         const py::object& interval, const py::object& threads, const py::object& progress,
         bool totals) {
        // totals is a C++ bool, converted by pybind11 before the body runs: a string, say, gives a
        // TypeError and never reaches Read.
        return pylab::Errors(Read(n, m, nodes, arithmetic, forms, function, interval, threads),
                             totals, progress);
      },
      py::arg("N"), py::arg("m"), py::kw_only(), py::arg("nodes") = "equidistant",
      py::arg("arithmetic") = "extended", py::arg("forms") = "1,2", py::arg("function") = none,
      py::arg("interval") = none, py::arg("threads") = none, py::arg("progress") = none,
      py::arg("totals") = false,
      "The errors of every sample against the exact reference, as numpy.longdouble arrays: "
      "method = F* - P*, data = P - P*, formI = LI - P (and totalI = LI - F* with totals).");
  module.def(
      "sweep",
      [](const py::object& n, const py::object& m, const py::object& nodes,
         const py::object& arithmetic, const py::object& forms, const py::object& function,
         const py::object& interval, const py::object& threads, const py::object& progress) {
        // The sample count differs per degree: N=3, m=2 means 3, 5 and 7 samples, 15 in all, so
        // the work grows faster than N.
        return pylab::Sweep(Read(n, m, nodes, arithmetic, forms, function, interval, threads),
                            progress);
      },
      py::arg("N"), py::arg("m"), py::kw_only(), py::arg("nodes") = "equidistant",
      py::arg("arithmetic") = "extended", py::arg("forms") = "1,2", py::arg("function") = none,
      py::arg("interval") = none, py::arg("threads") = none, py::arg("progress") = none,
      "For every degree n = 1 .. N the largest absolute errors over the n*m + 1 samples.");
  module.def(
      "lebesgue",
      [](const py::object& n, const py::object& m, const py::object& nodes,
         const py::object& arithmetic, const py::object& function, const py::object& interval,
         const py::object& threads, const py::object& progress) {
        // Read needs a forms value although this function offers no such argument, so the default
        // of the other modes is passed. Lebesgue deletes the forms attribute from its result
        // again, and the constant does not show.
        return pylab::Lebesgue(
            Read(n, m, nodes, arithmetic, py::str("1,2"), function, interval, threads), progress);
      },
      py::arg("N"), py::arg("m"), py::kw_only(), py::arg("nodes") = "equidistant",
      py::arg("arithmetic") = "extended", py::arg("function") = none, py::arg("interval") = none,
      py::arg("threads") = none, py::arg("progress") = none,
      "The Lebesgue function of the nodes at every sample (lambda_) and its maximum Lambda.");
}
