// The main program: create the main window, run the event loop, end.
#pragma once

#include <functional>

class QWidget;

namespace ui {

class LabApplication;

// Creates the main window with `createWindow`, shows it and runs the event loop; returns the exit
// status: 0 after the window was closed, 1 when creating it failed, which an "Application Error"
// box reports without showing any window.
int RunProgram(LabApplication& app, const std::function<QWidget*()>& createWindow);

}  // namespace ui
