// Windows of the program's own kept within the screen: a window is placed and sized so that its
// frame, the window manager's border and title bar included, lies inside the screen's available
// area (without panels and docks).
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace ui {

// The frame moved into `available` by the least distance, and where it is wider or higher than
// `available` first narrowed or lowered to it.
QRect FitIntoScreen(QRect frame, const QRect& available);

// The border the window manager draws around the window's client area: nothing before it is
// shown for the first time.
QMargins FrameMargins(const QWidget& window);

// How far a window opened over another stands right of and below it: the other's title bar and
// left edge stay in sight.
inline constexpr int kCascadeStep = 32;

// Before a window's first show: a client area of `size`, its frame kCascadeStep right of and
// below the frame of `over` (in the middle of the available area without it), fitted into the
// available area of the screen `over` is on. The frame is taken to be that of `over`, which the
// same window manager draws, until the window has its own.
void PlaceOnScreen(QWidget& window, const QWidget* over, const QSize& size);

// Once shown, with its own frame: moves and sizes the window into the screen where it does not
// lie within it; nothing where it does.
void KeepOnScreen(QWidget& window);

}  // namespace ui
