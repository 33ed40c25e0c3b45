// A progress line on a terminal, redrawn a few times a second; silent when not on a terminal.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>

namespace tools {

class ProgressLine {
public:
  ProgressLine(std::FILE* terminal, std::int64_t total);
  ~ProgressLine();

  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  // Cheap enough to call for every unit of work.
  void Update(std::int64_t done) {
    if (enabled_ && (++calls_ & 0xFF) == 0) Redraw(done);
  }

private:
  void Redraw(std::int64_t done);

  std::FILE* terminal_;
  std::int64_t total_;
  bool enabled_;
  bool shown_ = false;
  std::uint32_t calls_ = 0;
  std::chrono::steady_clock::time_point next_;
};

}  // namespace tools
