// Address space kept for Qt's painting where the process's address space is capped (ulimit -v).
// Qt does not survive an allocation that fails inside its painting, and the threads that compute
// beside the window could otherwise take the last of the address space just before a repaint. So
// the chart holds a reservation (address space only, no memory) that everything else has to do
// without, and gives it back for as long as it draws.
#pragma once

#include <cstddef>

namespace chart {

// The address space held back for painting.
constexpr std::size_t kPaintHeadroomBytes = std::size_t{24} << 20;

// Takes the reservation where the address space is capped and it is not held already; does
// nothing otherwise, or where the address space is already too short for it.
void HoldPaintHeadroom();

// Whether the reservation is held now.
bool PaintHeadroomHeld();

// Gives the reservation back for its lifetime and takes it again when the last one ends (rooms
// nest: a message box shown from a build paints the charts in its own event loop). Only the
// thread that paints uses it: the chart's drawing, and whatever shows a window in a fault.
class PaintRoom {
public:
  PaintRoom();
  ~PaintRoom();
  PaintRoom(const PaintRoom&) = delete;
  PaintRoom& operator=(const PaintRoom&) = delete;
};

}  // namespace chart
