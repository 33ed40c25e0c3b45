// Lagrange Lab: the window that samples and draws F and its two Lagrange interpolants.
#include <QString>

#include "rtl/FpuFlags.h"
#include "rtl/MallocArenas.h"
#include "ui/DisplayGuard.h"
#include "ui/LabApplication.h"
#include "ui/Main.h"
#include "ui/PaintingThread.h"
#include "ui/Program.h"
#include "ui/QtRussianTexts.h"
#include "ui/StartupFonts.h"

int main(int argc, char** argv) {
  rtl::LimitMallocArenas();
  rtl::EstablishFpuEnvironment();
  ui::DisplayGuard displayGuard(QStringLiteral("lagrange-lab"));
  ui::LabApplication app(argc, argv);
  displayGuard.Release();
  const ui::QtRussianTexts qtTexts;
  ui::InstallFontFallbacks();
  ui::KeepOnePaintingThread();
  return ui::RunProgram(app, [] {
    ui::Form1 = new ui::TForm1();
    return ui::Form1;
  });
}
