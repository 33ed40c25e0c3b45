/*
 * Holds back Qt's log messages while a guard is active and turns a fatal one into a single
 * readable line. The constructor installs HoldMessage, which queues messages or, on a fatal one,
 * prints the text of DisplayFailureLine and exits. Release puts the earlier handler back and
 * replays the queue through it in order. Guard and handler share their state through the globals
 * below.
 */
#include "ui/DisplayGuard.h"

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace ui {
namespace {

// The context's strings point into static storage of the code that logged, so they may be kept.
struct HeldMessage {
  QtMsgType type;
  const char* file;
  int line;
  const char* function;
  const char* category;
  QString text;
};

// The handler is a plain function, so its state is global; there is one guard at a time.
std::mutex guardMutex;
bool guardActive = false;
QString guardProgram;
QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage> heldMessages;

QString Environment(const char* name) { return qEnvironmentVariable(name); }

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  // Qt aborts once a handler returns from a fatal message, so the process has to end in here. The
  // messages held so far are not printed.
  if (type == QtFatalMsg) {
    const QString line = DisplayFailureLine(guardProgram, Environment("QT_QPA_PLATFORM"),
                                            Environment("DISPLAY"), Environment("WAYLAND_DISPLAY"));
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
    // No abort, no core dump, no destructors of a half-made application object.
    std::_Exit(1);
  }
  const std::lock_guard lock(guardMutex);
  heldMessages.push_back(
      {type, context.file, context.line, context.function, context.category, text});
}

}  // namespace

QString DisplayFailureLine(const QString& programName, const QString& platform,
                           const QString& x11Display, const QString& waylandDisplay) {
  const QString prefix = programName + QStringLiteral(": ");
  // Whatever follows a colon is cut off, so "xcb:name" is judged as "xcb".
  const QString chosen = platform.section(QLatin1Char(':'), 0, 0).trimmed();
  // With no platform named, DISPLAY is looked at before WAYLAND_DISPLAY. With "xcb" named,
  // WAYLAND_DISPLAY is ignored, so an empty DISPLAY is reported even when a Wayland display is
  // set.
  if (chosen.isEmpty() || chosen == QStringLiteral("xcb")) {
    if (!x11Display.isEmpty())
      return prefix + QStringLiteral("cannot open display \"%1\"").arg(x11Display);
    if (chosen.isEmpty() && !waylandDisplay.isEmpty())
      return prefix + QStringLiteral("cannot open Wayland display \"%1\"").arg(waylandDisplay);
    return prefix + QStringLiteral("cannot open a display: DISPLAY is not set");
  }
  // The prefix match also takes variants such as "wayland-egl".
  if (chosen.startsWith(QStringLiteral("wayland"))) {
    return prefix +
           (waylandDisplay.isEmpty()
                ? QStringLiteral("cannot open a Wayland display: WAYLAND_DISPLAY is "
                                 "not set")
                : QStringLiteral("cannot open Wayland display \"%1\"").arg(waylandDisplay));
  }
  return prefix + QStringLiteral("cannot open a display with the \"%1\" platform").arg(chosen);
}

DisplayGuard::DisplayGuard(QString programName) {
  const std::lock_guard lock(guardMutex);
  guardProgram = std::move(programName);
  guardActive = true;
  previousHandler = qInstallMessageHandler(HoldMessage);
}

DisplayGuard::~DisplayGuard() { Release(); }

void DisplayGuard::Release() {
  std::vector<HeldMessage> held;
  QtMessageHandler restored = nullptr;
  {
    const std::lock_guard lock(guardMutex);
    // The destructor calls this again after an explicit Release; without the return it would
    // reinstall the old handler over one set since.
    if (!guardActive) return;
    guardActive = false;
    held.swap(heldMessages);
    restored = previousHandler;
  }
  // Restored before the replay, so that messages logged during it go to the old handler and not
  // back into the queue.
  qInstallMessageHandler(restored);
  for (const HeldMessage& message : held) {
    if (restored != nullptr) {
      const QMessageLogContext context(message.file, message.line, message.function,
                                       message.category);
      restored(message.type, context, message.text);
    } else {
      std::fprintf(stderr, "%s\n", message.text.toLocal8Bit().constData());
    }
  }
}

}  // namespace ui
