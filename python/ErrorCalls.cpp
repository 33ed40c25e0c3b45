// errors() and sweep(): the exact errors of a build's samples, and their largest values per
// degree, as lagrange-sample --errors and --sweep compute them, as numpy.longdouble arrays so
// that errors beneath the doubles keep their values.
#include <pybind11/numpy.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "core/Build.h"
#include "core/ErrorLoop.h"
#include "core/ErrorSweep.h"
#include "python/Columns.h"
#include "python/Interruptible.h"
#include "python/Results.h"
#include "tools/LiteralFault.h"

namespace pylab {
namespace {

// The exponent range of long double is beyond every error's; past it the value is 0 or ∞ anyway.
constexpr std::int64_t kLongDoubleExponentLimit = 20000;

// Widening the 53-bit significand is exact, so the scaling alone can lose bits. 0.75 · 2^-1100,
// too small for a double, survives where long double has a wider exponent range.
long double ToLongDouble(const core::UnboundedDouble& value) {
  if (value.IsZero() || !std::isfinite(value.significand)) return value.significand;
  // Limited before the cast to int, which a 64-bit exponent such as -5000000000 does not fit; it
  // becomes -20000.
  const std::int64_t exponent =
      value.exponent < -kLongDoubleExponentLimit  ? -kLongDoubleExponentLimit
      : value.exponent > kLongDoubleExponentLimit ? kLongDoubleExponentLimit
                                                  : value.exponent;
  return std::ldexp(static_cast<long double>(value.significand), static_cast<int>(exponent));
}

// The columns of the errors: method, data, the forms' errors and, with totals, their whole ones.
struct ErrorColumns {
  std::array<long double*, 2 + 2 * core::kForms.size()> data{};

  // Offsets into ErrorsWork::columns: a form's error is at kForm + IndexOf(id), its total at
  // kTotal + IndexOf(id). With three forms, 0 is method, 1 data, 2 to 4 the forms and 5 to 7 their
  // totals.
  static constexpr std::size_t kMethod = 0, kData = 1, kForm = 2, kTotal = 2 + core::kForms.size();
};

// The largest absolute value seen, as the sweep keeps it: NaNs pass over.
void TakeLarger(core::UnboundedDouble& maximum, const core::UnboundedDouble& value) {
  // The sign is dropped on storing: -3e-400 replaces 2e-400 as 3e-400. An equal magnitude leaves
  // the maximum as it is.
  if (core::SmallerInMagnitude(maximum, value)) maximum = value.Abs();
}

// A numpy.longdouble scalar: a Python float would round the errors beneath the doubles.
py::object LongDoubleScalar(long double value) {
  // Indexing an array of one element gives NumPy's scalar of the same type, with all its bits.
  py::array_t<long double> holder(1);
  holder.mutable_data()[0] = value;
  return holder.attr("__getitem__")(0);
}

// The maxima as a dict in the order of the sweep's columns.
py::dict MaximaDict(const core::ErrorMaxima& maxima, core::FormSet forms) {
  py::dict table;
  table["method"] = LongDoubleScalar(ToLongDouble(maxima.method));
  table["data"] = LongDoubleScalar(ToLongDouble(maxima.data));
  for (const core::FormDescriptor& form : forms)
    table[form.errorColumn] = LongDoubleScalar(ToLongDouble(maxima.Form(form.id)));
  // The difference between the two forms exists only when both are chosen; otherwise the key is
  // absent.
  if (forms.Has(core::FormId::Form1) && forms.Has(core::FormId::Form2))
    table["forms"] = maxima.forms;
  return table;
}

// What the work of errors() owns.
struct ErrorsWork {
  ErrorsWork(core::Build errorsBuild, bool withTotals)
      : build(std::move(errorsBuild)), totals(withTotals), control(build.samples) {}

  // Must stay declared before control: members are initialized in this order, and control's
  // constructor reads build.samples from the member, the parameter having been moved from.
  core::Build build;
  bool totals;
  CallControl control;
  Column<long double> x, f;
  Column<long double> columns[ErrorColumns::kTotal + core::kForms.size()];
  core::ErrorMaxima maxima;

