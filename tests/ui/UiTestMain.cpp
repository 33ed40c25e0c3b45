// The window tests run on Qt's offscreen platform, under the program's own application object.
#include <gtest/gtest.h>

#include "ui/LabApplication.h"
#include "ui/StartupFonts.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  ui::LabApplication app(argc, argv);
  ui::InstallFontFallbacks();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
