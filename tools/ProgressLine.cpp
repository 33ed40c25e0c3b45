/*
 * Shows on a terminal how much of a run is done, redrawing one line in place at intervals and
 * erasing it on destruction.
 */
#include "tools/ProgressLine.h"

#include <unistd.h>

namespace tools {
namespace {
constexpr auto kInterval = std::chrono::milliseconds(250);
// Short runs finish before a progress line would help.
constexpr auto kFirstDelay = std::chrono::milliseconds(500);
}  // namespace

ProgressLine::ProgressLine(std::FILE* terminal, std::int64_t total)
    : terminal_(terminal),
      total_(total),
      enabled_(total > 0 && isatty(fileno(terminal)) == 1),
      next_(std::chrono::steady_clock::now() + kFirstDelay) {}

ProgressLine::~ProgressLine() {
  if (shown_) {
    // Returns to the line's start and erases to its end, leaving no remnant before later output.
    std::fputs("\r\033[K", terminal_);
    std::fflush(terminal_);
  }
}

void ProgressLine::Redraw(std::int64_t done) {
  const auto now = std::chrono::steady_clock::now();
  if (now < next_) return;
  // Counted from this redraw, so a late one isn't followed by a burst.
  next_ = now + kInterval;
  const double percent = 100.0 * static_cast<double>(done) / static_cast<double>(total_);
  std::fprintf(terminal_, "\rlagrange-sample: %5.1f %% of %lld points", percent,
               static_cast<long long>(total_));
  std::fflush(terminal_);
  shown_ = true;
}

}  // namespace tools
