// The tests' hold on what the chart asks of the system: its memory figures and the calls of a
// SafeFile. tests/support/ChartSeams.cpp defines chart::SystemMemory() and chart::sys::* in place
// of the library's, for the test programs that link it; unsteered, they do what the library's do.
#pragma once

#include <optional>

#include "chart/MemoryBudget.h"

namespace testing_support {

// chart::SystemMemory() gives `figures` from now on; std::nullopt gives the system's again.
void SteerSystemMemory(std::optional<chart::MemoryFigures> figures);

// The calls a SafeFile makes to the system, of which one can be made to fail.
enum class FileCall { kOpen, kWrite, kFsync, kClose, kRename };
struct FileFailure {
  FileCall call;
  int nth;    // the nth such call from now, counting from 1
  int error;  // the errno it fails with
};
// From now on the given call fails; std::nullopt lets every call through again.
void FailFileCall(std::optional<FileFailure> failure);

}  // namespace testing_support
