// The chart tests draw with Qt's offscreen platform, so that they need no display, and keep their
// settings (the folder of the last save) in a folder of the process's own.
#include <gtest/gtest.h>

#include <QApplication>

#include "tests/support/PrivateSettings.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("lagrange-lab"));
  const testing_support::PrivateSettings settings;
  if (!settings.IsValid()) return 1;
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
