#include "tools/ErrorSampler.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "core/ErrorSweep.h"
#include "core/ExactReference.h"
#include "core/Funct.h"
#include "core/NumberText.h"
#include "core/PLag.h"
#include "core/SampleEvaluator.h"
#include "rtl/CheckedArithmetic.h"
#include "rtl/FpuFlags.h"
#include "tools/CsvPointWriter.h"
#include "tools/ProgressLine.h"

namespace tools {
namespace {

using ErrorLine = core::SampleErrorLine;

// Samples computed between two rounds of output, per thread.
constexpr std::int64_t kBlockPerThread = 16;

// Where the sampling faults, the literal algorithm says how: it throws that error.
void RaiseLiteralFault(std::int32_t n, const ErrorLine& line) {
  static_cast<void>(rtl::CheckedToDouble(core::F(line.x)));
  static_cast<void>(core::Lagrange1(n, line.x));
  static_cast<void>(core::Lagrange2(n, line.x));
}

// Writes text to out and empties it; throws OutputError when that fails.
void WriteText(std::string& text, std::FILE* out) {
  if (!text.empty() && std::fwrite(text.data(), 1, text.size(), out) != text.size())
    throw OutputError();
  text.clear();
  if (std::fflush(out) != 0) throw OutputError();
}

void AppendNumber(std::string& text, double value) {
  char buffer[core::kLongestNumberText];
  text.append(buffer, core::WriteNumberText(buffer, value));
}

}  // namespace

void WriteSampleErrors(const core::PreparedBuild& build, unsigned threads, std::FILE* out) {
  std::string text = "k,x,F,method,data,form1,form2\n";
  const auto write = [&] { WriteText(text, out); };
  if (build.points == 0) {
    write();
    return;
  }
  const std::int32_t n = build.degree;
  const std::int64_t samples = build.points / 3;
  rtl::EstablishFpuEnvironment();
  const core::SampleEvaluator evaluator(n);
  const core::ExactReference reference(n);
  const core::SampleErrorPlan plan{build.pointsPerInterval, build.step, &evaluator, &reference};

  threads = core::ErrorThreadCount(threads);
  const std::int64_t block = kBlockPerThread * threads;
  std::vector<ErrorLine> lines(static_cast<std::size_t>(std::min(block, samples)));
  ProgressLine progress(stderr, samples);
  for (std::int64_t first = 0; first < samples; first += block) {
    const std::int64_t count = std::min(block, samples - first);
    core::ComputeSampleErrorLines(plan, first, count, threads, lines);
    for (std::int64_t i = 0; i < count; ++i) {
      const ErrorLine& line = lines[static_cast<std::size_t>(i)];
      if (line.faulted) {
        write();
        RaiseLiteralFault(n, line);
      }
      char buffer[32];
      const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, first + i);
      text.append(buffer, end);
      for (const double value : line.values) {
        text.push_back(',');
        AppendNumber(text, value);
      }
      text.push_back('\n');
      progress.Update(first + i + 1);
    }
    write();
  }
}

void WriteErrorMaxima(const core::PreparedBuild& build, unsigned threads, std::FILE* out) {
  std::string text = "n,method,data,form1,form2,forms\n";
  const auto write = [&] { WriteText(text, out); };
  if (build.points == 0) {
    write();
    return;
  }
  const std::int32_t m = build.pointsPerInterval;
  const auto samplesOf = [m](std::int32_t n) { return static_cast<std::int64_t>(n) * m + 1; };
  std::int64_t total = 0;
  for (std::int32_t n = 1; n <= build.degree; ++n) total += samplesOf(n);

  ProgressLine progress(stderr, total);
  std::int64_t done = 0;
  const auto onSamples = [&](std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) progress.Update(++done);
  };
  const std::atomic<bool> never{false};
  for (std::int32_t n = 1; n <= build.degree; ++n) {
    const core::ErrorMaxima maxima = *core::ComputeErrorMaxima(n, m, threads, never, onSamples);
    if (maxima.fault) {
      write();
      RaiseLiteralFault(n, *maxima.fault);
    }
    char buffer[16];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, n);
    text.append(buffer, end);
    for (const double value : maxima.values) {
      text.push_back(',');
      AppendNumber(text, value);
    }
    text.push_back('\n');
    write();
  }
}

}  // namespace tools
