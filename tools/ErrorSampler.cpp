/*
 * Turns the per-sample errors or per-degree maxima that the core loops compute into CSV text. Both
 * functions write the header first, then pass the core loop callbacks that append lines to one
 * string, which WriteText sends out and empties after each block or degree. On a faulted sample
 * the pending lines go out first, then RaiseLiteralFault reruns the literal algorithm there for
 * the error to throw.
 */
#include "tools/ErrorSampler.h"

#include <cstdint>
#include <span>
#include <string>

#include "core/ErrorCsv.h"
#include "core/ErrorLoop.h"
#include "core/ErrorSweep.h"
#include "tools/CsvPointWriter.h"
#include "tools/LiteralFault.h"
#include "tools/ProgressLine.h"

namespace tools {
namespace {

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
                           // A block with first = 64 gives its line i = 3 the index k = 67.
                           const std::int64_t k = first + static_cast<std::int64_t>(i);
                           if (line.faulted) {
                             // The lines before the faulted one in this block are still only in
                             // text and would be lost when the exception unwinds.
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
    // Update considers a redraw only on every 256th call, so it is called once per sample; a
    // single call for 512 samples would count as one.
    for (std::int64_t i = 0; i < count; ++i) progress.Update(++done);
  };
  const auto onDegree = [&](std::int32_t n, const core::ErrorMaxima& maxima) {
    if (maxima.fault) {
      write();
      // Passes n, not build.degree, since the fault arose in the sweep's step of degree n.
      RaiseLiteralFault(n, build.experiment, *maxima.fault);
    }
    core::AppendErrorMaximaCsvLine(text, n, maxima, forms);
    write();
  };
  core::SweepErrorMaxima(build, {threads, nullptr}, onDegree, onSamples);
}

}  // namespace tools
