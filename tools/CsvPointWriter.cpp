#include "tools/CsvPointWriter.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "core/PointCsv.h"

namespace tools {
namespace {
constexpr std::size_t kBufferSize = 1 << 20;
// The clock is read once per this many lines: rarely enough to cost nothing next to formatting
// them, and often enough that even the literal algorithm at N = 1000 makes them in a few tens of
// milliseconds. With the interval, that keeps every line within half a second of the output.
constexpr std::int64_t kLinesPerClockReading = 32;
constexpr auto kFlushInterval = std::chrono::milliseconds(250);
}  // namespace

rtl::Exception OutputError() {
  return rtl::Exception(std::string("Cannot write the output: ") + std::strerror(errno));
}

CsvPointWriter::CsvPointWriter(std::FILE* out, int curves)
    : out_(out), buffer_(kBufferSize), curves_(curves) {
  Append(core::kPointCsvHeader, sizeof core::kPointCsvHeader - 1);
  Flush();
}

void CsvPointWriter::ReceivePoint(int Curve, double X, double Y) {
  if (buffer_.size() - used_ < core::kLongestPointCsvLine) Flush();
  // The points of all curves share one sample index k.
  char* const p = core::FormatPointCsvLine(buffer_.data() + used_, points_ / curves_, Curve, X, Y);
  used_ = static_cast<std::size_t>(p - buffer_.data());
  ++points_;
  if (points_ % kLinesPerClockReading == 0) FlushWhenDue();
}

void CsvPointWriter::FlushWhenDue() {
  if (std::chrono::steady_clock::now() - flushed_ >= kFlushInterval) Flush();
}

void CsvPointWriter::Append(const char* text, std::size_t length) {
  if (buffer_.size() - used_ < length) Flush();
  std::memcpy(buffer_.data() + used_, text, length);
  used_ += length;
}

void CsvPointWriter::Flush() {
  if (used_ > 0 && std::fwrite(buffer_.data(), 1, used_, out_) != used_) throw OutputError();
  used_ = 0;
  if (std::fflush(out_) != 0) throw OutputError();
  flushed_ = std::chrono::steady_clock::now();
}

}  // namespace tools
