// Alone in its file: a program that defines the delay itself (the tests, to see the dialog at
// once) links its own, and this object file is then not taken from the library.
#include "ui/BuildProgress.h"

namespace ui {

int BuildProgress::DelayMilliseconds() { return kDelayMilliseconds; }

}  // namespace ui
