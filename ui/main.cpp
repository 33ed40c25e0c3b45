// Lagrange Lab: the window that samples and draws F and its two Lagrange interpolants.
#include "ui/Main.h"

#include "rtl/FpuFlags.h"
#include "ui/LabApplication.h"
#include "ui/Program.h"
#include "ui/StartupFonts.h"

int main(int argc, char** argv) {
  rtl::EstablishFpuEnvironment();
  ui::LabApplication app(argc, argv);
  ui::InstallFontFallbacks();
  return ui::RunProgram(app, [] {
    ui::Form1 = new ui::TForm1();
    return ui::Form1;
  });
}
