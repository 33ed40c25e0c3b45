// Alone in its file: a program that defines SystemMemory() itself (the tests, to steer the
// figures) links its own, and this object file is then not taken from the library.
#include "chart/MemoryBudget.h"

namespace chart {

MemoryFigures SystemMemory() { return ReadSystemMemory(); }

}  // namespace chart
