/*
 * Clears a window's minimised state, then shows, raises and activates it.
 */
#include "ui/WindowRestore.h"

#include <QWidget>

namespace ui {

void ShowRestored(QWidget& window) {
  // The other state bits stay, full screen among them.
  window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
  window.show();
  window.raise();
  window.activateWindow();
}

}  // namespace ui
