// lagrange-sample --lebesgue: the Lebesgue function of a build's nodes at its samples.
#include <cstdint>
#include <span>
#include <string>

#include "core/Lebesgue.h"
#include "tools/CsvPointWriter.h"
#include "tools/ErrorSampler.h"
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

void WriteLebesgueFunction(const core::Build& build, unsigned threads, std::FILE* out) {
  std::string text = core::LebesgueCsvHeader();
  WriteText(text, out);  // at once, as the errors' header
  if (build.samples == 0) return;
  ProgressLine progress(stderr, build.samples);
  core::LebesgueMaximum maximum;
  core::RunLebesgueBlocks(build, threads, nullptr,
                          [&](std::int64_t first, std::span<const core::LebesgueLine> lines) {
                            for (std::size_t i = 0; i < lines.size(); ++i) {
                              const std::int64_t k = first + static_cast<std::int64_t>(i);
                              core::AppendLebesgueCsvLine(text, k, lines[i]);
                              maximum.Take(lines[i]);
                              progress.Update(k + 1);
                            }
                            WriteText(text, out);
                            return true;
                          });
  core::AppendLebesgueCsvMaximum(text, maximum);
  WriteText(text, out);
}

}  // namespace tools
