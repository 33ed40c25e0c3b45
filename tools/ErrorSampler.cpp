#include "tools/ErrorSampler.h"

#include <cstdint>
#include <span>
#include <string>
#include <type_traits>

#include "core/ErrorCsv.h"
#include "core/ErrorLoop.h"
#include "core/ErrorSweep.h"
#include "core/Funct.h"
#include "core/NumberFormat.h"
#include "core/PLag.h"
#include "core/TestFunction.h"
#include "rtl/CheckedArithmetic.h"
#include "tools/CsvPointWriter.h"
#include "tools/ProgressLine.h"

namespace tools {
namespace {

// Where the sampling faults, the literal algorithm of the experiment says how: it throws that
// error.
void RaiseLiteralFault(std::int32_t n, const core::Experiment& experiment,
                       const core::SampleErrorLine& line) {
  const core::Formula* function = experiment.function.get();
  if (experiment.arithmetic != core::Arithmetic::Extended) {
    core::VisitArithmetic(experiment.arithmetic, [&]<class T>(core::FormatTag<T>) {
      if constexpr (!std::is_same_v<T, core::Extended>) {
        // The sample's abscissa is a number of the format there, which roundedX holds exactly.
        const auto x = static_cast<T>(line.roundedX);
        static_cast<void>(core::FOf<rtl::CheckedIeeeArithmetic<T>>(experiment, x));
        for (const core::FormDescriptor& form : experiment.forms)
          static_cast<void>(core::LiteralFormIn<T>(form.id, experiment.nodes, n, x, function,
                                                   experiment.interval));
      }
    });
    return;
  }
  const core::Extended f =
      function ? core::FOf<rtl::CheckedArithmetic>(experiment, line.x) : core::F(line.x);
  static_cast<void>(rtl::CheckedToDouble(f));
  for (const core::FormDescriptor& form : experiment.forms) {
    switch (form.id) {
      case core::FormId::Form1:
        static_cast<void>(
            core::Lagrange1On(experiment.nodes, n, line.x, function, experiment.interval));
        break;
      case core::FormId::Form2:
        static_cast<void>(
            core::Lagrange2On(experiment.nodes, n, line.x, function, experiment.interval));
        break;
      case core::FormId::Barycentric:
        static_cast<void>(
            core::Barycentric(n, line.x, experiment.nodes, function, experiment.interval));
        break;
    }
  }
}

// Writes text to out and empties it; throws OutputError when that fails.
void WriteText(std::string& text, std::FILE* out) {
  if (!text.empty() && std::fwrite(text.data(), 1, text.size(), out) != text.size())
    throw OutputError();
  text.clear();
  if (std::fflush(out) != 0) throw OutputError();
}

}  // namespace

void WriteSampleErrors(const core::Build& build, unsigned threads, std::FILE* out,
                       bool withTotals) {
  const core::FormSet forms = build.experiment.forms;
  std::string text = core::SampleErrorsCsvHeader(forms, withTotals);
  const auto write = [&] { WriteText(text, out); };
  // The header at once, so that a reader sees it, and an interrupted run leaves it, before the
  // first line is done.
  write();
  if (build.samples == 0) return;
  ProgressLine progress(stderr, build.samples);
  core::RunErrorBlocks(build, {threads, nullptr},
                       [&](std::int64_t first, std::span<const core::SampleErrorLine> lines) {
                         for (std::size_t i = 0; i < lines.size(); ++i) {
                           const core::SampleErrorLine& line = lines[i];
                           const std::int64_t k = first + static_cast<std::int64_t>(i);
                           if (line.faulted) {
                             write();
                             RaiseLiteralFault(build.degree, build.experiment, line);
                           }
                           core::AppendSampleErrorsCsvLine(text, k, line.roundedX, line.f,
                                                           line.errors, forms, withTotals);
                           progress.Update(k + 1);
                         }
                         write();
                         return true;
                       });
}

void WriteErrorMaxima(const core::Build& build, unsigned threads, std::FILE* out) {
  const core::FormSet forms = build.experiment.forms;
  std::string text = core::ErrorMaximaCsvHeader(forms);
  const auto write = [&] { WriteText(text, out); };
  write();  // at once, as above
  if (build.samples == 0) return;
  ProgressLine progress(stderr, core::SweepSamples(build));
  std::int64_t done = 0;
  const auto onSamples = [&](std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) progress.Update(++done);
  };
  const auto onDegree = [&](std::int32_t n, const core::ErrorMaxima& maxima) {
    if (maxima.fault) {
      write();
      RaiseLiteralFault(n, build.experiment, *maxima.fault);
    }
    core::AppendErrorMaximaCsvLine(text, n, maxima, forms);
    write();
  };
  core::SweepErrorMaxima(build, {threads, nullptr}, onDegree, onSamples);
}

}  // namespace tools
