// lagrange-sample-literal: prints what "lagrange-sample --threads 1 N m" prints, computed by the
// literal algorithm (one F, Lagrange1 and Lagrange2 call per sample). It is the reference the
// fast sampler is timed and compared against; expect it to be slow for large N.
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string_view>

#include "core/InputLimits.h"
#include "core/Sampling.h"
#include "rtl/ErrorText.h"
#include "rtl/Exceptions.h"
#include "rtl/FpuFlags.h"
#include "rtl/StrToInt.h"
#include "tools/CsvPointWriter.h"

namespace {

constexpr int kExitError = 1;
constexpr int kExitUsage = 2;

constexpr char kUsage[] = "usage: lagrange-sample-literal N m\n";

constexpr char kHelp[] =
    "Prints the same CSV as lagrange-sample --threads 1 N m (header k,curve,x,y, one line per\n"
    "point), computed by the literal Lagrange evaluators, one call per sample and curve.\n";

// Mirrors lagrange-sample: the same reading of the inputs, the same writer and the same points
// on stdout, also when an error stops the sampling part-way.
void Sample(std::string_view n, std::string_view m) {
  rtl::EstablishFpuEnvironment();
  core::m = rtl::StrToInt(m);
  core::N = rtl::StrToInt(n);
  core::CheckSamplingInputs(core::N, core::m);
  const rtl::Extended h = core::PrepareSampling(core::N, core::m);

  CsvPointWriter writer(stdout);
  core::SampleCurvesLiterally(core::N, core::m, h, writer);
  writer.Flush();
}

void ReportError(std::string_view message) {
  std::fprintf(stderr, "lagrange-sample-literal: %s\n", rtl::DisplayText(message).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    std::fputs(kUsage, stdout);
    std::fputs(kHelp, stdout);
    return EXIT_SUCCESS;
  }
  if (argc != 3) {
    std::fputs(kUsage, stderr);
    return kExitUsage;
  }
  try {
    Sample(argv[1], argv[2]);
  } catch (const rtl::Exception& error) {
    std::fflush(stdout);
    ReportError(error.Message());
    return kExitError;
  } catch (const std::bad_alloc&) {
    std::fflush(stdout);
    ReportError(rtl::EOutOfMemory().Message());
    return kExitError;
  }
  return EXIT_SUCCESS;
}
