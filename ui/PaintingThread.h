// Qt's painting, kept from waiting on threads that cannot start.
#pragma once

namespace ui {

// Qt paints large fills and lines in parts on its global thread pool and waits for them; a pool
// thread that cannot be started (memory short) loses its part, and the paint waits for good. So
// the pool gets one thread, started at start-up while there is memory, which it keeps: painting
// never needs to start another. Call it once the application object exists.
void KeepOnePaintingThread();

}  // namespace ui
