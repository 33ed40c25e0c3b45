// Bringing a window of the program's back to the user.
#pragma once

class QWidget;

namespace ui {

// Shows the window, restored from minimised (a maximised one stays maximised), raised and active.
void ShowRestored(QWidget& window);

}  // namespace ui
