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
#include "python/Columns.h"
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

// What the work of a call owns.
struct SampleWork {
  SampleWork(core::Build sampled, std::int64_t total) : build(std::move(sampled)), control(total) {}

  core::Build build;
  CallControl control;
  Column<double> doubles[2 + core::kForms.size()];        // x, then by curve: F and the forms
  Column<long double> extended[2 + core::kForms.size()];  // x, F and the forms by FormId
};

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
  core::Build prepared = [&] {
    const py::gil_scoped_release release;
    return core::PrepareBuild(settings.n, settings.m, settings.experiment);
  }();
  const std::int64_t count = prepared.samples;
  const core::FormSet forms = prepared.experiment.forms;
  const auto work =
      std::make_shared<SampleWork>(std::move(prepared), longDouble ? 2 * count : count);
  const core::Build& build = work->build;

  // Columns 0 and 1 are x and F; then each form's, at 1 + its curve number - 1 for the doubles
  // (the receiver's order) and at 2 + its index for the long doubles.
  const auto columnOf = [&](const core::FormDescriptor& form) {
    return longDouble ? 2 + core::IndexOf(form.id) : static_cast<std::size_t>(form.curve);
  };
  for (std::size_t i = 0; i < 2; ++i) {
    if (longDouble) {
      work->extended[i] = Column<long double>(count);
    } else {
      work->doubles[i] = Column<double>(count);
    }
  }
  for (const core::FormDescriptor& form : forms) {
    if (longDouble) {
      work->extended[columnOf(form)] = Column<long double>(count);
    } else {
      work->doubles[columnOf(form)] = Column<double>(count);
    }
  }

  const unsigned threads = settings.threads;
  RunInterruptible(
      std::shared_ptr<CallControl>(work, &work->control),
      [work, literal, longDouble, threads] {
        const core::Build& b = work->build;
        // The sampling itself, also for the extended values: it meets the faults, and its error
        // is the sampler's.
        std::array<double*, 1 + core::kForms.size()> curves{};
        for (std::size_t curve = 1; curve <= curves.size(); ++curve)
          curves[curve - 1] = work->doubles[curve].Data();
        ArrayReceiver receiver(work->doubles[0].Data(), curves, work->control);
        if (literal) {
          core::SampleExperimentLiterally(b.degree, b.pointsPerInterval, b.step, receiver,
                                          b.experiment);
        } else {
          core::SamplingOptions options;
          options.threads = threads;
          core::SampleCurves(b, receiver, options);
        }
        if (longDouble && b.samples > 0) {
          work->control.SetDone(b.samples);
          ExtendedColumns columns{work->extended[0].Data(), work->extended[1].Data(), {}};
          for (std::size_t i = 0; i < core::kForms.size(); ++i)
            columns.forms[i] = work->extended[2 + i].Data();
          FillExtended(b, columns, threads, work->control);
        }
      },
      progress);

  py::object result = py::cast(SampleResult{});
  SetSettings(result, settings, build.degree, build.pointsPerInterval);
  result.attr("k") = Indices(count);
  const char* const names[] = {"L1", "L2", "Lb"};
  if (longDouble) {
    result.attr("x") = work->extended[0].ToArray();
    result.attr("F") = work->extended[1].ToArray();
  } else {
    result.attr("x") = work->doubles[0].ToArray();
    result.attr("F") = work->doubles[1].ToArray();
  }
  for (const core::FormDescriptor& form : core::kForms) {
    result.attr(names[core::IndexOf(form.id)]) = longDouble
                                                     ? work->extended[columnOf(form)].ToArray()
                                                     : work->doubles[columnOf(form)].ToArray();
  }
  return result;
}

}  // namespace pylab
