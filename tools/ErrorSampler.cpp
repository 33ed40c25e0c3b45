#include "tools/ErrorSampler.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "core/ExactReference.h"
#include "core/Funct.h"
#include "core/PLag.h"
#include "core/SampleEvaluator.h"
#include "core/Sampling.h"
#include "rtl/CheckedArithmetic.h"
#include "rtl/FpuFlags.h"
#include "tools/CsvPointWriter.h"
#include "tools/ProgressLine.h"

namespace tools {
namespace {

struct ErrorLine {
  core::Extended x;
  double values[6];  // x, F, method, data, form1, form2
  double forms;      // L1 − L2
  bool faulted;
};

struct Plan {
  std::int32_t n;
  std::int32_t perInterval;
  core::Extended h;
  const core::SampleEvaluator* evaluator;
  const core::ExactReference* reference;
};

// Out of line, so that the fault flags read around the call cover exactly its arithmetic.
[[gnu::noinline]] void ComputeValues(const Plan& plan, std::int32_t k, ErrorLine& line) {
  const std::int32_t r = k % plan.perInterval;
  const std::int32_t q = k / plan.perInterval;
  const core::Extended x = rtl::ToExtended(r) * plan.h + core::MainNodes[q];
  const auto values = r == 0 && x == plan.evaluator->NodeGrid()[q]
                          ? plan.evaluator->EvaluateAtNode(q)
                          : plan.evaluator->Evaluate(x);
  line.x = x;
  line.values[0] = static_cast<double>(x);
  line.values[1] = static_cast<double>(values.f);
  if (rtl::RaisedFpuFaults() != 0) return;
  const core::SampleErrors errors = plan.reference->Errors(x, values.form1, values.form2);
  line.values[2] = errors.method;
  line.values[3] = errors.data;
  line.values[4] = errors.form1;
  line.values[5] = errors.form2;
  line.forms = core::ExactReference::Difference(values.form1, values.form2);
}

void Compute(const Plan& plan, std::int32_t k, ErrorLine& line) {
  rtl::ClearFpuFlags();
  line.faulted = false;
  ComputeValues(plan, k, line);
  line.faulted = rtl::RaisedFpuFaults() != 0;
}

// Samples computed between two rounds of output, per thread.
constexpr std::int64_t kBlockPerThread = 16;
// The same for the maxima of a sweep, which are written once per degree.
constexpr std::int64_t kSweepBlockPerThread = 64;

unsigned ThreadCount(unsigned threads) {
  return threads == 0 ? std::max(1u, std::thread::hardware_concurrency()) : threads;
}

// Computes lines[i] for the samples first + i, i < count, on `threads` threads.
void ComputeLines(const Plan& plan, std::int64_t first, std::int64_t count, unsigned threads,
                  std::vector<ErrorLine>& lines) {
  std::atomic<std::int64_t> next{0};
  const auto work = [&] {
    rtl::EstablishFpuEnvironment();
    for (std::int64_t i; (i = next.fetch_add(1)) < count;) {
      Compute(plan, static_cast<std::int32_t>(first + i), lines[static_cast<std::size_t>(i)]);
    }
  };
  const unsigned workers = static_cast<unsigned>(std::min<std::int64_t>(threads, count)) - 1;
  std::vector<std::thread> pool;
  pool.reserve(workers);
  for (unsigned t = 0; t < workers; ++t) pool.emplace_back(work);
  work();
  for (std::thread& thread : pool) thread.join();
}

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
  char buffer[32];
  char* end =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17).ptr;
  text.append(buffer, end);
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
  const Plan plan{n, build.pointsPerInterval, build.step, &evaluator, &reference};

  threads = ThreadCount(threads);
  const std::int64_t block = kBlockPerThread * threads;
  std::vector<ErrorLine> lines(static_cast<std::size_t>(std::min(block, samples)));
  ProgressLine progress(stderr, samples);
  for (std::int64_t first = 0; first < samples; first += block) {
    const std::int64_t count = std::min(block, samples - first);
    ComputeLines(plan, first, count, threads, lines);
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

  threads = ThreadCount(threads);
  const std::int64_t block = kSweepBlockPerThread * threads;
  std::vector<ErrorLine> lines(static_cast<std::size_t>(std::min(block, samplesOf(build.degree))));
  ProgressLine progress(stderr, total);
  std::int64_t done = 0;
  for (std::int32_t n = 1; n <= build.degree; ++n) {
    // The grid and step of a build of degree n, as it prepares them.
    const core::Extended h = core::PrepareSampling(n, m);
    const core::SampleEvaluator evaluator(n);
    const core::ExactReference reference(n);
    const Plan plan{n, m, h, &evaluator, &reference};
    double maxima[5] = {};  // method, data, form1, form2, forms
    const std::int64_t samples = samplesOf(n);
    for (std::int64_t first = 0; first < samples; first += block) {
      const std::int64_t count = std::min(block, samples - first);
      ComputeLines(plan, first, count, threads, lines);
      for (std::int64_t i = 0; i < count; ++i) {
        const ErrorLine& line = lines[static_cast<std::size_t>(i)];
        if (line.faulted) {
          write();
          RaiseLiteralFault(n, line);
        }
        for (int e = 0; e < 4; ++e) maxima[e] = std::max(maxima[e], std::fabs(line.values[2 + e]));
        maxima[4] = std::max(maxima[4], std::fabs(line.forms));
        progress.Update(++done);
      }
    }
    char buffer[16];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, n);
    text.append(buffer, end);
    for (const double value : maxima) {
      text.push_back(',');
      AppendNumber(text, value);
    }
    text.push_back('\n');
    write();
  }
  // Back to the grid of the build itself, as the other modes leave it.
  static_cast<void>(core::PrepareSampling(build.degree, m));
}

}  // namespace tools
