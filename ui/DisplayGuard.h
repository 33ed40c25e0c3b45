// Turns a display that cannot be opened into one clear line on stderr and exit status 1.
//
// Qt ends the process with qFatal (an abort, and a core dump where they are enabled) when no
// platform plugin starts, after several lines of plugin diagnostics. While a DisplayGuard lives,
// Qt's messages are held back; a fatal one prints the line instead and exits. When the display
// opens, Release() passes the held messages on and restores the previous message handler.
#pragma once

#include <QString>

namespace ui {

class DisplayGuard {
public:
  explicit DisplayGuard(QString programName);
  ~DisplayGuard();
  DisplayGuard(const DisplayGuard&) = delete;
  DisplayGuard& operator=(const DisplayGuard&) = delete;

  void Release();
};

// The line printed when the display cannot be opened, without the end of line, from the
// environment that chose it: "lagrange-lab: cannot open display \":5\"" and the like.
QString DisplayFailureLine(const QString& programName, const QString& platform,
                           const QString& x11Display, const QString& waylandDisplay);

}  // namespace ui
