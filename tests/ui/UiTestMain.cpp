// The window tests run on Qt's offscreen platform, under the program's own application object,
// with their settings in a folder of the process's own.
#include <gtest/gtest.h>

#include "tests/support/PrivateSettings.h"
#include "ui/LabApplication.h"
#include "ui/StartupFonts.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  ui::LabApplication app(argc, argv);
  ui::InstallFontFallbacks();
  const testing_support::PrivateSettings settings;
  if (!settings.IsValid()) return 1;
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