  // Stores a block of consecutive samples, the first of them at index first of the columns. It
  // takes no lock around maxima, so blocks must be handed over one at a time.
  bool Deliver(std::int64_t first, std::span<const core::SampleErrorLine> lines) {
    const core::FormSet forms = build.experiment.forms;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const core::SampleErrorLine& line = lines[i];
      const std::int64_t k = first + static_cast<std::int64_t>(i);
      // Checked before anything of the line is stored or enters the maxima.
      if (line.faulted) tools::RaiseLiteralFault(build.degree, build.experiment, line);
      x.Data()[k] = LongDoubleOf(line.x);
      f.Data()[k] = line.f;
      const core::SampleErrors& errors = line.errors;
      columns[ErrorColumns::kMethod].Data()[k] = ToLongDouble(errors.method);
      columns[ErrorColumns::kData].Data()[k] = ToLongDouble(errors.data);
      // Restricted to the chosen forms because the columns of the others were never made and their
      // Data() is null.
      for (const core::FormDescriptor& form : forms) {
        const std::size_t index = core::IndexOf(form.id);
        columns[ErrorColumns::kForm + index].Data()[k] = ToLongDouble(errors.Form(form.id));
        if (totals)
          columns[ErrorColumns::kTotal + index].Data()[k] = ToLongDouble(errors.Total(form.id));
      }
      // The maxima are updated for all three forms whatever was chosen; MaximaDict later picks out
      // the chosen ones.
      TakeLarger(maxima.method, errors.method);
      TakeLarger(maxima.data, errors.data);
      TakeLarger(maxima.form1, errors.form1);
      TakeLarger(maxima.form2, errors.form2);
      TakeLarger(maxima.form3, errors.form3);
      // A NaN compares false and is passed over here too.
      if (std::fabs(line.forms) > maxima.forms) maxima.forms = std::fabs(line.forms);
    }
    // A total, not an increment: a block of 256 lines from first = 512 reports 768.
    control.SetDone(first + static_cast<std::int64_t>(lines.size()));
    return true;
  }
};

// What the work of sweep() owns.
struct SweepWork {
  // SweepSamples is not asked about a build without samples. As in ErrorsWork, build has to be
  // declared before control.
  explicit SweepWork(core::Build sweepBuild)
      : build(std::move(sweepBuild)), control(build.samples == 0 ? 0 : core::SweepSamples(build)) {}

  core::Build build;
  CallControl control;
  std::vector<std::int32_t> degrees;
  std::vector<core::ErrorMaxima> lines;
};

// Releases the GIL while the build is prepared, which is possible because the texts and the
// experiment passed on are not Python objects. The guard takes it back on return and on an
// exception alike.
core::Build Prepared(const CallSettings& settings) {
  const py::gil_scoped_release release;
  return core::PrepareBuild(settings.n, settings.m, settings.experiment);
}

}  // namespace

// Allocates the columns, lets the work fill them, then hands their memory to NumPy. The work is
// held by a shared_ptr that the lambda copies, so it stays alive as long as anything still running
// uses it.
py::object Errors(const CallSettings& settings, bool totals, const py::object& progress) {
  const auto work = std::make_shared<ErrorsWork>(Prepared(settings), totals);
  const core::Build& build = work->build;
  const std::int64_t count = build.samples;
  const core::FormSet forms = build.experiment.forms;
  // Made before the run, so that Deliver has only to write. The memory is uninitialized, so each
  // element must be delivered before the arrays are handed out.
  work->x = Column<long double>(count);
  work->f = Column<long double>(count);
  work->columns[ErrorColumns::kMethod] = Column<long double>(count);
  work->columns[ErrorColumns::kData] = Column<long double>(count);
  for (const core::FormDescriptor& form : forms) {
    const std::size_t i = core::IndexOf(form.id);
    work->columns[ErrorColumns::kForm + i] = Column<long double>(count);
    if (totals) work->columns[ErrorColumns::kTotal + i] = Column<long double>(count);
  }

  const unsigned threads = settings.threads;
  // This pointer points to control but shares ownership of the whole work, so whoever holds it
  // keeps the columns alive too.
  RunInterruptible(
      std::shared_ptr<CallControl>(work, &work->control),
      [work, threads] {
        // The columns of size 0 still become empty arrays, not None.
        if (work->build.samples == 0) return;
        const auto deliver = [&](std::int64_t first, std::span<const core::SampleErrorLine> lines) {
          return work->Deliver(first, lines);
        };
        // Deliver always returns true, so a false here is taken as a cancelled run; throwing keeps
        // half-filled columns from being returned as a result.
        if (!core::RunErrorBlocks(work->build, {threads, work->control.CancelFlag()}, deliver))
          throw WorkCancelled{};
      },
      progress);

  py::object result = py::cast(ErrorsResult{});
  SetSettings(result, settings, build.degree, build.pointsPerInterval);
  result.attr("x") = work->x.ToArray();
  result.attr("F") = work->f.ToArray();
  result.attr("method") = work->columns[ErrorColumns::kMethod].ToArray();
  result.attr("data") = work->columns[ErrorColumns::kData].ToArray();
  // Goes over all forms, not just the chosen ones: a column never made turns into None. The
  // totals' attributes are left untouched unless totals were asked for.
  for (const core::FormDescriptor& form : core::kForms) {
    const std::size_t i = core::IndexOf(form.id);
    result.attr(form.errorColumn) = work->columns[ErrorColumns::kForm + i].ToArray();
    if (totals) result.attr(form.totalColumn) = work->columns[ErrorColumns::kTotal + i].ToArray();
  }
  result.attr("_maxima") = MaximaDict(work->maxima, forms);
  return result;
}

