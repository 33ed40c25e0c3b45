/*
 * Turns the Python arguments of a call into the settings a build takes, and writes such settings
 * back onto a result object. ReadSettings first checks an argument's Python type through the small
 * helpers, then gives its text to the parsers of tools and core, so a wrong type ends as
 * py::type_error and a wrong wording as the parser's error. The arithmetic must be read before the
 * interval, whose ends are parsed for it. Apart from FormsText, the functions here handle Python
 * objects and so need the GIL.
 */
#include "python/Arguments.h"

#include <pybind11/numpy.h>

#include "core/Arithmetics.h"
#include "core/Interval.h"
#include "core/NodeFamilies.h"
#include "tools/SampleOptions.h"

namespace pylab {
namespace {

// Python's bool is a subclass of int, so without the first test True would pass as 1.
// PyIndex_Check takes whatever has __index__, NumPy's integers included.
bool IsInteger(const py::handle& value) {
  return !py::isinstance<py::bool_>(value) && PyIndex_Check(value.ptr()) != 0;
}

// An integer as its decimal text, or a text as it is, which the sampler's parser then reads.
std::string IntegerText(const py::object& value, const char* name) {
  if (py::isinstance<py::str>(value)) return value.cast<std::string>();
  // Going through a Python int involves no C++ integer that could overflow: 10**30 reaches the
  // parser as its 31 digits.
  if (IsInteger(value)) return py::str(py::int_(value)).cast<std::string>();
  throw py::type_error(std::string(name) + " must be an int or a str, not " +
                       py::str(value.get_type().attr("__name__")).cast<std::string>());
}

std::string TextOf(const py::object& value, const char* name) {
  if (!py::isinstance<py::str>(value)) {
    throw py::type_error(std::string(name) + " must be a str, not " +
                         py::str(value.get_type().attr("__name__")).cast<std::string>());
  }
  return value.cast<std::string>();
}

// "1,2,b" as given, or the keys of a list or tuple joined with commas.
std::string FormsArgument(const py::object& forms) {
  if (py::isinstance<py::str>(forms)) return forms.cast<std::string>();
  // The items must be texts: ["1", "2", "b"] becomes "1,2,b", while [1, 2] is refused by TextOf.
  // An empty list gives an empty text, left to the forms' parser to judge.
  if (py::isinstance<py::list>(forms) || py::isinstance<py::tuple>(forms)) {
    std::string text;
    for (const py::handle item : forms) {
      if (!text.empty()) text += ',';
      text += TextOf(py::reinterpret_borrow<py::object>(item), "forms");
    }
    return text;
  }
  throw py::type_error("forms must be a str such as \"1,2,b\" or a list of the keys");
}

// An end of the interval: a text as typed, or a number as Python writes it (str(0.1) is "0.1",
// the shortest text that reads back to the same double).
std::string EndText(const py::handle& end) {
  if (py::isinstance<py::str>(end)) return end.cast<std::string>();
  // bool counts as numbers.Real too, hence the test before it. Real also covers int, float and
  // Fraction, but not Decimal, which must come as a text.
  if (!py::isinstance<py::bool_>(end) &&
      py::isinstance(end, py::module_::import("numbers").attr("Real"))) {
    return py::str(end).cast<std::string>();
  }
  throw py::type_error("interval: each end must be a number or a str");
}

core::Interval IntervalOf(const py::object& interval, core::Arithmetic arithmetic) {
  // The type is tested before py::len, which would raise Python's own error for an object without
  // a length instead of the message below.
  if (!(py::isinstance<py::tuple>(interval) || py::isinstance<py::list>(interval)) ||
      py::len(interval) != 2) {
    throw py::type_error("interval must be a pair (a, b) of numbers or strs");
  }
  const py::sequence ends = interval;
  const std::string a = EndText(ends[0]);
  const std::string b = EndText(ends[1]);
  try {
    return core::Interval::Parse(a, b, arithmetic);
  } catch (const core::EIntervalError& error) {
    throw tools::UsageError("interval: " + core::EnglishIntervalMessage(error));
  }
}

}  // namespace

CallSettings ReadSettings(const py::object& n, const py::object& m, const py::object& nodes,
                          const py::object& arithmetic, const py::object& forms,
                          const py::object& function, const py::object& interval,
                          const py::object& threads) {
  CallSettings settings;
  settings.n = IntegerText(n, "N");
  settings.m = IntegerText(m, "m");
  if (!threads.is_none()) {
    // None leaves threads at its default of 0.
    settings.threads = tools::ParseThreadCount(IntegerText(threads, "threads"));
  }
  settings.experiment.nodes = tools::ParseNodeFamily(TextOf(nodes, "nodes"));
  settings.experiment.arithmetic = tools::ParseArithmetic(TextOf(arithmetic, "arithmetic"));
  settings.experiment.forms = tools::ParseForms(FormsArgument(forms));
  if (!function.is_none()) {
    settings.experiment.function = tools::ParseFunction(TextOf(function, "function"));
  }
  // Kept as the caller's object, not the parsed preset, so that SetSettings can show it again
  // unchanged.
  settings.function = function;
  // As in the sampler, a preset given by name brings its usual interval unless one is given.
  if (!interval.is_none()) {
    // A given interval wins over the function's. With neither given, the experiment keeps the
    // interval it was constructed with.
    settings.experiment.interval = IntervalOf(interval, settings.experiment.arithmetic);
  } else if (!function.is_none()) {
    settings.experiment.interval =
        tools::IntervalOfFunction(TextOf(function, "function"), settings.experiment.arithmetic);
  }
  return settings;
}

bool WantsLongDouble(const py::object& dtype) {
  const py::object numpy = py::module_::import("numpy");
  // numpy.dtype brings the spellings to one form: float, "float64" and numpy.float64 become the
  // same dtype, and None becomes float64 as well. As float64 is compared first, a platform where
  // longdouble equals it gets false.
  const py::object given = numpy.attr("dtype")(dtype);
  if (given.equal(numpy.attr("dtype")(numpy.attr("float64")))) return false;
  if (given.equal(numpy.attr("dtype")(numpy.attr("longdouble")))) return true;
  throw py::value_error("dtype must be numpy.float64 or numpy.longdouble, not " +
                        py::str(given).cast<std::string>());
}

std::string FormsText(core::FormSet forms) {
  std::string text;
  for (const core::FormDescriptor& form : forms) {
    if (!text.empty()) text += ',';
    text += form.key;
  }
  return text;
}

// The degree and m come as numbers of their own because the settings hold just the texts that were
// passed in.
void SetSettings(py::object& result, const CallSettings& settings, std::int32_t n, std::int32_t m) {
  const core::Experiment& experiment = settings.experiment;
  result.attr("N") = n;
  result.attr("m") = m;
  result.attr("nodes") = std::string(core::DescriptorOf(experiment.nodes).word);
  result.attr("arithmetic") = std::string(core::DescriptorOf(experiment.arithmetic).word);
  result.attr("forms") = FormsText(experiment.forms);
  result.attr("function") = settings.function;
  result.attr("interval") = py::make_tuple(experiment.interval.Left(), experiment.interval.Right());
}

}  // namespace pylab
