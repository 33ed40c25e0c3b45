// Whether a large allocation still fits in the memory the system can give without swapping
// or its out-of-memory killer stepping in.
#pragma once

#include <cstddef>

namespace chart {

// False when the system reports less available memory than `bytes` (plus a reserve). Where the
// system does not tell, true.
bool MemoryAvailableFor(std::size_t bytes);

}  // namespace chart
