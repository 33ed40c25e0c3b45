/*
 * Works on whole frames and converts to a client size only when a window is changed. PlaceOnScreen
 * builds a frame from a wanted client size and borrowed margins, KeepOnScreen takes the window's
 * real one; both pass it through FitIntoScreen and apply it with SetFrame.
 */
#include "ui/ScreenFit.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace ui {
namespace {

QRect AvailableArea(const QWidget& window) {
  const QScreen* screen = window.screen();
  // The null rectangle is not valid, so FitIntoScreen then returns the frame unchanged.
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

// The frame as a whole, from the client area's size and the frame's margins.
void SetFrame(QWidget& window, const QRect& frame, const QMargins& margins) {
  window.resize(frame.size().shrunkBy(margins));
  window.move(frame.topLeft());  // the frame's corner, for a window
}

}  // namespace

QRect FitIntoScreen(QRect frame, const QRect& available) {
  if (!available.isValid()) return frame;
  // Sizes come first: once the frame is no larger than the area, the moves below can satisfy
  // opposite edges together. In an area spanning x 0 to 1919, a frame 400 wide at 1800 ends at
  // 2199 and moves left to 1520.
  frame.setWidth(std::min(frame.width(), available.width()));
  frame.setHeight(std::min(frame.height(), available.height()));
  if (frame.right() > available.right()) frame.moveRight(available.right());
  if (frame.bottom() > available.bottom()) frame.moveBottom(available.bottom());
  if (frame.left() < available.left()) frame.moveLeft(available.left());
  if (frame.top() < available.top()) frame.moveTop(available.top());
  return frame;
}

QMargins FrameMargins(const QWidget& window) {
  const QRect frame = window.frameGeometry();
  const QRect client = window.geometry();
  return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
          frame.bottom() - client.bottom()};
}

void PlaceOnScreen(QWidget& window, const QWidget* over, const QSize& size) {
  const QRect available = AvailableArea(over != nullptr ? *over : window);
  const QMargins margins = FrameMargins(over != nullptr ? *over : window);
  QRect frame(QPoint(), size.grownBy(margins));
  if (over != nullptr) {
    frame.moveTopLeft(over->frameGeometry().topLeft() + QPoint(kCascadeStep, kCascadeStep));
  } else {
    frame.moveCenter(available.center());
  }
  SetFrame(window, FitIntoScreen(frame, available), margins);
}

void KeepOnScreen(QWidget& window) {
  const QRect available = AvailableArea(window);
  const QRect frame = window.frameGeometry();
  const QRect fitted = FitIntoScreen(frame, available);
  // A frame that already fits comes back equal, and the window is left untouched.
  if (fitted != frame) SetFrame(window, fitted, FrameMargins(window));
}

}  // namespace ui
