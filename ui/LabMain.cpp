// Lagrange Lab: the window that samples and draws F and its two Lagrange interpolants.
#include <QString>
#include <cstdio>

#include "rtl/FpuFlags.h"
#include "rtl/MallocArenas.h"
#include "rtl/ThreadProbe.h"
#include "ui/DisplayGuard.h"
#include "ui/LabApplication.h"
#include "ui/Main.h"
#include "ui/PaintingThread.h"
#include "ui/Program.h"
#include "ui/StartupFonts.h"
#include "ui/WindowLanguage.h"

namespace {

// The threads Qt starts with the window: the X connection's event reader, the session bus's
// connection (for the accessibility bridge) and the one that paints the charts' pictures.
constexpr int kStartupThreads = 3;

}  // namespace

int main(int argc, char** argv) {
  rtl::LimitMallocArenas();
  // Qt waits for ever for a bus connection whose thread could not start: say so and end instead.
  if (!rtl::ThreadsCanStart(kStartupThreads)) {
    std::fputs(
        "lagrange-lab: the system lets the program start too few threads to show its "
        "window (see ulimit -u and ulimit -v).\n",
        stderr);
    return 1;
  }
  rtl::EstablishFpuEnvironment();
  ui::DisplayGuard displayGuard(QStringLiteral("lagrange-lab"));
  ui::LabApplication app(argc, argv);
  displayGuard.Release();
  const ui::WindowLanguage language;
  ui::InstallFontFallbacks();
  ui::KeepOnePaintingThread();
  return ui::RunProgram(app, [] {
    ui::Form1 = new ui::TForm1();
    return ui::Form1;
  });
}
