/*
 * Maps a block of inaccessible addresses under a capped address space and unmaps it while any
 * PaintRoom lives, with the state in plain, unlocked variables.
 */
#include "chart/PaintHeadroom.h"

#include <sys/mman.h>
#include <sys/resource.h>

namespace chart {
namespace {

void* held = nullptr;
int roomsOpen = 0;  // PaintRoom objects alive: a message box's event loop paints inside its own

bool AddressSpaceCapped() {
  rlimit limit{};
  return getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
}

}  // namespace

void HoldPaintHeadroom() {
  if (held != nullptr || !AddressSpaceCapped()) return;
  void* p = mmap(nullptr, kPaintHeadroomBytes, PROT_NONE,
                 MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (p != MAP_FAILED) held = p;
}

bool PaintHeadroomHeld() { return held != nullptr; }

PaintRoom::PaintRoom() {
  ++roomsOpen;
  if (held == nullptr) return;
  munmap(held, kPaintHeadroomBytes);
  held = nullptr;
}

PaintRoom::~PaintRoom() {
  // With two rooms open, only the step from 1 to 0 maps the block again; if that fails, held stays
  // null.
  if (--roomsOpen == 0) HoldPaintHeadroom();
}

}  // namespace chart
