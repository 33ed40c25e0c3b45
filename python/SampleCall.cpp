// sample(): the points of a build as lagrange-sample prints them, into NumPy arrays.
#include <pybind11/numpy.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <system_error>
#include <thread>
#include <vector>

#include "core/Build.h"
#include "core/Sampling.h"
#include "python/Interruptible.h"
#include "python/Results.h"
#include "rtl/FpuFlags.h"
#include "tools/SampleOptions.h"

namespace pylab {
namespace {

constexpr std::int64_t kProgressSamples = 1024;

// Stores each sample's points, curve 1 (F) and the forms' curves, in columns of the arrays; with
// no columns it only counts, for a run that is there to meet the faults.
class ArrayReceiver final : public core::TSampleReceiver {
public:
  ArrayReceiver(double* x, const std::array<double*, 1 + core::kForms.size()>& curves,
                CallControl& control)
      : x_(x), curves_(curves), control_(control) {}

  void ReceivePoint(int curve, double X, double Y) override {
    if (curve == 1) {
      if (control_.Cancelled()) throw WorkCancelled{};
      ++k_;
      if (k_ % kProgressSamples == 0) control_.SetDone(k_);
      if (x_ != nullptr) x_[k_] = X;
    }
    if (double* column = curves_[static_cast<std::size_t>(curve - 1)]) column[k_] = Y;
  }

private:
  double* x_;
  std::array<double*, 1 + core::kForms.size()> curves_;
  CallControl& control_;
  std::int64_t k_ = -1;
};

// The extended values of every sample, before their rounding to doubles: Build::Sample, whose
// values the sampling rounds, on a few threads.
struct ExtendedColumns {
  long double* x;
  long double* f;
  std::array<long double*, core::kForms.size()> forms;
};

void FillExtended(const core::Build& build, const ExtendedColumns& columns, unsigned threads,
                  CallControl& control) {
#if LAB_SOFT_EXTENDED
  static_cast<void>(build), static_cast<void>(columns), static_cast<void>(threads);
  static_cast<void>(control);
#else
  constexpr std::int64_t kChunk = 1024;
  std::atomic<std::int64_t> next{0};
  const auto work = [&] {
    rtl::EstablishFpuEnvironment();
    while (!control.Cancelled()) {
      const std::int64_t first = next.fetch_add(kChunk);
      if (first >= build.samples) return;
      const std::int64_t last = first + kChunk < build.samples ? first + kChunk : build.samples;
      for (std::int64_t k = first; k < last; ++k) {
        const core::SampleValues values = build.Sample(k);
        columns.x[k] = values.x;
        columns.f[k] = values.f;
        for (const core::FormDescriptor& form : build.experiment.forms)
          columns.forms[core::IndexOf(form.id)][k] = values.Form(form.id);
      }
      control.AddDone(last - first);
    }
  };
  const std::int64_t chunks = (build.samples + kChunk - 1) / kChunk;
  unsigned count = threads != 0 ? threads : std::thread::hardware_concurrency();
  if (count == 0) count = 1;
  if (static_cast<std::int64_t>(count) > chunks) count = static_cast<unsigned>(chunks);
  std::vector<std::thread> helpers;
  for (unsigned i = 1; i < count; ++i) {
    try {
      helpers.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // the ones started, and this thread, do the work
    }
  }
  work();
  for (std::thread& helper : helpers) helper.join();
  if (control.Cancelled()) throw WorkCancelled{};
#endif
}

template <class T>
py::array_t<T> Column(std::int64_t count) {
  return py::array_t<T>(static_cast<py::ssize_t>(count));
}

}  // namespace

py::object Sample(const CallSettings& settings, bool longDouble, bool literal,
                  const py::object& progress) {
#if LAB_SOFT_EXTENDED
  if (longDouble) {
    throw py::value_error("dtype=numpy.longdouble needs the x87 extended format as long double");
  }
#endif
  if (literal && settings.threads != 0) {
    throw tools::UsageError("--literal cannot be combined with --threads");
  }
  const core::Build build = [&] {
    const py::gil_scoped_release release;
    return core::PrepareBuild(settings.n, settings.m, settings.experiment);
  }();
  const std::int64_t count = build.samples;
  const core::FormSet forms = build.experiment.forms;

  py::object result = py::cast(SampleResult{});
  SetSettings(result, settings, build.degree, build.pointsPerInterval);
  py::array_t<std::int64_t> k = Column<std::int64_t>(count);
  std::int64_t* const kData = k.mutable_data();
  for (std::int64_t i = 0; i < count; ++i) kData[i] = i;
  result.attr("k") = k;

  std::array<double*, 1 + core::kForms.size()> curves{};
  double* x = nullptr;
  ExtendedColumns extended{};
  const char* const names[] = {"L1", "L2", "Lb"};
  if (longDouble) {
    py::array_t<long double> xs = Column<long double>(count), fs = Column<long double>(count);
    extended.x = xs.mutable_data();
    extended.f = fs.mutable_data();
    result.attr("x") = xs;
    result.attr("F") = fs;
  } else {
    py::array_t<double> xs = Column<double>(count), fs = Column<double>(count);
    x = xs.mutable_data();
    curves[0] = fs.mutable_data();
    result.attr("x") = xs;
    result.attr("F") = fs;
  }
  for (const core::FormDescriptor& form : core::kForms) {
    const char* name = names[core::IndexOf(form.id)];
    if (!forms.Has(form.id)) {
      result.attr(name) = py::none();
    } else if (longDouble) {
      py::array_t<long double> column = Column<long double>(count);
      extended.forms[core::IndexOf(form.id)] = column.mutable_data();
      result.attr(name) = column;
    } else {
      py::array_t<double> column = Column<double>(count);
      curves[static_cast<std::size_t>(form.curve - 1)] = column.mutable_data();
      result.attr(name) = column;
    }
  }

  CallControl control(longDouble ? 2 * count : count);
  RunInterruptible(
      control,
      [&] {
        // The sampling itself, also for the extended values: it meets the faults, and its error
        // is the sampler's.
        ArrayReceiver receiver(x, curves, control);
        if (literal) {
          core::SampleExperimentLiterally(build.degree, build.pointsPerInterval, build.step,
                                          receiver, build.experiment);
        } else {
          core::SamplingOptions options;
          options.threads = settings.threads;
          core::SampleCurves(build, receiver, options);
        }
        if (longDouble && count > 0) {
          control.SetDone(count);
          FillExtended(build, extended, settings.threads, control);
        }
      },
      progress);
  return result;
}

}  // namespace pylab
