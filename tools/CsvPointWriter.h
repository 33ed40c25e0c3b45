// Streams the points of a sampling as CSV lines "k,curve,x,y" with round-trip doubles.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/Sampling.h"
#include "rtl/Exceptions.h"

namespace tools {

// The error of a failed write to the output, from errno: "Cannot write the output: ...".
rtl::Exception OutputError();

// The lines go out in large blocks, but never later than half a second after they were made, so
// that a reader of a pipe sees them as they come and an interrupted run keeps what it had made.
class CsvPointWriter final : public core::TSampleReceiver {
public:
  // Writes the header line at once. Throws rtl::Exception when the stream fails. Every sample
  // brings one point of each of the `curves` curves.
  explicit CsvPointWriter(std::FILE* out, int curves = 1 + core::kDefaultForms.Count());

  void ReceivePoint(int Curve, double X, double Y) override;
  // Writes what is buffered; throws rtl::Exception when the stream fails.
  void Flush();

private:
  void Append(const char* text, std::size_t length);
  void FlushWhenDue();

  std::FILE* out_;
  std::vector<char> buffer_;
  std::size_t used_ = 0;
  int curves_;
  std::int64_t points_ = 0;
  std::chrono::steady_clock::time_point flushed_;
};

}  // namespace tools
