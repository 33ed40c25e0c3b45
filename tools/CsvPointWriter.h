// Streams the points of a sampling as CSV lines "k,curve,x,y" with round-trip doubles.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/Sampling.h"

class CsvPointWriter final : public core::TSampleReceiver {
public:
  // Writes the header line at once. Throws rtl::Exception when the stream fails.
  explicit CsvPointWriter(std::FILE* out);

  void ReceivePoint(int Curve, double X, double Y) override;
  // Writes what is buffered; throws rtl::Exception when the stream fails.
  void Flush();

  std::int64_t PointsWritten() const { return points_; }

private:
  void Append(const char* text, std::size_t length);

  std::FILE* out_;
  std::vector<char> buffer_;
  std::size_t used_ = 0;
  std::int64_t points_ = 0;
};
