// The tests' hold on the window's thread starts and the progress dialog's delay.
// tests/support/UiSeams.cpp defines ui::StartJobThread and ui::BuildProgress::DelayMilliseconds
// in place of the library's, for the test programs that link it; unsteered, they do what the
// library's do.
#pragma once

namespace testing_support {

// While set, no thread of a ui::BackgroundJob can be started (std::system_error).
void FailThreadStart(bool fail);

// A build shows its progress dialog after `milliseconds` from now on;
// ui::BuildProgress::kDelayMilliseconds restores the program's delay.
void SetProgressDelay(int milliseconds);

}  // namespace testing_support