// Gathers one line of maxima per degree in vectors while the work runs, and copies them into
// arrays afterwards. A build without samples gives arrays of length 0.
py::object Sweep(const CallSettings& settings, const py::object& progress) {
  const auto work = std::make_shared<SweepWork>(Prepared(settings));
  const core::Build& build = work->build;
  const core::FormSet forms = build.experiment.forms;
  const unsigned threads = settings.threads;
  RunInterruptible(
      std::shared_ptr<CallControl>(work, &work->control),
      [work, threads] {
        if (work->build.samples == 0) return;
        std::int64_t done = 0;
        // Samples arrive here as increments, while SetDone takes the total: 300 and then 200 are
        // reported as 300 and 500.
        const auto onSamples = [&](std::int64_t samples) {
          work->control.SetDone(done += samples);
        };
        const auto onDegree = [&](std::int32_t n, const core::ErrorMaxima& maxima) {
          // Tested before either push, so that degrees and lines stay equally long; the copying
          // below pairs them by index.
          if (maxima.fault) tools::RaiseLiteralFault(n, work->build.experiment, *maxima.fault);
          work->degrees.push_back(n);
          work->lines.push_back(maxima);
        };
        if (!core::SweepErrorMaxima(work->build, {threads, work->control.CancelFlag()}, onDegree,
                                    onSamples))
          throw WorkCancelled{};
      },
      progress);

  const std::vector<std::int32_t>& degrees = work->degrees;
  const std::vector<core::ErrorMaxima>& lines = work->lines;
  py::object result = py::cast(SweepResult{});
  SetSettings(result, settings, build.degree, build.pointsPerInterval);
  const auto size = static_cast<py::ssize_t>(lines.size());
  py::array_t<std::int32_t> n(size);
  for (py::ssize_t i = 0; i < size; ++i) n.mutable_data()[i] = degrees[static_cast<std::size_t>(i)];
  result.attr("n") = n;
  // value picks one error out of a line of maxima; the result is an array parallel to n.
  const auto add = [&](const char* name, auto value) {
    py::array_t<long double> array(size);
    for (py::ssize_t i = 0; i < size; ++i)
      array.mutable_data()[i] = ToLongDouble(value(lines[static_cast<std::size_t>(i)]));
    result.attr(name) = array;
  };
  add("method", [](const core::ErrorMaxima& line) { return line.method; });
  add("data", [](const core::ErrorMaxima& line) { return line.data; });
  for (const core::FormDescriptor& form : core::kForms) {
    if (forms.Has(form.id)) {
      add(form.errorColumn, [&](const core::ErrorMaxima& line) { return line.Form(form.id); });
    } else {
      result.attr(form.errorColumn) = py::none();
    }
  }
  // The sampler's column "forms"; here forms names the settings' forms, as in every result.
  if (forms.Has(core::FormId::Form1) && forms.Has(core::FormId::Form2)) {
    // A plain double array, since this maximum is a double and not an UnboundedDouble. The same
    // quantity is called "forms" in the dict of MaximaDict.
    py::array_t<double> differences(size);
    for (py::ssize_t i = 0; i < size; ++i)
      differences.mutable_data()[i] = lines[static_cast<std::size_t>(i)].forms;
    result.attr("difference") = differences;
  } else {
    result.attr("difference") = py::none();
  }
  return result;
}

}  // namespace pylab
